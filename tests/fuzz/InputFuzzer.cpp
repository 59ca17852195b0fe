// Fuzzes the program with arbitrary input: the bytes are decoded into frames of pointer
// moves (on the screen, anywhere in the Int range, by small and by huge steps), presses and
// releases of both buttons, wheel turns, key presses (Escape among them), close requests and
// focus changes. Each input runs the real start-up and its frames offscreen on the real
// renderer, and every frame must leave the interface's invariants intact (Invariants.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FrameHarness.h"
#include "Game.h"
#include "Invariants.h"
#include "Platform/Input.h"

namespace {

// Enough frames for long drags while keeping each run short.
constexpr int kMaxFrames = 400;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  std::uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
  int I8() { return static_cast<std::int8_t>(U8()); }
  int U16() { return U8() | (U8() << 8); }
  int I32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
    return static_cast<int>(v);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

int Wrapped(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Applies one input command; the top bit of the command byte ends the frame.
bool Command(Bytes& in, FrameHarness& program, int& x, int& y) {
  const std::uint8_t command = in.U8();
  switch (command & 0x0F) {
    case 0:  // a small step
      x = Wrapped(x, in.I8());
      y = Wrapped(y, in.I8());
      break;
    case 1:  // somewhere on or just around the screen
      x = in.U16() % 1200 - 88;
      y = in.U16() % 920 - 76;
      break;
    case 2:  // anywhere
      x = in.I32();
      y = in.I32();
      break;
    case 3:  // a huge step
      x = Wrapped(x, in.I32());
      y = Wrapped(y, in.I32());
      break;
    case 4:
      program.Press(1);
      break;
    case 5:
      program.Release(1);
      break;
    case 6:
      program.Press(2);
      break;
    case 7:
      program.Release(2);
      break;
    case 8:
      program.Wheel(in.I8());
      break;
    case 9:
      program.Wheel(in.I32());
      break;
    case 10:
      program.Key(27);
      break;
    case 11:
      program.Key(in.U8());
      break;
    case 12:
      program.CloseRequest();
      break;
    case 13:
      program.FocusChange();
      break;
    default:
      return true;  // 14 and 15: a frame with the input unchanged
  }
  program.Pointer(x, y);
  return (command & 0x80) != 0;
}

[[noreturn]] void Fail(const std::string& what, int frame) {
  std::fprintf(stderr, "invariant broken after frame %d: %s\n", frame, what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FrameHarness program;
  program.KeepPixels(false);
  if (!program.Start()) {
    std::fprintf(stderr, "start-up failed\n");
    std::abort();
  }
  const std::vector<const TUIWindow*> created = {TestWindow.get(), TestWindow2.get()};
  Bytes in(data, size);
  int x = 0, y = 0;
  for (int frame = 1; frame <= kMaxFrames && !in.Empty(); ++frame) {
    while (!in.Empty() && !Command(in, program, x, y)) {
    }
    if (!program.Frame()) break;  // the exit test ended the program
    if (std::string broken = BrokenInvariant(created); !broken.empty()) Fail(broken, frame);
  }
  return 0;
}
