// web_reference: the desktop build's pictures for the browser check's input script.
//
//   web_reference SCRIPT OUTDIR
//
// Plays the script (see script.txt) on the real program offscreen, as FrameHarness runs it,
// and writes each "shot NAME" as OUTDIR/NAME.ppm (binary PPM, 8-bit RGB). After each input
// step it runs kSettleFrames frames: a press is a hit for one frame and held from the next,
// so three frames leave every state settled. Exits non-zero on a bad script, when the
// program does not start, or when Escape ("key 27") does not end it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "FrameHarness.h"

namespace {

constexpr int kSettleFrames = 3;

bool WritePpm(const Platform::Ref<Platform::TPixmap>& pixmap, const std::string& path) {
  if (!pixmap) return false;
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << pixmap->Width() << ' ' << pixmap->Height() << "\n255\n";
  for (int y = 0; y < pixmap->Height(); ++y)
    for (int x = 0; x < pixmap->Width(); ++x) {
      const Rgb c = PixelOf(pixmap, x, y);
      const char rgb[3] = {char(c.r), char(c.g), char(c.b)};
      out.write(rgb, 3);
    }
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: web_reference SCRIPT OUTDIR\n";
    return 2;
  }
  std::ifstream script(argv[1]);
  if (!script) {
    std::cerr << "web_reference: cannot read " << argv[1] << "\n";
    return 2;
  }
  // Start-up makes the program's folder the working directory.
  const std::string outDir = std::filesystem::absolute(argv[2]).string();
  FrameHarness harness;
  if (!harness.Start() || !harness.Frame()) {
    std::cerr << "web_reference: the program does not start\n";
    return 1;
  }
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string step;
    if (!(words >> step)) continue;
    int x = 0, y = 0;
    std::string name;
    if (step == "move" && words >> x >> y) {
      harness.Pointer(x, y);
    } else if (step == "press" || step == "release") {
      step == "press" ? harness.Press() : harness.Release();
    } else if (step == "key" && words >> x) {
      harness.Key(x);
      if (x == 27) {
        if (!harness.Frame()) return 0;  // Escape ended it, as it should
        std::cerr << "web_reference: Escape did not end the program\n";
        return 1;
      }
    } else if (step == "shot" && words >> name) {
      if (!WritePpm(harness.Pixels(), outDir + "/" + name + ".ppm")) {
        std::cerr << "web_reference: cannot write " << name << ".ppm in " << outDir << "\n";
        return 1;
      }
      continue;
    } else {
      std::cerr << argv[1] << ":" << number << ": not a step: " << line << "\n";
      return 2;
    }
    if (!harness.Frames(kSettleFrames)) {
      std::cerr << argv[1] << ":" << number << ": the program ended early\n";
      return 1;
    }
  }
  std::cerr << "web_reference: the script does not end with Escape (key 27)\n";
  return 1;
}
