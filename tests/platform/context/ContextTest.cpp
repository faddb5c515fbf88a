// The context: services in order and torn down in reverse, scopes, no constructor that
// makes itself current; the assertion hook and the walk guard.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/context/Assert.h"
#include "platform/context/Context.h"
#include "platform/context/WalkGuard.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"
#include "support/ContextFixture.h"

using namespace Engine;

namespace {

// Records its teardown, and what it could still reach through the context as it went.
struct Service {
  std::vector<std::string>* journal;
  std::string name;
  Service** peer;  // a slot of a service added earlier
  // Reads the peer's slot rather than the peer, so it can tell whether the peer is still there
  // without touching a destroyed service. A service built without a peer also writes "(peer
  // gone)".
  ~Service() { journal->push_back(name + (peer && *peer ? " (peer there)" : " (peer gone)")); }
};

TEST(ContextTest, ServicesAreTornDownInReverseAndTheirSlotsReadNullAfter) {
  std::vector<std::string> journal;
  Service* first = nullptr;
  Service* second = nullptr;
  Service* third = nullptr;
  {
    Context c;
    c.Add(first, std::unique_ptr<Service>(new Service{&journal, "first", nullptr}));
    c.Add(second, std::unique_ptr<Service>(new Service{&journal, "second", &first}));
    c.Add(third, std::unique_ptr<Service>(new Service{&journal, "third", &second}));
    EXPECT_EQ(second->name, "second");
    c.Clear();
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(third, nullptr);
    c.Clear();  // twice is harmless; the destructor does it again
  }
  // "third" and "second" each still find the service added before them. "first" was given no peer,
  // which is why it says "(peer gone)". Three entries in all show that the repeated Clear and the
  // destructor destroyed nothing twice.
  EXPECT_EQ(journal, (std::vector<std::string>{"third (peer there)", "second (peer there)", "first (peer gone)"}));
}

TEST(ContextTest, ScopesNestAndRestoreThePreviousContext) {
  // The checks at the end expect null again, so the test must start with no context current.
  ASSERT_EQ(Context::Current(), nullptr);
  Context outer, inner;
  {
    Context::Scope a(outer);
    EXPECT_EQ(Context::Current(), &outer);
    {
      Context::Scope b(inner);
      EXPECT_EQ(Context::Current(), &inner);
    }
    EXPECT_EQ(Context::Current(), &outer);
  }
  EXPECT_EQ(Context::Current(), nullptr);
  // Without a current context these answer null and 0 rather than failing.
  EXPECT_EQ(World::Current(), nullptr);
  EXPECT_EQ(Object::LiveCount(), 0u);
}

// The handle made in a finds nothing while b is current and finds its object again once b is gone.
// The frame count behaves alike: 1 in a, 0 in b.
TEST(ContextTest, TwoContextsKeepTheirOwnObjectsAndTime) {
  Testing::TestContext a;
  GameObject* inA = GameObject::Create("in a");
  const ObjectHandle handle = inA->handle();
  Time::BeginFrame(0.5f);
  {
    Testing::TestContext b;
    EXPECT_EQ(Object::Resolve(handle), nullptr);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Object::LiveCount(), 0u);
  }
  EXPECT_EQ(Object::Resolve(handle), inA);
  EXPECT_EQ(Time::frameCount(), 1);
}

TEST(ContextTest, ABuiltWorldDoesNotMakeItselfCurrent) {
  Testing::TestContext engine;
  World* own = engine.context.world;
  World other;
  EXPECT_EQ(World::Current(), own);
  // Created after the second world was built, yet placed in the active scene of the context's own
  // world.
  GameObject* go = GameObject::Create("placed");
  EXPECT_EQ(go->scene(), own->activeScene());
  EXPECT_TRUE(other.scenes().empty());
}

#if defined(COMBOFORGE_ASSERTIONS) && COMBOFORGE_ASSERTIONS

// A type of its own, so that a catch or EXPECT_THROW cannot mistake another runtime error for a
// failed assertion.
struct Failed : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Throwing leaves the asserting code at once, so nothing after the failed check runs.
void Throw(const char*, const char* message, const char*, int) { throw Failed(message); }

// Catches assertion failures as exceptions while it lives.
class CatchAssertions {
 public:
  // SetHandler hands back the handler it replaces. The destructor puts that one back, also when a
  // test leaves early, so later tests do not inherit the throwing one.
  CatchAssertions() : previous_(Assert::SetHandler(&Throw)) {}
  ~CatchAssertions() { Assert::SetHandler(previous_); }

 private:
  Assert::Handler previous_;
};

TEST(AssertTest, AHookCatchesAFailureWithItsMessage) {
  CatchAssertions hook;
  try {
    ENGINE_ASSERT(1 + 1 == 3, "arithmetic broke");
    FAIL() << "the failed check went on";
  } catch (const Failed& f) {
    EXPECT_STREQ(f.what(), "arithmetic broke");
  }
  // Stands outside the try block: if a true condition called the hook, the exception would fail
  // the test.
  ENGINE_ASSERT(1 + 1 == 2, "never seen");
}

TEST(AssertTest, WithoutAHookAFailureStopsWithItsMessage) {
  // The statement runs in a child process, which is expected to die with this text on its error
  // output.
  EXPECT_DEATH(ENGINE_ASSERT(false, "stopped here"), "Assertion failed: stopped here");
}

TEST(WalkGuardTest, AnEditDuringAWalkStopsAndOneAfterItDoesNot) {
  CatchAssertions hook;
  WalkGuard guard;
  std::vector<int> list{1, 2, 3};
  auto erase = [&] {
    // Checked before the erase, so a refused edit leaves the list whole, with 3 entries.
    guard.CheckEdit("the test list is erased from while it is walked");
    list.erase(list.begin());
  };
  {
    WalkGuard::Scope walking(guard);
    {
      WalkGuard::Scope nested(guard);
      EXPECT_FALSE(guard.Idle());
    }
    // The inner walk has ended but the outer one has not, so the guard must still be busy.
    EXPECT_FALSE(guard.Idle());
    EXPECT_THROW(erase(), Failed);
    EXPECT_EQ(list.size(), 3u);
  }
  EXPECT_TRUE(guard.Idle());
  erase();
  EXPECT_EQ(list.size(), 2u);
}

#endif

}  // namespace
