// Once warm, a UI frame allocates nothing: its vertices, runs and canvas order reuse their
// storage and the streamed buffer only grows.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlUiPass.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedShape.h"
#include "support/AllocationCounter.h"
#include "support/ContextFixture.h"
#include "support/SoftwareGl.h"
#include "support/WindowOfSize.h"

using namespace Engine;

namespace {

TEST(UiPassAllocation, AWarmFrameAllocatesNothing) {
  Testing::PinSoftwareGl();
  Testing::TestContext engine;
  Testing::WindowOfSize window(engine.context, 120, 80);
  auto gl = Gl::GlContext::Offscreen(120, 80);
  ASSERT_NE(gl, nullptr);
  auto pass = Gl::MakeUiPass();
  ASSERT_TRUE(pass->Init(COMBOFORGE_ASSETS_DIR));
  GameObject* root = GameObject::Create("UIPACanvas");
  root->AddComponent<Canvas>();
  // Shapes, images and labels take turns, four of each, so that the ways of building vertices all
  // run while allocations are counted.
  for (int i = 0; i < 12; ++i) {
    GameObject* go = GameObject::Create("UIPAElement");
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(root->transform(), false);
    rt->set_sizeDelta({20, 20});
    rt->set_anchoredPosition({float(i) * 4, 0});
    if (i % 3 == 0) {
      go->AddComponent<UI::RoundedShape>()->set_cornerRadius(5);
    } else if (i % 3 == 1) {
      auto* image = go->AddComponent<UI::Image>();
      image->set_sprite("Coin");
      image->set_fillMethod(UI::Image::FillMethod::Radial360);
      image->set_fillAmount(0.4f);
    } else {
      go->AddComponent<TextLabel>()->set_text("<b>9</b>9");
    }
  }
  // The first frames may grow the storage and fill caches; only what comes after them is measured.
  for (int i = 0; i < 3; ++i) pass->Draw(*engine.context.world, 120, 80);
  // Waits for the GL work of the warm-up, so that it does not run on into the counted frames.
  glFinish();
  Testing::g_allocations = 0;
  Testing::g_countAllocations = true;
  for (int i = 0; i < 10; ++i) pass->Draw(*engine.context.world, 120, 80);
  // Switched off before the checks, since the test macros may allocate themselves.
  Testing::g_countAllocations = false;
  EXPECT_EQ(Testing::g_allocations, 0u);
  // A pass that drew nothing would allocate nothing either; this rules that out.
  EXPECT_GT(pass->drawCalls(), 0);
  // The pass goes while its context still exists, for it has GL objects to free.
  pass.reset();
  gl.reset();
}

}  // namespace
