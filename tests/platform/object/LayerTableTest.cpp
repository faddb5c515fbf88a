// The world's 32 layers: built-in names, names from the content's build.json (bad entries
// reported and left unnamed), look-ups both ways and masks.
#include <fstream>

#include "support/EngineFixture.h"
#include "platform/object/World.h"

using namespace Engine;

namespace {

// Looks layers up by name and by index, first in the built-in table, then in tables read from a
// build.json that StartWithBuild writes to a scratch folder before starting the runtime on it. Bad
// entries are looked for in the log capture, and the look-ups show what became of the rest of the
// list.
class LayerTableTest : public EngineTest::EngineFixture {
 protected:
  void StartWithBuild(const std::string& buildJson) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // StartRuntime.
    std::ofstream(content_ / "build.json") << buildJson;
    StartRuntime(content_.Path());
  }
  Testing::ScratchFolder content_;
};

TEST_F(LayerTableTest, BuiltInNamesLookUpBothWaysAndMakeMasks) {
  const LayerTable& t = World::Current()->layers();
  const struct {
    const char* name;
    int index;
  } cases[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 3}, {"UI", 4}, {"", -1}, {"Nope", -1}};
  for (auto& c : cases) {
    EXPECT_EQ(t.NameToLayer(c.name), c.index) << c.name;
    if (c.index >= 0) {
      EXPECT_EQ(t.LayerToName(c.index), c.name);
    }
  }
  // 5 and 31 are valid but unnamed, the others out of range; both kinds give an empty name.
  for (int bad : {-1, 5, 31, 32, 1000}) EXPECT_EQ(t.LayerToName(bad), "") << bad;
  EXPECT_EQ(t.GetMask({"Default", "UI", "Nope"}), (1u << 0) | (1u << 4));
  EXPECT_EQ(LayerTable::MaskOf(31), 1u << 31);
  // Shifting a 32-bit value by 32 or by a negative count is undefined in C++, so these need a mask
  // of 0 without a shift.
  EXPECT_EQ(LayerTable::MaskOf(32), 0u);
  EXPECT_EQ(LayerTable::MaskOf(-1), 0u);
}

TEST_F(LayerTableTest, ContentNamesTheLayers) {
  StartWithBuild(R"({"scenes": [], "layers": ["Default", "", "Fighters", "Ground"]})");
  const LayerTable& t = World::Current()->layers();
  EXPECT_EQ(t.NameToLayer("Fighters"), 2);
  EXPECT_EQ(t.NameToLayer("Ground"), 3);
  EXPECT_EQ(t.LayerToName(1), "");
  EXPECT_EQ(t.NameToLayer("UI"), -1);  // the content's list replaces the built-in one
  EXPECT_EQ(t.GetMask({"Fighters", "Ground"}), 0b1100u);
}

TEST_F(LayerTableTest, BadLayerListsAreReportedAndTheRestIsKept) {
  std::string many = R"({"scenes": [], "layers": ["Default", 7, "Fighters", "Fighters")";
  // The four entries above plus L4 to L32 make 33, one more than fit.
  for (int i = 4; i < 33; ++i) many += ", \"L" + std::to_string(i) + "\"";
  StartWithBuild(many + "]}");
  const LayerTable& t = World::Current()->layers();
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "build.json: field 'layers': entry 1 must be a name (a string)"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "build.json: field 'layers': entry 3 repeats the name 'Fighters'"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "there are only 32 layers"));
  EXPECT_EQ(t.LayerToName(1), "");
  EXPECT_EQ(t.NameToLayer("Fighters"), 2);
  EXPECT_EQ(t.LayerToName(3), "");
  // A refused entry still uses up its index, so L31 stays at 31.
  EXPECT_EQ(t.NameToLayer("L31"), 31);
  EXPECT_EQ(t.NameToLayer("L32"), -1);

  StartWithBuild(R"({"scenes": [], "layers": "Default"})");
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "field 'layers': expected an array of layer names"));
  // A list of the wrong type is refused whole and the built-in names stay.
  EXPECT_EQ(World::Current()->layers().NameToLayer("UI"), 4);
}

}  // namespace
