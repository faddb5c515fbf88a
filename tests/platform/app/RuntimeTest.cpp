// A runtime's context: current while the runtime lives, gone with it, and each run starts
// from fresh services (no reset calls between runs).
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/sdk/MarlowenSdk.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace EngineTest;

namespace {

using RuntimeContext = EngineFixture;

// Shows that the engine's services belong to a runtime and not to the process. One test ends the
// runtime and finds that the static lookups answer null; the other changes time, input, quit and
// SDK state, starts a second runtime and finds the defaults again.
TEST_F(RuntimeContext, IsCurrentWhileTheRuntimeLivesAndGoesWithIt) {
  EXPECT_EQ(Context::Current(), &runtime->context());
  EXPECT_EQ(World::Current(), &runtime->world());
  GameObject* go = GameObject::Create("kept");
  // Taken while the object lives: after the reset the pointer dangles, and the handle is what can
  // still be asked.
  const ObjectHandle handle = go->handle();
  Step(2);
  EXPECT_EQ(Object::Resolve(handle), go);
  runtime.reset();
  EXPECT_EQ(Context::Current(), nullptr);
  EXPECT_EQ(Object::Resolve(handle), nullptr);
  EXPECT_EQ(World::Current(), nullptr);
}

TEST_F(RuntimeContext, ASecondRunStartsFromFreshServices) {
  Step(3);
  Time::set_timeScale(0.5f);
  Input::FeedButton(0, true);
  Application::Quit();
  MarlowenSdk::Initialize();
  // Without this the later check for not ready would pass even if nothing had ever been set up.
  ASSERT_TRUE(MarlowenSdk::IsReady());
  StartRuntime(Fixtures("engine"));
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Application::IsQuitRequested());
  EXPECT_FALSE(MarlowenSdk::IsReady());
  EXPECT_EQ(Object::LiveCount(), 0u);
}

}  // namespace
