// Bad content never crashes the loader: a few hundred deterministic mutations of a scene
// and a template (values of the wrong kind, removed keys, references to nothing) are each
// loaded, instantiated and run for a frame; every fault is reported against its file.
#include <fstream>

#include "support/EngineFixture.h"
#include "support/Probe.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/Template.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"
#include "support/ScratchFolder.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// Replaces one randomly chosen value somewhere in j by something of another kind.
void Mutate(Json& j) {
  std::vector<Json*> nodes;
  std::function<void(Json&)> collect = [&](Json& n) {
    nodes.push_back(&n);
    if (n.is_object())
      for (auto& [k, v] : n.items()) collect(v);
    if (n.is_array())
      for (auto& v : n) collect(v);
  };
  collect(j);
  Json& victim = *nodes[static_cast<std::size_t>(Random::Range(1, static_cast<int>(nodes.size())))];
  static const Json replacements[] = {Json(nullptr), Json("text"), Json(-7), Json(1e30), Json::array(),
                                      Json::object(), Json(true), Json{{"asset", "Nowhere"}},
                                      Json{{"object", "No/Such"}}, Json{{"component", "Pawn:Nope"}},
                                      Json::array({1, "two", nullptr})};
  if (Random::Range(0, 4) == 0 && victim.is_object() && !victim.empty()) {
    victim.erase(victim.begin());
  } else {
    victim = replacements[static_cast<std::size_t>(Random::Range(0, static_cast<int>(std::size(replacements))))];
  }
}

Json ReadFixture(const std::string& relative) {
  std::ifstream in(std::filesystem::path(COMBOFORGE_FIXTURES_DIR) / "engine" / relative);
  return Json::parse(in);
}

class ContentFuzz : public Engine::Testing::RuntimeFixture {};

TEST_F(ContentFuzz, MutatedScenesAndTemplatesLoadWithoutCrashing) {
  RegisterTestTypes();
  Engine::Testing::ScratchFolder content;
  std::filesystem::create_directories(content / "scenes");
  std::filesystem::create_directories(content / "templates");
  std::filesystem::create_directories(content / "data");
  std::filesystem::copy(std::filesystem::path(COMBOFORGE_FIXTURES_DIR) / "engine" / "data", content / "data",
                        std::filesystem::copy_options::recursive);
  std::ofstream(content / "build.json") << R"({"scenes": ["Refs"]})";
  const Json scene = ReadFixture("scenes/Refs.json");
  const Json pawn = ReadFixture("templates/Pawn.json");
  Random::InitState(2026);
  for (int round = 0; round < 200; ++round) {
    Json s = scene, p = pawn;
    Mutate(round % 2 ? s : p);
    std::ofstream(content / "scenes" / "Refs.json") << s.dump();
    std::ofstream(content / "templates" / "Pawn.json") << p.dump();
    StartRuntime(content.Path());
    // A mutated scene may fail to load; the loop reads what was logged either way.
    static_cast<void>(SceneManager::LoadScene("Refs"));
    if (auto* tpl = Resources::Load<Template>("Pawn")) Instantiate(tpl);
    Step(2);
    for (const auto& r : capture->Records())
      if (r.level == LogLevel::Error) {
        const bool named = r.text.find("Refs.json") != std::string::npos ||
                           r.text.find("Pawn.json") != std::string::npos ||
                           r.text.find("Resources:") != std::string::npos ||
                           r.text.find("Instantiate:") != std::string::npos;
        EXPECT_TRUE(named) << "round " << round << ": " << r.text;
      }
  }
}

}  // namespace
