// layer_check: holds the include graph of src/ and the link graph of its CMake targets to the
// allowed arrows listed in CONVENTIONS.md (the fenced block marked `layers`). Exits 0 when
// every arrow is allowed, 1 with one line per offending arrow otherwise, 2 on bad arguments.
//
//   layer_check --rules CONVENTIONS.md --src src [--targets FILE] [--extra FILE AS]...
//
// --targets  the link graph CMake writes at configure time (see cmake/LayerGraph.cmake):
//            lines "<target> source <path under src/>" and "<target> link <target>".
// --extra    checks FILE as if it were src/AS, so a planted include can be tried without
//            touching the tree.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The parsed form of the two fenced blocks. A module is known only if it stands as a key in
// arrows; wildcards have a meaning on the right of an arrow only, where Covers expands them.
struct Rules {
  std::vector<std::string> modules;                        // in the order listed
  std::map<std::string, std::vector<std::string>> arrows;  // as written, wildcards kept
  std::set<std::pair<std::string, std::string>> exceptions;  // (file, included file)
};

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A blank line gives an empty string. Stripping '\r' lets files with Windows line endings read the
// same.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  const auto e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Reads the blocks ```layers and ```layer-exceptions; anything after '#' is a comment.
bool ReadRules(const fs::path& file, Rules& rules, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::string block;
  int lineNo = 0;
  bool sawLayers = false;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    const std::string t = Trim(line);
    if (t.rfind("```", 0) == 0) {
      // A fence closes the open block, or opens one named by the text after the backticks, so
      // "```layers" sets block to "layers" and the next fence clears it.
      block = block.empty() ? t.substr(3) : std::string();
      if (block == "layers") sawLayers = true;
      continue;
    }
    if (block != "layers" && block != "layer-exceptions") continue;
    // Cutting at '#' comes before the second Trim, so a line holding only a comment ends up empty
    // and is skipped. With no '#', find returns npos and the whole line stays.
    const std::string body = Trim(t.substr(0, t.find('#')));
    if (body.empty()) continue;
    const auto arrow = body.find("->");
    if (arrow == std::string::npos) {
      error = file.string() + ":" + std::to_string(lineNo) + ": expected 'from -> to ...'";
      return false;
    }
    const auto from = Words(body.substr(0, arrow));
    const auto to = Words(body.substr(arrow + 2));
    // The left side takes exactly one name. In the layers block the right side may be empty, which
    // declares a module that may use only itself; an exception needs exactly one included file.
    if (from.size() != 1 || (block == "layer-exceptions" && to.size() != 1)) {
      error = file.string() + ":" + std::to_string(lineNo) + ": expected one name before '->'" +
              (block == "layer-exceptions" ? " and one file after it" : "");
      return false;
    }
    if (block == "layers") {
      // A second entry would overwrite the first one's arrows in the map, so a repeat is an error.
      if (rules.arrows.count(from[0])) {
        error = file.string() + ":" + std::to_string(lineNo) + ": " + from[0] + " is listed twice";
        return false;
      }
      rules.modules.push_back(from[0]);
      rules.arrows[from[0]] = to;
    } else {
      rules.exceptions.insert({from[0], to[0]});
    }
  }
  // Without this test, a missing or misspelled fence would leave the rules empty, and every source
  // file would then be reported as being in no layer.
  if (!sawLayers) {
    error = file.string() + " has no ```layers block";
    return false;
  }
  return true;
}

bool Covers(const std::string& pattern, const std::string& module) {
  if (pattern.size() > 2 && pattern.compare(pattern.size() - 2, 2, "/*") == 0) {
    const std::string base = pattern.substr(0, pattern.size() - 2);
    return module == base || module.rfind(base + "/", 0) == 0;
  }
  return pattern == module;
}

// A module may always use itself, listed or not. Arrows are not followed transitively: a -> b and
// b -> c do not permit a -> c.
bool Allowed(const Rules& rules, const std::string& from, const std::string& to) {
  if (from == to) return true;
  const auto it = rules.arrows.find(from);
  if (it == rules.arrows.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const std::string& p) { return Covers(p, to); });
}

// The module of a file under src/ is its folder; the files directly in src/ are "main".
std::string ModuleOf(const std::string& path) {
  // The whole folder path is the module, not just its first part: "a/b/c.h" belongs to "a/b", and
  // "x.cpp" to "main".
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "main" : path.substr(0, slash);
}

// Gathers problems rather than stopping at the first, so one run reports them all. It holds the
// rules by reference, so they must outlive it.
struct Checker {
  const Rules& rules;
  fs::path src;
  std::vector<std::string> problems;
  std::set<std::pair<std::string, std::string>> usedExceptions;

  bool Known(const std::string& module) const { return rules.arrows.count(module) != 0; }

  // The file is the one read from disk, while shown is its path under src/, which decides its
  // module, appears in messages and is looked up among the exceptions. The two differ for --extra
  // files.
  void CheckFile(const fs::path& file, const std::string& shown) {
    const std::string from = ModuleOf(shown);
    if (!Known(from)) {
      problems.push_back(shown + ": its folder " + from +
                         " is in no layer; add it to the layers list in CONVENTIONS.md");
      return;
    }
    std::ifstream in(file);
    if (!in) {
      problems.push_back(shown + ": cannot read " + file.string());
      return;
    }
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
      ++lineNo;
      const std::string t = Trim(line);
      if (t.rfind("#", 0) != 0) continue;
      // Trimming again after the '#' accepts "#  include" as well as "#include".
      const std::string directive = Trim(t.substr(1));
      if (directive.rfind("include", 0) != 0) continue;
      const auto open = directive.find('"');
      if (open == std::string::npos) continue;  // <system> and library headers
      const auto close = directive.find('"', open + 1);
      if (close == std::string::npos) continue;
      const std::string included = directive.substr(open + 1, close - open - 1);
      const std::string where = shown + ":" + std::to_string(lineNo);
      // Quoted includes are resolved from src/ only, never from the including file's own folder,
      // so a bare name of a neighbouring header is reported.
      if (!fs::exists(src / included)) {
        problems.push_back(where + ": includes \"" + included + "\", which is no file under src/");
        continue;
      }
      const std::string to = ModuleOf(included);
      if (Allowed(rules, from, to)) continue;
      // Consulted only once the arrow has been refused, so an exception whose arrow has since
      // become allowed is not marked as used and is later reported as stale. Both paths must match
      // as written.
      if (rules.exceptions.count({shown, included})) {
        usedExceptions.insert({shown, included});
        continue;
      }
      problems.push_back(where + ": includes \"" + included + "\": " + from + " -> " + to +
                         " is not an allowed arrow");
    }
  }

  void CheckTree(const std::vector<std::pair<fs::path, std::string>>& extras) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
      if (!entry.is_regular_file()) continue;
      const auto ext = entry.path().extension();
      if (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".inl") continue;
      // Generic form uses forward slashes on every platform, which ModuleOf and the exception list
      // depend on.
      files.push_back(fs::relative(entry.path(), src).generic_string());
    }
    // Directory iteration order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) CheckFile(src / f, f);
    for (const auto& [file, as] : extras) CheckFile(file, as);
    // Must follow all CheckFile calls, extras included, since those fill usedExceptions.
    for (const auto& e : rules.exceptions)
      if (!usedExceptions.count(e))
        problems.push_back("CONVENTIONS.md: the exception " + e.first + " -> " + e.second +
                           " no longer occurs; remove it from the list");
  }

  // A link from a target to another is allowed when some module of the first may use some
  // module of the second. Targets without sources of their own (interface bundles) stand
  // for what they link.
  void CheckTargets(const fs::path& graph) {
    std::ifstream in(graph);
    if (!in) {
      problems.push_back("cannot read the target graph " + graph.string());
      return;
    }
    std::map<std::string, std::set<std::string>> modules;
    std::map<std::string, std::vector<std::string>> links;
    std::vector<std::string> order;
    for (std::string line; std::getline(in, line);) {
      const auto w = Words(line);
      if (w.size() != 3) continue;
      // Remembers first appearance, so targets are reported in the order of the graph file rather
      // than by name.
      if (!modules.count(w[0]) && !links.count(w[0])) order.push_back(w[0]);
      // Creates an empty entry even for a target seen only in link lines. That separates a bundle
      // without sources, which is present but empty, from an outside library, which is absent.
      modules[w[0]];
      if (w[1] == "source") modules[w[0]].insert(ModuleOf(w[2]));
      else if (w[1] == "link") links[w[0]].push_back(w[2]);
    }
    for (const auto& target : order) {
      const auto& from = modules[target];
      // A bundle has no modules to judge by itself; its links are checked through the targets that
      // link it.
      if (from.empty()) continue;
      for (const auto& m : from)
        if (!Known(m)) problems.push_back("target " + target + ": " + m + " is in no layer");
      std::vector<std::string> pending = links[target];
      std::set<std::string> seen;
      while (!pending.empty()) {
        const std::string dep = pending.back();
        pending.pop_back();
        // The seen set stops cycles among bundles and keeps a dependency reached twice from being
        // reported twice.
        if (!seen.insert(dep).second || !modules.count(dep)) continue;  // outside src/
        const auto& to = modules[dep];
        // A bundle is replaced by its own links, so if app links bundle and bundle links core, app
        // is checked against core. A dependency with sources is judged here and not followed
        // further.
        if (to.empty()) {
          pending.insert(pending.end(), links[dep].begin(), links[dep].end());
          continue;
        }
        bool ok = false;
        // One allowed pair is enough: with modules {a, b} linking {c}, the arrow b -> c alone
        // permits the link. Forbidden includes between the other pairs are left to CheckFile.
        for (const auto& a : from)
          for (const auto& b : to) ok = ok || Allowed(rules, a, b);
        if (!ok) {
          std::string list;
          for (const auto& b : to) list += (list.empty() ? "" : ", ") + b;
          std::string own;
          for (const auto& a : from) own += (own.empty() ? "" : ", ") + a;
          problems.push_back("target " + target + " (" + own + ") links " + dep + " (" + list +
                             "): no allowed arrow between them");
        }
      }
    }
  }
};

// Returns the exit code 2 so that main can print the reason and leave in one statement.
int Usage(const std::string& why) {
  std::cerr << "layer_check: " << why
            << "\nusage: layer_check --rules CONVENTIONS.md --src DIR [--targets FILE] "
               "[--extra FILE AS]...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path rulesFile, src, targets;
  std::vector<std::pair<fs::path, std::string>> extras;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Tells whether n more arguments follow. An option lacking its value fails its own branch and
    // falls through to the usage error.
    auto value = [&](int n) { return i + n < argc; };
    if (a == "--rules" && value(1)) rulesFile = argv[++i];
    else if (a == "--src" && value(1)) src = argv[++i];
    else if (a == "--targets" && value(1)) targets = argv[++i];
    else if (a == "--extra" && value(2)) {
      extras.emplace_back(argv[i + 1], argv[i + 2]);
      i += 2;
    } else return Usage("unknown or incomplete argument '" + a + "'");
  }
  if (rulesFile.empty() || src.empty()) return Usage("--rules and --src are required");
  if (!fs::is_directory(src)) return Usage(src.string() + " is not a folder");

  Rules rules;
  std::string error;
  if (!ReadRules(rulesFile, rules, error)) {
    std::cerr << "layer_check: " << error << "\n";
    return 2;
  }
  // The order follows the struct's fields, with problems and usedExceptions starting empty.
  Checker checker{rules, src, {}, {}};
  checker.CheckTree(extras);
  if (!targets.empty()) checker.CheckTargets(targets);
  for (const auto& p : checker.problems) std::cout << p << "\n";
  if (!checker.problems.empty()) {
    std::cout << checker.problems.size() << " arrow(s) break the layering\n";
    return 1;
  }
  std::cout << "layering holds: " << rules.modules.size() << " modules\n";
  return 0;
}
