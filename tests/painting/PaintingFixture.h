#pragma once
// The painting tests' world: a live context (physics, input, time) with the painting types
// registered, a scratch data folder with its preference store, a frame loop stepped at a
// fixed 1/60 s, and helpers that make brushes, rules and components configured as content
// would configure them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "painting/game/PaintingModule.h"
#include "painting/toolset/PaintBrush.h"
#include "painting/toolset/TexturePaintingModule.h"
#include "platform/app/EngineServices.h"
#include "platform/app/FrameLoop.h"
#include "platform/content/TypeRegistry.h"
#include "platform/file/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"
#include "support/ContextFixture.h"
#include "support/ScratchFolder.h"

namespace PaintingTest {

inline constexpr float kFrame = 1.0f / 60.0f;

class PaintingFixture : public Engine::Testing::ContextFixture {
 protected:
  void SetUp() override {
    Engine::EngineServices::RegisterTypes();
    com::brenhal::toolset::texture_painting::RegisterModule();
    Game::Painting::RegisterModule();
    Engine::Random::InitState(11);
    log = std::make_unique<Engine::LogCapture>();
    Engine::DataFolder::Set(data.Path());
    Engine::PlayerPrefs::Open(data.Path());
    loop = std::make_unique<Engine::FrameLoop>(world(), *engine.context.tweens);
    loop->SetBackends({engine.context.window, engine.context.renderer, engine.context.audio, engine.context.mainThread});
  }
  void TearDown() override {
    world().Clear();
    assets_.clear();
    Engine::DataFolder::Set({});
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) loop->Step(kFrame);
  }

  template <class T>
  T* MakeAsset(const std::string& name, const Engine::Json& fields = Engine::Json::object()) {
    auto asset = std::make_unique<T>();
    asset->set_name(name);
    Apply(asset.get(), typeid(T), fields);
    asset->OnAssetLoaded();
    T* raw = asset.get();
    assets_.push_back(std::move(asset));
    return raw;
  }

  // A brush of w × h pixels given bottom row first.
  com::brenhal::toolset::texture_painting::PaintBrush* Brush(int w, int h, const std::vector<Engine::Color>& pixels) {
    auto texture = Engine::Texture2D::Create(w, h);
    texture->SetPixels(pixels);
    auto* brush = MakeAsset<com::brenhal::toolset::texture_painting::PaintBrush>("Brush");
    brush->SetPaintBrushTexture(texture);
    return brush;
  }

  // A component on a new object, its fields set from `fields` before it wakes; object
  // references name the objects made here ({"object": "Painter"}).
  template <class T>
  T* Make(const std::string& name, const Engine::Json& fields, Engine::GameObject** object = nullptr) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    scope_.push_back({name, go});
    go->SetActive(false);
    T* component = go->AddComponent<T>();
    Apply(component, typeid(T), fields);
    go->SetActive(true);
    if (object) *object = go;
    return component;
  }

  void Apply(Engine::Object* object, std::type_index type, const Engine::Json& fields) {
    const Engine::TypeInfo* info = Engine::TypeRegistry::Find(type);
    ASSERT_NE(info, nullptr);
    Engine::ReadContext ctx;
    ctx.object = object->name();
    ctx.scope = &scope_;
    info->ApplyFields(object, fields, ctx);
    ASSERT_EQ(ctx.errors, 0) << fields.dump();
  }

  Engine::Testing::ScratchFolder data;
  std::unique_ptr<Engine::LogCapture> log;
  std::unique_ptr<Engine::FrameLoop> loop;

 private:
  std::vector<std::unique_ptr<Engine::Object>> assets_;
  Engine::ObjectScope scope_;
};

}  // namespace PaintingTest
