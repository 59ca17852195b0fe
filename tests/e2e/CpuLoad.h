// Busy loops on every core for as long as the object lives, so that the program and the X
// server run on a loaded machine: frames take longer and window-system events arrive while a
// frame runs. The loops run in threads of the test itself and end with the object.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

namespace e2e {

class CpuLoad {
 public:
  CpuLoad();
  ~CpuLoad();
  CpuLoad(const CpuLoad&) = delete;
  CpuLoad& operator=(const CpuLoad&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> loops_;
};

}  // namespace e2e
