// The layering check catches planted violations: includes that go against the arrows of
// CONVENTIONS.md, folders outside every layer, links between targets, and stale exceptions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/Process.h"
#include "support/ScratchFolder.h"

using Engine::Testing::ProcessResult;
using Engine::Testing::RunProcess;
using Engine::Testing::ScratchFolder;

namespace {

// The build must define COMBOFORGE_SOURCE_DIR, COMBOFORGE_BINARY_DIR and LAYER_CHECK_EXE, since
// the rules, the sources, the graph and the checker itself are all found through them.
const std::string kSource = COMBOFORGE_SOURCE_DIR;
const std::string kGraph = std::string(COMBOFORGE_BINARY_DIR) + "/layer-graph.txt";

// The parent folders come first because an ofstream does not create them. The stream is a
// temporary, so it is flushed and closed at the end of its statement, and a checker started next
// reads the whole text.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Runs the checker over the repository's own rules and sources and appends args to the command
// line. A case that expects exit code 0 therefore also needs the real src/ tree to pass, and a
// plant that expects 1 relies on the matched message to show that the plant was the cause.
ProcessResult Check(const std::string& args) {
  return RunProcess(std::string(LAYER_CHECK_EXE) + " --rules " + kSource + "/CONVENTIONS.md --src " +
                    kSource + "/src " + args);
}

struct Planted {
  const char* as;        // where in src/ the planted file pretends to be
  const char* include;   // what it includes
  const char* expected;  // the problem reported, or "" when the arrow is allowed
};

class PlantedInclude : public ::testing::TestWithParam<Planted> {};

TEST_P(PlantedInclude, IsJudgedByTheListedArrows) {
  const Planted& p = GetParam();
  ScratchFolder scratch;
  Write(scratch / "planted.cpp", std::string("#include \"") + p.include + "\"\n");
  // --extra takes two words: the file to read and the path under src/ it is judged as. This way
  // nothing is written into the real source tree.
  const ProcessResult r = Check("--extra " + (scratch / "planted.cpp").string() + " " + p.as);
  // Looks at the first character, so expected must point to a string and may not be null.
  if (*p.expected) {
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(r.Contains(std::string(p.as) + ":1: includes \"" + p.include + "\"")) << r.output;
    EXPECT_TRUE(r.Contains(p.expected)) << r.output;
  } else {
    EXPECT_EQ(r.exitCode, 0) << r.output;
  }
}

// Arrows are judged between folders: platform/time/Planted.cpp counts as platform/time and
// flow/GameManager.h as flow. The cases with an empty expectation also need their headers to exist
// under src/, because an include that names no file is a problem of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedInclude,
    ::testing::Values(
        Planted{"platform/time/Planted.cpp", "flow/GameManager.h", "platform/time -> flow is not an allowed arrow"},
        Planted{"platform/object/Planted.h", "platform/scene/SceneManager.h",
                "platform/object -> platform/scene is not an allowed arrow"},
        Planted{"platform/object/Planted.h", "platform/content/ContentDatabase.h",
                "platform/object -> platform/content is not an allowed arrow"},
        Planted{"core/gameevent/Planted.cpp", "core/variables/IntReference.h",
                "core/gameevent -> core/variables is not an allowed arrow"},
        Planted{"core/scheduling/Planted.cpp", "flow/GameManager.h", "core/scheduling -> flow is not an allowed arrow"},
        Planted{"platform/log/Planted.cpp", "core/CoreModule.h", "platform/log -> core is not an allowed arrow"},
        Planted{"core/variables/Planted.cpp", "platform/object/GameObject.h", ""},
        Planted{"flow/Planted.cpp", "core/gameevent/GameEvent.h", ""},
        Planted{"main.cpp", "flow/GameManager.h", ""}));

// Both plants go into one run, so the first problem must not keep the second from being reported.
// The folder problem concerns the file itself and has no line number, while the missing header is
// reported at its include.
TEST(LayerCheck, AFolderOutsideEveryLayerAndAMissingFileAreReported) {
  ScratchFolder scratch;
  Write(scratch / "a.cpp", "#include \"platform/log/Log.h\"\n");
  Write(scratch / "b.cpp", "#include \"platform/log/NoSuchHeader.h\"\n");
  const ProcessResult r = Check("--extra " + (scratch / "a.cpp").string() + " platform/nowhere/World.cpp --extra " +
                                (scratch / "b.cpp").string() + " platform/math/B.cpp");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_TRUE(r.Contains("platform/nowhere/World.cpp: its folder platform/nowhere is in no layer")) << r.output;
  EXPECT_TRUE(r.Contains("platform/math/B.cpp:1: includes \"platform/log/NoSuchHeader.h\", which is no file under src/"))
      << r.output;
}

struct PlantedLink {
  const char* line;      // appended to the real target graph
  const char* expected;  // the problem reported
};

class PlantedTargetLink : public ::testing::TestWithParam<PlantedLink> {};

TEST_P(PlantedTargetLink, IsCaught) {
  ScratchFolder scratch;
  std::ifstream real(kGraph);
  ASSERT_TRUE(real) << kGraph;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string graph((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
  // The planted line is its own entry only if the real graph ends with a newline.
  Write(scratch / "graph.txt", graph + GetParam().line + "\n");
  const ProcessResult r = Check("--targets " + (scratch / "graph.txt").string());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_TRUE(r.Contains(GetParam().expected)) << r.output;
}

// Two of the expectations stop at the opening parenthesis, so those cases do not fix which folder
// is printed for the target.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedTargetLink,
    ::testing::Values(PlantedLink{"engine_log link cf_flow", "target engine_log (platform/log) links cf_flow (flow)"},
                      PlantedLink{"cf_gameevent link cf_core", "target cf_gameevent (core/gameevent) links cf_core ("},
                      PlantedLink{"engine_core link engine_app", "target engine_core ("},
                      PlantedLink{"cf_core link cf_flow", "links cf_flow (flow): no allowed arrow"}));

// Over a small tree of its own: the rules block read from another file, exceptions honoured
// while they occur and reported once they no longer do.
TEST(LayerCheck, ExceptionsHoldOnlyWhileTheyOccur) {
  ScratchFolder scratch;
  Write(scratch / "RULES.md",
        "Text around the block is ignored.\n"
        "```layers\n"
        "low  ->        # nothing\n"
        "high -> low\n"
        "```\n"
        "```layer-exceptions\n"
        "low/A.h -> high/B.h\n"
        "low/C.h -> high/B.h\n"
        "```\n");
  Write(scratch / "src/low/A.h", "#include \"high/B.h\"\n");
  // The header's name appears only inside a comment, which must not count as an include.
  Write(scratch / "src/low/C.h", "// no longer includes high/B.h\n");
  Write(scratch / "src/high/B.h", "#include \"low/C.h\"\n");
  // Check() is not used here because it is tied to the repository's rules and sources.
  const ProcessResult r = RunProcess(std::string(LAYER_CHECK_EXE) + " --rules " + (scratch / "RULES.md").string() +
                                     " --src " + (scratch / "src").string());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  // The include in low/A.h does go against the arrows, so its absence from the output shows that
  // its exception is honoured. The exit code of 1 comes from the stale one.
  EXPECT_FALSE(r.Contains("low/A.h")) << r.output;
  EXPECT_TRUE(r.Contains("the exception low/C.h -> high/B.h no longer occurs")) << r.output;
}

// Exit code 2 means that the check could not run at all, as opposed to 1 for problems found.
TEST(LayerCheck, BadArgumentsAndRulesExitWithTwo) {
  ScratchFolder scratch;
  Write(scratch / "RULES.md", "```layers\nlow\n```\n");
  EXPECT_EQ(RunProcess(std::string(LAYER_CHECK_EXE) + " --src").exitCode, 2);
  const ProcessResult bad = RunProcess(std::string(LAYER_CHECK_EXE) + " --rules " + (scratch / "RULES.md").string() +
                                       " --src " + scratch.Path().string());
  EXPECT_EQ(bad.exitCode, 2) << bad.output;
  EXPECT_TRUE(bad.Contains("RULES.md:2: expected 'from -> to ...'")) << bad.output;
}

}  // namespace
