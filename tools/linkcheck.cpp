// Documentation check: every relative link in the Markdown files given leads somewhere. A link
// ([text](target), ![alt](target), or a [label]: target definition) must name a file or folder
// inside the repository, relative to the file it is in, and its #fragment, where it names a
// Markdown file (or the file itself), one of that file's headings as the page shows its anchor.
// Every scripts/<name> the text mentions, in prose, code spans and code blocks alike, must be a
// file in the repository's scripts/ folder. Web addresses are not checked; what a code span or
// block holds is never a link; paths that only begin somewhere else (build/scripts/x) are not
// script names.
//
// Usage: linkcheck <repository> <file-or-folder>...   (folders: their .md files)
// Status 0 with no output when every link holds, 1 (one line each) when one does not, 2 on an
// error.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsSpace(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return std::string(s);
}

// A Markdown file cut into lines, with the lines inside fenced code blocks marked.
struct Page {
  std::vector<std::string> lines;
  std::vector<bool> code;
};

Page Read(const std::string& text) {
  Page page;
  std::string fence;  // the open fence's marker, or empty
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    bool inCode = !fence.empty();
    if (fence.empty() && (trimmed.rfind("```", 0) == 0 || trimmed.rfind("~~~", 0) == 0)) {
      const size_t n = trimmed.find_first_not_of(trimmed[0]);
      fence = trimmed.substr(0, n == std::string::npos ? trimmed.size() : n);
      inCode = true;
    } else if (!fence.empty() && trimmed.rfind(fence, 0) == 0 &&
               trimmed.find_first_not_of(fence[0]) == std::string::npos) {
      fence.clear();
    }
    page.lines.push_back(line);
    page.code.push_back(inCode);
    if (end == text.size()) break;
    start = end + 1;
  }
  return page;
}

// The line with its code spans blanked out, so that nothing inside them reads as a link.
std::string WithoutCodeSpans(const std::string& line) {
  std::string out = line;
  size_t i = 0;
  while ((i = out.find('`', i)) != std::string::npos) {
    size_t ticks = out.find_first_not_of('`', i);
    if (ticks == std::string::npos) break;
    const std::string marker(ticks - i, '`');
    const size_t close = out.find(marker, ticks);
    if (close == std::string::npos) break;
    out.replace(i, close + marker.size() - i, close + marker.size() - i, ' ');
    i = close + marker.size();
  }
  return out;
}

// A heading's anchor as the page shows it: lower case, punctuation dropped, spaces as hyphens
// (letters outside ASCII kept as they are).
std::string Anchor(std::string heading) {
  // Link syntax shows its text only.
  for (size_t open; (open = heading.find("](")) != std::string::npos;) {
    const size_t close = heading.find(')', open);
    const size_t start = heading.rfind('[', open);
    if (close == std::string::npos || start == std::string::npos) break;
    heading = heading.substr(0, start) + heading.substr(start + 1, open - start - 1) +
              heading.substr(close + 1);
  }
  std::string out;
  for (char c : heading) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || std::isalnum(u) || c == '_' || c == '-')
      out += static_cast<char>(std::tolower(u));
    else if (c == ' ')
      out += '-';
  }
  return out;
}

// Every anchor a page's headings make, repeated headings numbered as the page numbers them.
std::set<std::string> Anchors(const Page& page) {
  std::set<std::string> anchors;
  std::map<std::string, int> seen;
  for (size_t i = 0; i < page.lines.size(); ++i) {
    if (page.code[i]) continue;
    const std::string& line = page.lines[i];
    const size_t hashes = line.find_first_not_of('#');
    if (hashes == 0 || hashes > 6 || hashes == std::string::npos || line[hashes] != ' ') continue;
    std::string text = Trim(std::string_view(line).substr(hashes));
    while (!text.empty() && text.back() == '#') text.pop_back();  // closing #s
    const std::string anchor = Anchor(Trim(text));
    const int n = seen[anchor]++;
    anchors.insert(n == 0 ? anchor : anchor + "-" + std::to_string(n));
  }
  return anchors;
}

struct Link {
  size_t line;
  std::string target;
};

// The targets of a line's links and of a [label]: target definition on it.
std::vector<std::string> Targets(const std::string& raw) {
  std::vector<std::string> targets;
  const std::string line = WithoutCodeSpans(raw);
  const std::string trimmed = Trim(line);
  if (trimmed.size() > 1 && trimmed[0] == '[') {
    const size_t close = trimmed.find("]:");
    if (close != std::string::npos && trimmed[1] != '^') {
      std::string rest = Trim(std::string_view(trimmed).substr(close + 2));
      targets.push_back(rest.substr(0, rest.find(' ')));
      return targets;
    }
  }
  for (size_t i = 0; (i = line.find("](", i)) != std::string::npos;) {
    size_t depth = 1, end = i + 2;
    for (; end < line.size() && depth > 0; ++end) {
      if (line[end] == '(') ++depth;
      if (line[end] == ')') --depth;
    }
    if (depth != 0) break;
    std::string target = Trim(std::string_view(line).substr(i + 2, end - 1 - (i + 2)));
    if (!target.empty() && target.front() == '<') {
      target = target.substr(1, target.find('>') - 1);
    } else {
      target = target.substr(0, target.find(' '));  // a title after the address
    }
    targets.push_back(target);
    i = end;
  }
  return targets;
}

bool IsWebAddress(const std::string& target) {
  const size_t colon = target.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  return std::all_of(target.begin(), target.begin() + static_cast<long>(colon), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '.' || c == '-';
  });
}

// The names after every "scripts/" that begins a path on the line (not build/scripts/...).
std::vector<std::string> Scripts(const std::string& line) {
  std::vector<std::string> names;
  const std::string_view prefix = "scripts/";
  for (size_t i = 0; (i = line.find(prefix, i)) != std::string::npos; i += prefix.size()) {
    if (i > 0) {
      const auto before = static_cast<unsigned char>(line[i - 1]);
      if (std::isalnum(before) || before == '/' || before == '.' || before == '_' ||
          before == '-' || before >= 0x80)
        continue;
    }
    size_t end = i + prefix.size();
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) ||
                                 line[end] == '-' || line[end] == '_' || line[end] == '.'))
      ++end;
    std::string name = line.substr(i + prefix.size(), end - i - prefix.size());
    while (!name.empty() && name.back() == '.') name.pop_back();  // a sentence's full stop
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

bool Inside(const fs::path& root, const fs::path& path) {
  const fs::path relative = path.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: linkcheck <repository> <file-or-folder>...\n";
    return 2;
  }
  bool failed = false;
  auto fail = [&failed](const fs::path& path, const std::string& why) {
    std::cerr << "linkcheck: " << path.string() << ": " << why << "\n";
    failed = true;
  };
  std::error_code error;
  const fs::path root = fs::weakly_canonical(argv[1], error);
  if (error || !fs::is_directory(root)) {
    fail(argv[1], "not a folder");
    return 2;
  }

  std::vector<fs::path> files;
  for (int a = 2; a < argc; ++a) {
    const fs::path given = argv[a];
    if (fs::is_directory(given, error)) {
      std::vector<fs::path> found;
      for (fs::recursive_directory_iterator it(given, error), end; !error && it != end;
           it.increment(error))
        if (it->path().extension() == ".md" && !it->is_directory()) found.push_back(it->path());
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else if (!error && fs::is_regular_file(given, error)) {
      files.push_back(given);
    } else if (!error) {
      error = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    if (error) fail(given, error.message());
    error.clear();
  }

  std::map<fs::path, std::set<std::string>> anchors;  // by canonical path, read once
  auto anchorsOf = [&](const fs::path& path) -> const std::set<std::string>& {
    auto it = anchors.find(path);
    if (it == anchors.end()) {
      std::ifstream in(path, std::ios::binary);
      it = anchors.emplace(path, Anchors(Read({std::istreambuf_iterator<char>(in), {}}))).first;
    }
    return it->second;
  };

  std::vector<std::string> faults;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
      fail(file, "cannot be read");
      continue;
    }
    const Page page = Read({std::istreambuf_iterator<char>(in), {}});
    const fs::path self = fs::weakly_canonical(file);
    for (size_t i = 0; i < page.lines.size(); ++i) {
      const std::string where = file.generic_string() + ":" + std::to_string(i + 1) + ": ";
      for (const std::string& name : Scripts(page.lines[i]))
        if (!fs::is_regular_file(root / "scripts" / name))
          faults.push_back(where + "no such script: scripts/" + name);
      if (page.code[i]) continue;
      for (const std::string& target : Targets(page.lines[i])) {
        if (target.empty() || IsWebAddress(target)) continue;
        const size_t hash = target.find('#');
        const std::string address = target.substr(0, hash);
        const fs::path path =
            address.empty() ? self : (self.parent_path() / address).lexically_normal();
        if (!Inside(root, path) && path != root) {
          faults.push_back(where + "leads out of the repository: " + target);
        } else if (!fs::exists(path)) {
          faults.push_back(where + "no such file: " + target);
        } else if (hash != std::string::npos && path.extension() == ".md" &&
                   !anchorsOf(path).count(target.substr(hash + 1))) {
          faults.push_back(where + "no such heading: " + target);
        }
      }
    }
  }
  if (failed) return 2;
  for (const std::string& fault : faults) std::cout << fault << "\n";
  return faults.empty() ? 0 : 1;
}
