// Hostile content files: numbers no field can hold, values of the wrong kind where the
// loader itself reads, and nesting deep enough to exhaust the stack. Each loader gets a table
// of bad files; every case is one error naming the file, the object and the field, the bad
// field keeps its default and the rest of the file loads.
#include <fstream>
#include <string>

#include "support/Probe.h"
#include "support/RuntimeFixture.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/JsonText.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/Template.h"
#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// Repeats the opening text, puts the inner text once and repeats the closing text: Nested(2, "[",
// "", "]") gives "[[]]". A depth of 0 gives the inner text alone.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// An object with `depth` levels of children below it, the innermost named "Bottom".
std::string ChildChain(int depth) {
  // The result holds depth + 1 objects, since "Bottom" comes on top of the links.
  return Nested(depth, R"({"name": "Link", "children": [)", R"({"name": "Bottom"})", "]}");
}

// Counts the steps down through first children, not the objects: a "Link" holding "Bottom" gives
// 1. Null or an object without children gives 0.
int ChainLength(GameObject* go) {
  int n = 0;
  while (go && !go->children().empty()) {
    go = go->children().front().get();
    ++n;
  }
  return n;
}

// Tests write their files into the scratch folder first and then call Start, which runs the engine
// over that folder. The table tests do both again for each case.
class HostileContent : public Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(content_ / "scenes");
    std::filesystem::create_directories(content_ / "data");
    std::filesystem::create_directories(content_ / "templates");
    Write("build.json", R"({"scenes": ["Hostile"]})");
  }
  void Write(const std::string& relative, const std::string& text) {
    // Truncating replaces the file of the case before, and binary mode keeps the bytes as given.
    // The temporary stream closes at the end of the statement, so the text is on disk before Start
    // runs.
    std::ofstream(content_ / relative, std::ios::binary | std::ios::trunc) << text;
  }
  void Start() {
    StartRuntime(content_.Path());
    RegisterTestTypes();
  }
  bool Logged(const std::string& fragment) const { return capture->Contains(LogLevel::Error, fragment); }
  // Joins the logged errors, one to a line, to show in a failed check what was said instead.
  std::string Errors() const {
    std::string all;
    for (auto& t : capture->Texts(LogLevel::Error)) all += t + "\n";
    return all;
  }

  Testing::ScratchFolder content_;
};

struct AssetCase {
  std::string field;  // one bad field of a TestAsset; the other fields are good
  const char* error;
  // The values expected after loading: 5 and 0.5 where the good fields apply, 0 where the field
  // itself is the bad one.
  int number;
  float ratio;
  std::size_t listSize;
};

TEST_F(HostileContent, DataAssetFieldsOutOfTheirRangeAreErrorsAndKeepTheirDefaults) {
  // 1e400 is too large even for a double, while 1e39 fits a double but not a float, so the two
  // ratio cases expect different messages. A bad list element is named by its index and the list
  // still ends with three entries. The list nested 400 deep is cut further down, so its outermost
  // array still has one element.
  const AssetCase cases[] = {
      {R"("ratio": 1e400)", "field 'ratio': 1e400 is outside the range of a number", 5, 0, 0},
      {R"("ratio": -1e400)", "field 'ratio': -1e400 is outside the range of a number", 5, 0, 0},
      {R"("ratio": 1e39)", "field 'ratio': 1e+39 is outside the range of this field", 5, 0, 0},
      {R"("number": 2147483648)", "field 'number': 2147483648 is outside the range of this field (-2147483648 to 2147483647)", 0, 0.5f, 0},
      {R"("number": -2147483649)", "field 'number': -2147483649 is outside the range of this field", 0, 0.5f, 0},
      {R"("number": 18446744073709551615)", "field 'number': 18446744073709551615 is outside the range", 0, 0.5f, 0},
      {R"("number": 1e300)", "field 'number': 1e+300 is outside the range of this field", 0, 0.5f, 0},
      {R"("number": 1e400)", "field 'number': 1e400 is outside the range of this field", 0, 0.5f, 0},
      {R"("number": 2.5)", "field 'number': expected an integer, got a number", 0, 0.5f, 0},
      {R"("list": [1, 2147483648, 3])", "field 'list[1]': 2147483648 is outside the range", 5, 0.5f, 3},
      {R"("where": [1, 1e400, 3])", "field 'where': 1e400 is outside the range of a number", 5, 0.5f, 0},
      {R"("where": {"x": 1e39})", "field 'where.x': 1e+39 is outside the range of this field", 5, 0.5f, 0},
      {R"("text": 1e400)", "field 'text': expected a string, got a number out of range (1e400)", 5, 0.5f, 0},
      {"\"list\": " + Nested(400, "[", "", "]"),
       "data/Asset.json: nested deeper than 256 levels; the deeper arrays and objects are left out", 5, 0.5f, 1},
  };
  for (const AssetCase& c : cases) {
    std::string good;
    // A good value is left out when the case tests that same field, so the key does not appear
    // twice. For a bad "number" the file holds "ratio": 0.5 and then the bad number.
    if (c.field.find("\"number\"") == std::string::npos) good += R"("number": 5, )";
    if (c.field.find("\"ratio\"") == std::string::npos) good += R"("ratio": 0.5, )";
    // The bad field comes last, so that the good ones before it are seen to apply.
    Write("data/Asset.json", R"({"type": "TestAsset", "fields": {)" + good + c.field + "}}");
    Start();
    auto* asset = Resources::Load<TestAsset>("Asset");
    // Stops the test here on null, as the checks below read through the pointer.
    ASSERT_NE(asset, nullptr) << c.field << "\n" << Errors();
    EXPECT_TRUE(Logged(c.error)) << c.field << "\n" << Errors();
    EXPECT_EQ(asset->number, c.number) << c.field;
    EXPECT_FLOAT_EQ(asset->ratio, c.ratio) << c.field;
    EXPECT_EQ(asset->list.size(), c.listSize) << c.field;
    EXPECT_GE(capture->Texts(LogLevel::Error).size(), 1u) << c.field;
  }
}

struct SceneCase {
  std::string objects;  // the scene's "objects" array, beside a good root object "Keep"
  const char* error;
};

// Covers values outside component fields too, such as names, layers and component types.
TEST_F(HostileContent, ScenesWithValuesTheLoaderReadsItselfOfTheWrongKindLoadTheRest) {
  const SceneCase cases[] = {
      {R"({"name": "A", "components": [{"type": 5}]})", "object 'A', component #0: a component needs a \"type\""},
      {R"({"name": "A", "children": [{"name": 5}]})", "object 'A/GameObject', field 'name': expected a string, got an integer"},
      {R"({"name": 7})", "object '<unnamed>', field 'name': expected a string, got an integer"},
      {R"({"name": "A", "position": [1e400, 0, 0]})", "object 'A', field 'position': 1e400 is outside the range of a number"},
      {R"({"name": "A", "layer": 4294967296})", "object 'A', field 'layer': 4294967296 is outside the range of this field"},
      {R"({"name": "A", "components": [{"type": "Holder", "fields": {"onPoke": [{"target": {"object": "Keep"}, "method": "SetActive", "dynamic": "yes"}]}}]})",
       "component Holder, field 'onPoke[0].dynamic': expected true or false, got a string"},
      {R"({"name": "A", "components": [{"type": "Probe", "fields": {"order": 1e400}}]})",
       "object 'A', component Probe, field 'order': 1e400 is outside the range of this field"},
  };
  for (const SceneCase& c : cases) {
    // "Keep" stands after the bad object, so finding it shows that loading went on past the error.
    Write("scenes/Hostile.json", R"({"objects": [)" + c.objects + R"(, {"name": "Keep"}]})");
    Start();
    ASSERT_TRUE(SceneManager::LoadScene("Hostile")) << c.objects;
    EXPECT_NE(GameObject::Find("Keep"), nullptr) << c.objects;
    // Some expected texts start in the middle of a message, at the component, so the file name
    // need not stand right before them. The loop below still asks for the file name in each error.
    EXPECT_TRUE(Logged(std::string("scenes/Hostile.json: ") + c.error) || Logged(c.error)) << c.objects << "\n" << Errors();
    for (auto& e : capture->Texts(LogLevel::Error))
      EXPECT_NE(e.find("scenes/Hostile.json"), std::string::npos) << e;
  }
}

// Both limits are met in one file. A link takes two JSON levels, its object and its children
// array, so 256 levels less the outer two leave about 127 nested objects, still more than the 64
// that are built.
TEST_F(HostileContent, ChildrenTenThousandDeepAreCutAtTheDepthLimitAndTheRestLoads) {
  Write("scenes/Hostile.json", R"({"objects": [)" + ChildChain(10000) + R"(, {"name": "Keep"}]})");
  Start();
  ASSERT_TRUE(SceneManager::LoadScene("Hostile"));
  EXPECT_NE(GameObject::Find("Keep"), nullptr);
  EXPECT_TRUE(Logged("scenes/Hostile.json: nested deeper than 256 levels"));
  EXPECT_TRUE(Logged("objects are nested deeper than 64 levels"));
  // Steps are one fewer than objects, so a chain cut at MAX_DEPTH objects measures MAX_DEPTH - 1.
  EXPECT_EQ(ChainLength(GameObject::Find("Link")), ObjectBuilder::MAX_DEPTH - 1);
}

TEST_F(HostileContent, ChildrenWithinTheLimitLoadWithoutAnError) {
  // MAX_DEPTH - 1 links and "Bottom" make exactly MAX_DEPTH objects, the deepest chain that must
  // load whole.
  Write("scenes/Hostile.json", R"({"objects": [)" + ChildChain(ObjectBuilder::MAX_DEPTH - 1) + "]}");
  Start();
  ASSERT_TRUE(SceneManager::LoadScene("Hostile"));
  // Comparing with an empty list, rather than checking a count, prints the unexpected errors on
  // failure.
  EXPECT_EQ(capture->Texts(LogLevel::Error), std::vector<std::string>{});
  EXPECT_EQ(ChainLength(GameObject::Find("Link")), ObjectBuilder::MAX_DEPTH - 1);
}

TEST_F(HostileContent, TemplatesInsideTemplatesCountTowardsTheSameDepthLimit) {
  // Each template is 20 levels deep and places the next one at its bottom: 4 x 20 > 64.
  for (int i = 0; i < 4; ++i) {
    // T0 to T2 end in a reference to the next template and T3 ends in a plain object, so the chain
    // is finite. The 19 links around it make the 20 levels.
    const std::string next = i < 3 ? R"({"template": "T)" + std::to_string(i + 1) + R"("})" : R"({"name": "Bottom"})";
    Write("templates/T" + std::to_string(i) + ".json",
          R"({"root": )" + Nested(19, R"({"name": "Link", "children": [)", next, "]}") + "}");
  }
  Start();
  GameObject* top = Instantiate(Resources::Load<Template>("T0"));
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(Logged("objects are nested deeper than 64 levels (children and templates inside templates)")) << Errors();
  // The same length as for plain children: the count does not start again at a template's root.
  EXPECT_EQ(ChainLength(top), ObjectBuilder::MAX_DEPTH - 1);
}

TEST_F(HostileContent, FilesThatAreNotJsonOrNestEvenDeeperNeverThrow) {
  const std::string cases[] = {
      "", "{", "[1, 2", "{\"a\": 1e400", "\xff\xfe", "{\"a\": \"\\ud800\"}", "nul", Nested(1000000, "[", "", "]"),
      Nested(100000, "{\"a\":", "1", "}"),
  };
  LogCapture log;
  for (const std::string& text : cases) {
    // Cleared so that the single error expected below belongs to this text alone.
    log.Clear();
    auto j = JsonText::Parse(text, "hostile.json");
    // Only the first 40 characters are shown, since the longest text has two million.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << text.substr(0, 40);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the file name.
    for (auto& e : log.Texts(LogLevel::Error)) EXPECT_EQ(e.rfind("hostile.json: ", 0), 0u) << e;
    if (j) {
      // Text that was cut may still yield a value. Written out again, it must not be longer than
      // what was read.
      EXPECT_LE(j->dump().size(), text.size());
    }
  }
}

}  // namespace
