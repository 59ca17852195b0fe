// web_reference, lobby_web_reference: the desktop build's pictures for the browser checks'
// input scripts, of Varnel and of the Lobby (examples/lobby).
//
//   web_reference SCRIPT OUTDIR
//
// Plays the script (see script.txt and typing.txt) on the real program offscreen, as
// FrameHarness runs it, and writes each "shot NAME" as OUTDIR/NAME.ppm (binary PPM, 8-bit
// RGB). After each input step it runs kSettleFrames frames: a press is a hit for one frame
// and held from the next, so three frames leave every state settled. Exits non-zero on a bad
// script, when the program does not start, or when Escape ("key 27") does not end it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "FrameHarness.h"
#include "Platform/Input.h"
#include "Platform/Keys.h"
#ifdef REFERENCE_LOBBY
#include "Lobby.h"
#endif

namespace {

#ifdef REFERENCE_LOBBY
bool (*const kStartup)() = &Lobby::Startup;
#else
bool (*const kStartup)() = &Game::Startup;
#endif

// The keys the scripts name ("tap NAME", "ctrl NAME"), by their place.
const std::map<std::string, int> kKeys = {
    {"a", Platform::KEY_A},          {"c", Platform::KEY_C},
    {"v", Platform::KEY_V},          {"x", Platform::KEY_X},
    {"end", Platform::KEY_END},      {"home", Platform::KEY_HOME},
    {"enter", Platform::KEY_ENTER},  {"backspace", Platform::KEY_BACKSPACE},
};

// The rest of the line after the step's words, without the one space before it.
std::string Rest(std::istringstream& words) {
  std::string rest;
  std::getline(words, rest);
  return rest.empty() ? rest : rest.substr(1);
}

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
  if (!harness.Start(kStartup) || !harness.Frame()) {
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
    } else if (step == "text") {  // committed by the input method, no key; a commit ends
      harness.Compose("", 0).Type(Rest(words));  // any composition, as input methods do
    } else if (step == "compose" && words >> x) {  // the composition, its cursor x
      harness.Compose(Rest(words), x);
    } else if (step == "keys") {  // each character's key, with the text it types
      for (const char c : Rest(words)) {
        if (c < 'a' || c > 'z') {
          std::cerr << argv[1] << ":" << number << ": keys types a to z only\n";
          return 2;
        }
        harness.KeyTap(Platform::KEY_A + (c - 'a'));
        harness.Type(std::string(1, c));
      }
    } else if ((step == "tap" || step == "ctrl" || step == "phone") && words >> name &&
               kKeys.contains(name)) {
      // A phone's key reaches the program as the key itself, as pressed and let go at once.
      if (step == "ctrl") harness.KeyDown(Platform::KEY_LCTRL);
      harness.KeyTap(kKeys.at(name));
      if (step == "ctrl") harness.KeyUp(Platform::KEY_LCTRL);
    } else if (step == "clipboard") {  // the system's clipboard, set by another program
      Platform::SetClipboardText(Rest(words));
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
