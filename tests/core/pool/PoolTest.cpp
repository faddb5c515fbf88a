/*
 * Checks that a pool hands out copies of a template, takes them back by deactivating them and
 * reuses them before making new ones. Each test builds its own Pool on two templates loaded by the
 * fixture, then follows a copy through Instantiate, Destroy and Clear by comparing pointers,
 * parents and counts. The pool keeps one PoolType per template, with a parent object under the
 * pool's root for copies that were given no parent. Object destruction is checked after a Step,
 * while the pool's own list is checked at once.
 */
#include <gtest/gtest.h>

#include "core/pool/Pool.h"
#include "platform/scene/SceneManager.h"
#include "support/ToolkitFixture.h"

using com::brenhal::core::Pool;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

class PoolTest : public ToolkitTest::ToolkitFixture {
 protected:
  void SetUp() override {
    ToolkitFixture::SetUp();
    coin = Asset("Coin");
    gem = Asset("Gem");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use both
    // templates without checking them again.
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(gem, nullptr);
  }
  // Compares with a tolerance because positions and angles pass through transform and quaternion
  // arithmetic, which rounds.
  static void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
  Engine::Template* coin = nullptr;
  Engine::Template* gem = nullptr;
};

TEST_F(PoolTest, AGivenBackCopyIsReusedAtTheNewPlace) {
  Pool pool("Test");
  ASSERT_NE(pool.RootParent(), nullptr);
  EXPECT_EQ(pool.RootParent()->gameObject()->name(), "PoolManager - Test");

  GameObject* first = pool.Instantiate(coin, {1, 2, 3}, Quaternion::identity());
  GameObject* second = pool.Instantiate(coin, {4, 5, 6}, Quaternion::identity());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  ASSERT_EQ(pool.ListForPoolTypes().size(), 1u);
  // Held across the later calls; the type stays listed because both of its copies remain in the
  // pool.
  Pool::PoolType& type = *pool.ListForPoolTypes()[0];
  EXPECT_EQ(type.templateOrigin(), coin);
  ASSERT_NE(type.ParentForUnmanagedItems(), nullptr);
  EXPECT_EQ(type.ParentForUnmanagedItems()->gameObject()->name(), "Parent - Coin");
  EXPECT_EQ(type.ParentForUnmanagedItems()->parent(), pool.RootParent());
  EXPECT_EQ(first->transform()->parent(), type.ParentForUnmanagedItems());
  ExpectNear(first->transform()->position(), {1, 2, 3});
  ASSERT_EQ(first->transform()->childCount(), 1u);  // a full copy of the template

  // Without the second argument the copy is only switched off and still belongs to the pool, so
  // the count stays 2.
  pool.Destroy(first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(type.NumberOfPoolItem(), 2);

  const Quaternion turned = Quaternion::Euler({0, 90, 0});
  GameObject* again = pool.Instantiate(coin, {7, 8, 9}, turned);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeSelf());
  ExpectNear(again->transform()->position(), {7, 8, 9});
  ExpectNear(again->transform()->eulerAngles(), {0, 90, 0});
  EXPECT_EQ(type.NumberOfPoolItem(), 2);

  // Deactivated by other means: free for the next request too.
  second->SetActive(false);
  // The first copy is active again, so the second is the only free one. With no place given it
  // moves from (4, 5, 6) to the origin.
  EXPECT_EQ(pool.Instantiate(coin), second);
  ExpectNear(second->transform()->position(), {0, 0, 0});
  EXPECT_EQ(type.NumberOfPoolItem(), 2);
}

TEST_F(PoolTest, WithAParentTheCopyIsPlacedLocally) {
  Pool pool("Test");
  GameObject* holder = GameObject::Find("Holder");
  ASSERT_NE(holder, nullptr);
  GameObject* item = pool.Instantiate(coin, {1, 0, 0}, Quaternion::identity(), holder->transform());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->transform()->parent(), holder->transform());
  ExpectNear(item->transform()->localPosition(), {1, 0, 0});
  // Holder stands at x = 10, so the local position (1, 0, 0) becomes x = 11 in the world.
  ExpectNear(item->transform()->position(), {11, 0, 0});

  pool.Destroy(item);
  // Reused without a parent: back under the pool's own parent, at the world position.
  EXPECT_EQ(pool.Instantiate(coin, {2, 0, 0}, Quaternion::identity()), item);
  // The pool has to change the parent as well as the position on reuse; left under Holder, the
  // copy would follow Holder's transform.
  EXPECT_EQ(item->transform()->parent(), pool.ListForPoolTypes()[0]->ParentForUnmanagedItems());
  ExpectNear(item->transform()->position(), {2, 0, 0});
}

TEST_F(PoolTest, ObjectsThePoolNeverMadeAreLeftAlone) {
  Pool pool("Test");
  pool.Instantiate(coin);
  GameObject* stranger = GameObject::Find("InStart");
  ASSERT_NE(stranger, nullptr);
  pool.Destroy(stranger);
  pool.Destroy(stranger, true);
  pool.Destroy(nullptr);
  // Lets a frame pass, so that a destruction merely queued by the calls above would show in the
  // checks below.
  Step();
  EXPECT_TRUE(stranger->IsAlive());
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(pool.ListForPoolTypes()[0]->NumberOfPoolItem(), 1);
}

TEST_F(PoolTest, DestroyingTheLastCopyForgetsItsType) {
  Pool pool("Test");
  GameObject* a = pool.Instantiate(coin);
  GameObject* b = pool.Instantiate(coin);
  // Refs turn false once their object is destroyed, where raw pointers would dangle. The parent is
  // fetched now because its type leaves the list with the last copy.
  Engine::Ref<GameObject> parent = pool.ListForPoolTypes()[0]->ParentForUnmanagedItems()->gameObject();
  Engine::Ref<GameObject> refA = a, refB = b;

  pool.Destroy(a, true);
  ASSERT_EQ(pool.ListForPoolTypes().size(), 1u);
  EXPECT_EQ(pool.ListForPoolTypes()[0]->NumberOfPoolItem(), 1);
  // The second copy was the last one, so the type goes from the list at once, and its parent
  // object goes with it.
  pool.Destroy(b, true);
  EXPECT_TRUE(pool.ListForPoolTypes().empty());
  Step();
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refB);
  EXPECT_FALSE(parent);

  // Asking for the forgotten template starts over: a new type with a count of 1 and a new parent
  // under the same root.
  GameObject* fresh = pool.Instantiate(coin);
  ASSERT_EQ(pool.ListForPoolTypes().size(), 1u);
  EXPECT_EQ(pool.ListForPoolTypes()[0]->NumberOfPoolItem(), 1);
  EXPECT_EQ(fresh->transform()->parent()->gameObject()->name(), "Parent - Coin");
  EXPECT_EQ(fresh->transform()->parent()->parent(), pool.RootParent());
}

TEST_F(PoolTest, ClearOneTemplateOrAll) {
  Pool pool("Test");
  Engine::Ref<GameObject> c = pool.Instantiate(coin);
  Engine::Ref<GameObject> g = pool.Instantiate(gem);
  ASSERT_EQ(pool.ListForPoolTypes().size(), 2u);
  EXPECT_TRUE(pool.Clear(coin));
  // Clear tells whether there was something to clear; coin was already forgotten by the call
  // before, so this one returns false.
  EXPECT_FALSE(pool.Clear(coin));
  ASSERT_EQ(pool.ListForPoolTypes().size(), 1u);
  EXPECT_EQ(pool.ListForPoolTypes()[0]->templateOrigin(), gem);
  Step();
  EXPECT_FALSE(c);
  EXPECT_TRUE(g);
  pool.ClearAll();
  Step();
  EXPECT_FALSE(g);
  EXPECT_TRUE(pool.ListForPoolTypes().empty());
  EXPECT_NE(pool.RootParent(), nullptr);  // the root stays
}

TEST_F(PoolTest, ASceneLoadClearsEveryPool) {
  Pool pool("Test");
  Pool& global = Pool::GlobalPoolManager();
  EXPECT_EQ(&global, &Pool::GlobalPoolManager());
  EXPECT_EQ(global.RootParent()->gameObject()->name(), "PoolManager - Global");

  GameObject* holder = GameObject::Find("Holder");
  Engine::Ref<GameObject> mine = pool.Instantiate(coin);
  Engine::Ref<GameObject> given = pool.Instantiate(gem);
  // This copy is inactive when the scene changes, so the load is tested on free copies as well as
  // on those in use.
  pool.Destroy(given.get());
  // This copy sits under Holder instead of the pool's own parent, and its pool must forget it too.
  Engine::Ref<GameObject> globalOne = global.Instantiate(coin, holder->transform());

  ASSERT_TRUE(Engine::SceneManager::LoadScene("Next"));
  Step(2);
  ASSERT_NE(GameObject::Find("InNext"), nullptr);
  EXPECT_FALSE(mine);
  EXPECT_FALSE(given);
  EXPECT_FALSE(globalOne);
  EXPECT_TRUE(pool.ListForPoolTypes().empty());
  EXPECT_TRUE(global.ListForPoolTypes().empty());

  // The pool goes on in the new scene under a new root.
  GameObject* next = pool.Instantiate(coin, {0, 1, 0}, Quaternion::identity());
  ASSERT_NE(next, nullptr);
  ASSERT_NE(pool.RootParent(), nullptr);
  EXPECT_EQ(next->transform()->parent()->parent(), pool.RootParent());
  EXPECT_EQ(pool.RootParent()->gameObject()->scene(), Engine::SceneManager::GetActiveScene());
}

TEST_F(PoolTest, ANullTemplateIsReportedAndGivesNothing) {
  Pool pool("Test");
  EXPECT_EQ(pool.Instantiate(nullptr), nullptr);
  EXPECT_TRUE(pool.ListForPoolTypes().empty());
  ASSERT_FALSE(capture->Records().empty());
  EXPECT_EQ(capture->Records().back().text, "Instantiate: the template is null");
}

}  // namespace
