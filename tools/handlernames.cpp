// Source check: names the members spelt almost, but not exactly, like a member through which
// the interface calls a kind (UIKind.h). The interface finds those members by name, so
// OnMousedown for OnMouseDown compiles and is simply never called; the compiler cannot see
// it, so the source is read as text.
//
// Usage: handlernames <file-or-folder>...   (folders: their .h, .hpp and .cpp files)
// Status 0 with no output when nothing is found, 1 when something is, 2 on an error.
#include <algorithm>
#include <array>
#include <cctype>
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

constexpr std::array<std::string_view, 8> kHandlers = {
    "OnMouseLeave",   "OnMouseOver", "OnMouseHit", "OnMouseDown",
    "OnMouseRelease", "HitArea",     "InitState",  "CreateGradient"};

bool IsWord(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// True when a and b are equal or one edit apart: a letter inserted, deleted or changed, or two
// adjacent letters swapped.
bool WithinOneEdit(const std::string& a, const std::string& b) {
  const std::string& shorter = a.size() <= b.size() ? a : b;
  const std::string& longer = a.size() <= b.size() ? b : a;
  if (longer.size() - shorter.size() > 1) return false;
  size_t i = 0;
  while (i < shorter.size() && shorter[i] == longer[i]) ++i;
  if (i == shorter.size()) return true;
  if (shorter.size() < longer.size())
    return shorter.compare(i, std::string::npos, longer, i + 1) == 0;
  if (shorter.compare(i + 1, std::string::npos, longer, i + 1) == 0) return true;
  return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
         a.compare(i + 2, std::string::npos, b, i + 2) == 0;
}

// The handler that word is a slip of: within one edit of it, case ignored, but not it exactly.
std::optional<std::string_view> SlipOf(std::string_view word) {
  if (std::find(kHandlers.begin(), kHandlers.end(), word) != kHandlers.end()) return {};
  const std::string lower = Lower(word);
  for (std::string_view handler : kHandlers)
    if (WithinOneEdit(lower, Lower(handler))) return handler;
  return {};
}

// The source with comments and literals (strings, characters, numbers) blanked out. Newlines
// stay, so line numbers do too.
std::string Strip(const std::string& src) {
  std::string out = src;
  const size_t n = src.size();
  for (size_t i = 0, end; i < n; i = end) {
    const char c = src[i];
    end = i + 1;
    bool literal = true;
    if (src.compare(i, 2, "//") == 0) {
      while (end < n && src[end] != '\n') end += src[end] == '\\' ? 2 : 1;  // \ continues it
    } else if (src.compare(i, 2, "/*") == 0) {
      end = std::min(src.find("*/", i + 2), n - 2) + 2;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {  // its ' separates digits: 1'000
      while (end < n && (IsWord(src[end]) || src[end] == '.' || src[end] == '\'')) ++end;
    } else if (IsWord(c)) {
      while (end < n && IsWord(src[end])) ++end;
      const std::string_view word(src.data() + i, end - i);
      literal = false;
      if (end < n && src[end] == '"' &&
          (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR")) {
        // R"delim( ... )delim", which may hold quotes and newlines; the prefix is left
        const size_t open = std::min(src.find('(', end), n);
        const size_t close = src.find(')' + src.substr(end + 1, open - end - 1) + '"', open);
        i = end, literal = true;
        end = close == std::string::npos ? n : close + open - end + 1;
      }
    } else if (c == '"' || c == '\'') {
      while (end < n && src[end] != c && src[end] != '\n') end += src[end] == '\\' ? 2 : 1;
      if (end < n && src[end] == c) ++end;
    } else {
      literal = false;
    }
    end = std::min(end, n);
    for (size_t k = i; literal && k < end; ++k)
      if (out[k] != '\n') out[k] = ' ';
  }
  return out;
}

struct Token {
  std::string text;  // an identifier, "::", or one character of punctuation
  int line;
};

std::vector<Token> Tokenize(const std::string& code) {
  std::vector<Token> tokens;
  int line = 1;
  for (size_t i = 0; i < code.size();) {
    size_t end = i + 1;
    if (code[i] == '\n') {
      ++line;
    } else if (IsWord(code[i])) {  // an identifier: numbers are stripped
      while (end < code.size() && IsWord(code[end])) ++end;
      tokens.push_back({code.substr(i, end - i), line});
    } else if (code.compare(i, 2, "::") == 0) {
      tokens.push_back({"::", line});
      end = i + 2;
    } else if (!std::isspace(static_cast<unsigned char>(code[i]))) {
      tokens.push_back({std::string(1, code[i]), line});
    }
    i = end;
  }
  return tokens;
}

// Prints a line for each slip in the file shown as `shown`; true when there was one.
bool Check(const std::string& source, const std::string& shown) {
  const std::vector<Token> tokens = Tokenize(Strip(source));
  std::vector<std::string> scopes;  // per open brace: its class's name, or "" for any other
  bool inHead = false;              // between "class Name" and its "{" (or ";")
  bool inBases = false;             // past the head's ":"
  std::string headName;
  bool found = false;
  for (size_t k = 0; k < tokens.size(); ++k) {
    const std::string& t = tokens[k].text;
    const std::string before = k > 0 ? tokens[k - 1].text : "";
    // "class" opens a class unless it is a template's parameter, an enum, or a parameter's type.
    if ((t == "class" || t == "struct") && before != "enum" && before != "<" && before != "," &&
        before != "(") {
      inHead = true, inBases = false, headName.clear();
      continue;
    }
    if (t == "{") {
      scopes.push_back(inHead ? (headName.empty() ? "?" : headName) : "");
      inHead = false;
    } else if (t == "}") {
      if (!scopes.empty()) scopes.pop_back();
    } else if (t == ";" || t == "=" || (t == "(" && !inBases && !headName.empty())) {
      inHead = false;  // a declaration or a variable of the class type, not its definition
    } else if (t == ":") {
      inBases = inHead;
    } else if (IsWord(t[0])) {
      if (inHead && !inBases && t != "final") headName = t;
      const std::optional<std::string_view> handler = SlipOf(t);
      if (!handler) continue;
      // A qualified name is its qualifier's; any other, the innermost class's around it.
      std::string kind = "?";
      if (before == "::" && k >= 2 && IsWord(tokens[k - 2].text[0])) {
        kind = tokens[k - 2].text;
      } else {
        const auto named = std::find_if(scopes.rbegin(), scopes.rend(),
                                        [](const std::string& s) { return !s.empty(); });
        if (named != scopes.rend()) kind = *named;
      }
      std::cout << shown << ':' << tokens[k].line << ": " << kind << "::" << t
                << " is not a handler the interface calls: did you mean " << *handler << "?\n";
      found = true;
    }
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: handlernames <file-or-folder>...\n";
    return 2;
  }
  bool found = false, failed = false;
  for (int a = 1; a < argc; ++a) {
    const fs::path given = argv[a];
    std::error_code error;
    std::vector<fs::path> files;
    if (fs::is_directory(given, error)) {
      for (fs::recursive_directory_iterator it(given, error), end; !error && it != end;
           it.increment(error)) {
        const std::string ext = it->path().extension().string();
        std::error_code ignored;
        if ((ext == ".h" || ext == ".hpp" || ext == ".cpp") && it->is_regular_file(ignored))
          files.push_back(it->path());  // given/relative, as the caller named the folder
      }
      std::sort(files.begin(), files.end());
    } else if (fs::exists(given, error)) {
      files.push_back(given);
    } else if (!error) {
      error = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    if (error) {
      std::cerr << "handlernames: " << given.string() << ": " << error.message() << "\n";
      failed = true;
      continue;
    }
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      const std::string source{std::istreambuf_iterator<char>(in), {}};
      if (!in.is_open() || in.bad()) {
        std::cerr << "handlernames: cannot read " << file.string() << "\n";
        failed = true;
        continue;
      }
      found = Check(source, file.string()) || found;
    }
  }
  return failed ? 2 : found ? 1 : 0;
}
