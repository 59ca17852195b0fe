// Source check: the seams of the shell, read as text over a repository's Source/, its root's
// own files and examples/ (their tests and anything else at the root are not the shell's).
//   includes: only files under Source/Platform include the system's headers (SDL, GL and
//             libepoxy, Emscripten, Windows, and the decoders' and audio libraries').
//   lines:    no file of the shell outside a tests folder is longer than the limit.
//
// Usage: seamcheck includes <root> | seamcheck lines <limit> <root>
// Status 0 with no output when nothing is found, 1 when something is, 2 on an error.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The families of headers only the platform layer may include, as lower-case names: a name is
// of a family when it is one of its files, lies in one of its folders, or is a file name (no
// folder) that begins with one of its prefixes.
struct Family {
  std::string_view name;
  std::vector<std::string_view> files, folders, prefixes;  // prefixes: of a bare file name
};

const std::array<Family, 5> kFamilies = {{
    {"SDL", {"sdl.h"}, {"sdl2", "sdl3"}, {"sdl_"}},
    {"GL", {}, {"gl", "gles", "gles2", "gles3", "egl", "khr", "epoxy"}, {}},
    {"Emscripten", {"emscripten.h"}, {"emscripten"}, {}},
    {"Windows",
     {"windows.h", "windef.h", "winbase.h", "wingdi.h", "winuser.h", "winnt.h", "winerror.h",
      "winreg.h", "winsock2.h", "shellapi.h", "shlobj.h", "objbase.h", "mmsystem.h", "dwmapi.h"},
     {},
     {}},
    {"decoder or audio", {"png.h", "pngconf.h", "zlib.h", "zconf.h"}, {"vorbis", "ogg"}, {}},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The family of the included name, if it is one of the platform's.
std::optional<std::string_view> FamilyOf(std::string_view included) {
  const std::string name = Lower(included);
  const size_t slash = name.find('/');
  const std::string first = name.substr(0, slash);
  for (const Family& family : kFamilies) {
    const auto in = [](const auto& list, std::string_view s) {
      return std::find(list.begin(), list.end(), s) != list.end();
    };
    if (slash != std::string::npos ? in(family.folders, first) : in(family.files, name))
      return family.name;
    for (std::string_view prefix : family.prefixes)
      if (slash == std::string::npos && name.starts_with(prefix)) return family.name;
  }
  return {};
}

// True when the quote at i opens a literal, and is not the digit separator of 1'000.
bool OpensLiteral(std::string_view line, size_t i) {
  return line[i] == '"' ||
         (line[i] == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(line[i - 1]))));
}

// The name a line includes ("<SDL.h>" or "\"x.h\"", delimiters kept), once its comments are
// gone; `inComment` carries a /* comment from line to line.
std::optional<std::string> IncludeOf(std::string_view line, bool& inComment) {
  std::string code;
  for (size_t i = 0; i < line.size();) {
    if (inComment) {
      const size_t end = line.find("*/", i);
      inComment = end == std::string_view::npos;
      i = inComment ? line.size() : end + 2;
    } else if (line.substr(i, 2) == "/*") {
      inComment = true, i += 2;
      code.push_back(' ');
    } else if (line.substr(i, 2) == "//") {
      break;
    } else if (OpensLiteral(line, i)) {  // a "/*" in it opens no comment
      size_t end = i + 1;
      while (end < line.size() && line[end] != line[i]) end += line[end] == '\\' ? 2 : 1;
      end = std::min(end + 1, line.size());
      code.append(line.substr(i, end - i));
      i = end;
    } else {
      code.push_back(line[i++]);
    }
  }
  size_t i = code.find_first_not_of(" \t");
  if (i == std::string::npos || code[i] != '#') return {};
  i = code.find_first_not_of(" \t", i + 1);
  for (std::string_view directive : {"include_next", "include", "import"}) {
    if (i != std::string::npos && code.compare(i, directive.size(), directive) == 0) {
      i = code.find_first_not_of(" \t", i + directive.size());
      if (i == std::string::npos || (code[i] != '<' && code[i] != '"')) return {};
      const size_t end = code.find(code[i] == '<' ? '>' : '"', i + 1);
      if (end == std::string::npos) return {};
      return code.substr(i, end - i + 1);
    }
  }
  return {};
}

bool IsSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  for (std::string_view source : {".h", ".hpp", ".inl", ".c", ".cc", ".cpp"})
    if (ext == source) return true;
  return false;
}

// The shell's files under root, as paths relative to it, sorted; an error names what failed.
std::vector<fs::path> ShellFiles(const fs::path& root, std::string& error) {
  std::vector<fs::path> files;
  std::error_code code;
  if (!fs::is_directory(root / "Source", code)) {
    error = fs::is_directory(root, code) ? "has no Source folder" : "no such folder";
    return {};
  }
  std::error_code ignored;  // a file that cannot be told one (a broken link) is not the shell's
  for (const fs::directory_entry& entry : fs::directory_iterator(root, code))
    if (entry.is_regular_file(ignored) && IsSource(entry.path()))
      files.push_back(entry.path().lexically_relative(root));
  for (const char* folder : {"Source", "examples"}) {
    if (!fs::exists(root / folder, code)) continue;  // a repository without examples
    for (fs::recursive_directory_iterator it(root / folder, code), end; !code && it != end;
         it.increment(code))
      if (it->is_regular_file(ignored) && IsSource(it->path()))
        files.push_back(it->path().lexically_relative(root));
    if (code) {
      error = folder + (": " + code.message());
      return {};
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool InFolder(const fs::path& file, std::string_view folder) {
  return std::find(file.begin(), file.end(), fs::path(folder)) != file.end();
}

// One line for each include of a platform header outside Source/Platform.
bool CheckIncludes(const fs::path& file, std::istream& in) {
  const auto parts = std::vector<fs::path>(file.begin(), file.end());
  if (parts.size() > 2 && parts[0] == "Source" && parts[1] == "Platform") return false;
  bool found = false, inComment = false;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::optional<std::string> included = IncludeOf(line, inComment);
    const auto family =
        included ? FamilyOf(included->substr(1, included->size() - 2)) : std::nullopt;
    if (!family) continue;
    std::cout << file.generic_string() << ':' << number << ": includes " << *included << " ("
              << *family << "): only Source/Platform may\n";
    found = true;
  }
  return found;
}

// One line for a file of the shell longer than the limit.
bool CheckLength(const fs::path& file, std::istream& in, long limit) {
  if (InFolder(file, "tests")) return false;
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  long lines = std::count(text.begin(), text.end(), '\n');
  if (!text.empty() && text.back() != '\n') ++lines;  // an unterminated last line
  if (lines <= limit) return false;
  std::cout << file.generic_string() << ": " << lines << " lines, over the limit of " << limit
            << "\n";
  return true;
}

int Usage() {
  std::cerr << "usage: seamcheck includes <root> | seamcheck lines <limit> <root>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  long limit = 0;
  if (args.size() == 3 && args[0] == "lines") {
    const char* const last = args[1].data() + args[1].size();
    const auto [end, error] = std::from_chars(args[1].data(), last, limit);
    if (error != std::errc() || end != last || limit < 1) return Usage();
  } else if (args.size() != 2 || args[0] != "includes") {
    return Usage();
  }
  const fs::path root(args.back());
  std::string error;
  const std::vector<fs::path> files = ShellFiles(root, error);
  if (!error.empty()) {
    std::cerr << "seamcheck: " << root.string() << ": " << error << "\n";
    return 2;
  }
  bool found = false, failed = false;
  for (const fs::path& file : files) {
    std::ifstream in(root / file, std::ios::binary);
    if (!in) {
      std::cerr << "seamcheck: " << (root / file).string() << ": cannot be read\n";
      failed = true;
      continue;
    }
    found = (args[0] == "lines" ? CheckLength(file, in, limit) : CheckIncludes(file, in)) || found;
  }
  return failed ? 2 : found ? 1 : 0;
}
