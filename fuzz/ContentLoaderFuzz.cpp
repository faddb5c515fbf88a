// libFuzzer target: any bytes as a content file. Each input is read the way the loader
// reads a file, then built as a scene, as a template copy and as a data asset's fields, and
// run for a frame. The world lives across inputs, as it does across scene loads in a run.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Runtime.h"
#include "platform/content/JsonText.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "support/Probe.h"

namespace {
Engine::Runtime* g_runtime = nullptr;

void BuildAsset(const Engine::Json& j) {
  if (!j.is_object()) return;
  auto type = j.find("type");
  if (type == j.end() || !type->is_string()) return;
  const Engine::TypeInfo* info = Engine::TypeRegistry::Find(type->get<std::string>());
  if (!info || info->kind != Engine::TypeKind::DataAsset || !info->makeAsset) return;
  auto asset = info->makeAsset();
  Engine::ReadContext ctx;
  ctx.file = "fuzz.json";
  ctx.object = "FuzzAsset";
  if (auto fields = j.find("fields"); fields != j.end()) info->ApplyFields(asset.get(), *fields, ctx);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetConsole(false);
  char folder[] = "/tmp/comboforge-fuzz-XXXXXX";
  if (!::mkdtemp(folder)) std::abort();
  Engine::RuntimeSettings s;
  s.assets = std::filesystem::path(COMBOFORGE_FIXTURES_DIR) / "engine";
  s.dataDir = folder;
  s.logToFile = false;
  // Never destroyed: the engine's own statics go first at exit. Reachable, so not a leak.
  g_runtime = new Engine::Runtime(s);
  EngineTest::RegisterTestTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto j = Engine::JsonText::Parse(text, "fuzz.json");
  if (!j) return 0;
  Engine::World& world = g_runtime->world();
  Engine::Scene* scene = world.CreateScene("Fuzz", -1);
  world.SetActiveScene(scene);
  {
    Engine::ObjectBuilder builder("fuzz.json");
    builder.BuildScene(*j, scene);
    builder.Finish();
  }
  if (j->is_object() && j->contains("root")) {
    Engine::Template copy("fuzz.json", (*j)["root"]);
    Engine::Instantiate(&copy);
  }
  BuildAsset(*j);
  g_runtime->Step();
  world.UnloadScene(scene);
  return 0;
}
