// The content loader against thousands of broken files made from good ones (a scene and a
// template): cut short, nested too deep, numbers no double holds, values of impossible kinds,
// random bytes. None may crash, and each must be reported against its file.
#include <fstream>

#include "support/EngineFixture.h"
#include "support/JsonMutator.h"
#include "support/Probe.h"
#include "platform/content/JsonText.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/Template.h"
#include "platform/object/World.h"

using namespace Engine;
using namespace EngineTest;
using Engine::Testing::JsonMutator;

namespace {

Json ReadFixture(const std::string& relative) {
  std::ifstream in(std::filesystem::path(COMBOFORGE_FIXTURES_DIR) / "engine" / relative);
  return Json::parse(in);
}

class ContentMutation : public EngineFixture {
 protected:
  // Reads the text as the loader reads a file, builds it as a scene (or as a template copy
  // when it has a root) and runs a frame; returns the error lines it caused.
  std::vector<std::string> Load(const std::string& text, bool asTemplate) {
    capture->Clear();
    if (auto j = JsonText::Parse(text, "mutant.json")) {
      World& world = runtime->world();
      Scene* scene = world.CreateScene("Mutant", -1);
      world.SetActiveScene(scene);
      if (asTemplate) {
        if (!j->is_object() || !j->contains("root") || !(*j)["root"].is_object()) {
          Log::Error("mutant.json: a template file must be {\"root\": {...object...}}");
        } else {
          Template copy("mutant.json", (*j)["root"]);
          Instantiate(&copy);
        }
      } else {
        ObjectBuilder builder("mutant.json");
        builder.BuildScene(*j, scene);
        builder.Finish();
      }
      Step();
      world.UnloadScene(scene);
    }
    return capture->Texts(LogLevel::Error);
  }
};

TEST_F(ContentMutation, ThousandsOfBrokenFilesNeverCrashAndEachIsReportedAgainstItsFile) {
  RegisterTestTypes();
  struct Source {
    const char* file;
    bool asTemplate;
  } sources[] = {{"scenes/Refs.json", false}, {"templates/Pawn.json", true}};
  ASSERT_EQ(Load(ReadFixture(sources[0].file).dump(), false), std::vector<std::string>{});
  ASSERT_EQ(Load(ReadFixture(sources[1].file).dump(), true), std::vector<std::string>{});
  // Each input's scene is unloaded after it: a broken file must leave nothing behind.
  const std::size_t liveBefore = Object::LiveCount();
  int inputs = 0;
  for (const Source& source : sources) {
    JsonMutator mutator(ReadFixture(source.file), 2026);
    for (int round = 0; round < 1500; ++round) {
      const auto kind = static_cast<JsonMutator::Kind>(round % JsonMutator::KindCount);
      const std::string text = mutator.Next(kind);
      const auto errors = Load(text, source.asTemplate);
      ++inputs;
      EXPECT_FALSE(errors.empty()) << source.file << " kind " << kind << " round " << round << ": " << text.substr(0, 300);
      for (const auto& e : errors)
        EXPECT_NE(e.find("mutant.json"), std::string::npos) << source.file << " round " << round << ": " << e;
    }
  }
  EXPECT_EQ(inputs, 3000);
  EXPECT_EQ(Object::LiveCount(), liveBefore);
}

}  // namespace
