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
#include <set>
#include <string>
#include <string_view>
#include <utility>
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
  if (shorter.size() < longer.size()) return shorter.substr(i) == longer.substr(i + 1);
  if (a.substr(i + 1) == b.substr(i + 1)) return true;
  return a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2);
}

// The handler that word is a slip of: within one edit of it, case ignored, but not it exactly.
std::optional<std::string_view> SlipOf(std::string_view word) {
  if (std::find(kHandlers.begin(), kHandlers.end(), word) != kHandlers.end()) return {};
  for (std::string_view handler : kHandlers)
    if (WithinOneEdit(Lower(word), Lower(handler))) return handler;
  return {};
}

struct Token {
  std::string text;  // an identifier, "::", or one character of punctuation
  int line;
};

// The identifiers and punctuation of a source file. Comments and literals (strings,
// characters, numbers) are stripped, their newlines still counted.
std::vector<Token> Tokenize(const std::string& src) {
  std::vector<Token> tokens;
  const size_t n = src.size();
  int line = 1;
  for (size_t i = 0, end; i < n; line += std::count(&src[i], &src[end], '\n'), i = end) {
    const char c = src[i];
    end = i + 1;
    if (src.compare(i, 2, "//") == 0) {
      while (end < n && src[end] != '\n') end += src[end] == '\\' ? 2 : 1;  // \ continues it
    } else if (src.compare(i, 2, "/*") == 0) {
      end = std::min(src.find("*/", i + 2), n - 2) + 2;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {  // its ' separates digits: 1'000
      while (end < n && (IsWord(src[end]) || src[end] == '.' || src[end] == '\'')) ++end;
    } else if (IsWord(c)) {
      while (end < n && IsWord(src[end])) ++end;
      const std::string word = src.substr(i, end - i);
      if (end < n && src[end] == '"' &&
          (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR")) {
        // R"delim( ... )delim", which may hold quotes and newlines
        const size_t open = std::min(src.find('(', end), n);
        const size_t close = src.find(')' + src.substr(end + 1, open - end - 1) + '"', open);
        end = close == std::string::npos ? n : close + open - end + 1;
      } else {
        tokens.push_back({word, line});
      }
    } else if (c == '"' || c == '\'') {
      while (end < n && src[end] != c && src[end] != '\n') end += src[end] == '\\' ? 2 : 1;
      if (end < n && src[end] == c) ++end;
    } else if (src.compare(i, 2, "::") == 0) {
      tokens.push_back({"::", line});
      end = i + 2;
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      tokens.push_back({std::string(1, c), line});
    }
    end = std::min(end, n);
  }
  return tokens;
}

// What the interface's own dispatch code is called: a near name there is deliberate.
struct Machinery {
  std::set<std::string> classes;  // classes that are not kinds (no Platform::TObject base)
  std::set<std::string> names;    // near names declared by those classes, or as concepts
};

// One file. The learning pass fills `known`; the reporting pass prints a line for each slip
// and returns true when there was one.
bool Scan(const std::string& source, const std::string& shown, Machinery& known, bool report) {
  struct Scope {
    std::string name;   // the class's ("?" when it has none), or "" for any other block
    bool kind = false;  // a class with a Platform::TObject base
  };
  const std::vector<Token> tokens = Tokenize(source);
  std::vector<Scope> scopes;
  Scope head;  // the class whose head is being read, up to its "{"
  bool inHead = false, inBases = false;
  int angles = 0;  // template arguments in the head: UIKindWalk<List<K...>>
  bool found = false;
  for (size_t k = 0; k < tokens.size(); ++k) {
    const std::string& t = tokens[k].text;
    const std::string before = k > 0 ? tokens[k - 1].text : "";
    // "class" opens a class unless it is a template's parameter, an enum, or a parameter's type.
    if ((t == "class" || t == "struct") && before != "enum" && before != "<" && before != "," &&
        before != "(") {
      head = {}, inHead = true, inBases = false, angles = 0;
    } else if (t == "{") {
      if (inHead && head.name.empty()) head.name.push_back('?');
      if (inHead && !head.kind) known.classes.insert(head.name);
      scopes.push_back(inHead ? head : Scope{});
      inHead = false;
    } else if (t == "}") {
      if (!scopes.empty()) scopes.pop_back();
    } else if (inHead) {
      angles += t == "<" ? 1 : t == ">" ? -1 : 0;
      inBases = inBases || t == ":";
      head.kind = head.kind || (inBases && t == "TObject");
      if (IsWord(t[0]) && !inBases && angles == 0 && t != "final") head.name = t;
      // A declaration, or a variable of the class type, rather than the class's definition.
      if (t == ";" || t == "=" || (t == "(" && !inBases && !head.name.empty())) inHead = false;
    } else if (const auto handler = IsWord(t[0]) ? SlipOf(t) : std::nullopt) {
      // A qualified name is its qualifier's; any other, the innermost class's around it.
      const auto in = std::find_if(scopes.rbegin(), scopes.rend(),
                                   [](const Scope& s) { return !s.name.empty(); });
      const std::string qualifier =
          before == "::" && k >= 2 && IsWord(tokens[k - 2].text[0]) ? tokens[k - 2].text : "";
      std::string kind = qualifier.empty() && in != scopes.rend() ? in->name : qualifier;
      if (kind.empty()) kind.push_back('?');
      // Not a kind's member: a concept, or inside (or qualified by) a class that is no kind.
      const bool machinery = before == "concept" || known.classes.count(qualifier) ||
                             (qualifier.empty() && in != scopes.rend() && !in->kind);
      if (!report && machinery) known.names.insert(t);
      // Outside any class, a name the machinery declares is a use of it.
      if (!report || machinery || (kind == "?" && known.names.count(t))) continue;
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
  bool failed = false;
  auto fail = [&failed](const fs::path& path, const std::string& why) {
    std::cerr << "handlernames: " << path.string() << ": " << why << "\n";
    failed = true;
  };
  std::vector<std::pair<std::string, std::string>> files;  // the path to show, the text
  for (int a = 1; a < argc; ++a) {
    const fs::path given = argv[a];
    std::error_code error;
    std::vector<fs::path> paths;
    if (fs::is_directory(given, error)) {
      for (fs::recursive_directory_iterator it(given, error), end; !error && it != end;
           it.increment(error)) {
        const fs::path ext = it->path().extension();
        std::error_code ignored;  // what cannot be told a file is tried, and fails below
        if ((ext == ".h" || ext == ".hpp" || ext == ".cpp") && !it->is_directory(ignored))
          paths.push_back(it->path());  // given/relative, as the caller named the folder
      }
      std::sort(paths.begin(), paths.end());
    } else if (!error && fs::exists(given, error)) {
      paths.push_back(given);
    } else if (!error) {
      error = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    if (error) {
      fail(given, error.message());
      continue;
    }
    for (const fs::path& path : paths) {
      std::ifstream in(path, std::ios::binary);
      std::string text{std::istreambuf_iterator<char>(in), {}};
      if (!in.is_open() || in.bad()) fail(path, "cannot be read");
      files.emplace_back(path.string(), std::move(text));
    }
  }
  // Every file is learnt from before any is reported on: a .cpp uses what its header declares.
  Machinery known;
  for (const auto& [shown, text] : files) Scan(text, shown, known, false);
  bool found = false;
  for (const auto& [shown, text] : files) found = Scan(text, shown, known, true) || found;
  return failed ? 2 : found ? 1 : 0;
}
