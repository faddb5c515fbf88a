// World placement through the hierarchy: cached values against a step-by-step walk of the
// parent chain, after every kind of change (the transform's own, an ancestor's, reparenting).
#include "support/EngineFixture.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "support/MathExpect.h"

using namespace Engine;
using Engine::Testing::ExpectNear;

namespace {

// Compares the world values a Transform caches with ones recomputed from local values alone. Chain
// builds a line of nodes with uneven scales and turns, ExpectWorldMatchesWalk reads a node and
// checks it against Walk and WalkPoint, and the tests then change a node, an ancestor or the
// parent and compare again. The reads also fill the caches, so reading before a change is what
// makes a missed invalidation show up afterwards.
constexpr float kEps = 1e-3f;  // ten levels of float products

// q and -q are the same rotation, so the sign of the dot product is dropped; 1 means equal.
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_NEAR(std::abs(Quaternion::Dot(a, b)), 1.0f, 1e-4f); }

// The world values the slow way, one parent at a time.
struct Walked {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};
// Carries the node's local values up through the parents: scale by the parent, turn, then shift.
// The order matters, as swapping any two steps gives another point once scales are uneven.
Walked Walk(const Transform* t) {
  Walked w{t->localPosition(), t->localRotation(), t->localScale()};
  for (const Transform* p = t->parent(); p; p = p->parent()) {
    w.position = p->localPosition() + p->localRotation() * Vector3::Scale(p->localScale(), w.position);
    // Normalized at every level so that rounding doesn't build up along the chain.
    w.rotation = (p->localRotation() * w.rotation).normalized();
    // A plain product per axis that ignores the turns between levels, which is what lossyScale is
    // held to. For the leaf of a 10-deep chain it is about (33.5, 1, 0.35).
    w.scale = Vector3::Scale(p->localScale(), w.scale);
  }
  return w;
}

Vector3 WalkPoint(const Transform* t, Vector3 p) {
  // Starts with t itself, not its parent, because p is given in t's own space.
  for (; t; t = t->parent()) p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
  return p;
}

void ExpectWorldMatchesWalk(const Transform* t) {
  const Walked w = Walk(t);
  ExpectNear(t->position(), w.position, kEps);
  ExpectSameRotation(t->rotation(), w.rotation);
  ExpectNear(t->lossyScale(), w.scale, kEps);
  const Matrix4x4& m = t->localToWorldMatrix();
  ExpectNear(m.GetPosition(), w.position, kEps);
  // Three different components, one of them negative, so that a swapped axis or a lost sign
  // changes the result.
  const Vector3 local{0.5f, -2, 1.5f};
  ExpectNear(t->TransformPoint(local), WalkPoint(t, local), 2e-3f);
  // The way back divides by the scales, so it needs every scale in the chain to be nonzero, as
  // they are in these tests.
  ExpectNear(t->InverseTransformPoint(t->TransformPoint(local)), local, 2e-3f);
}

class TransformTest : public EngineTest::EngineFixture {
 protected:
  // A chain of depth objects, root first.
  std::vector<Transform*> Chain(int depth) {
    std::vector<Transform*> chain;
    for (int i = 0; i < depth; ++i) {
      Transform* t = GameObject::Create("n" + std::to_string(i))->transform();
      // Joined before the local values are set, and with false, so the values below are purely
      // local. Node 2, for example, gets position (3, 1, -0.5) and scale (1.2, 1, 0.9).
      if (!chain.empty()) t->SetParent(chain.back(), false);
      t->set_localPosition({1.0f + i, 0.5f * i, -0.25f * i});
      t->set_localEulerAngles({5.0f * i, 10.0f + 3.0f * i, -7.0f * i});
      t->set_localScale({1.0f + 0.1f * i, 1, 0.9f});
      chain.push_back(t);
    }
    return chain;
  }
};

// One change at a time to a node of a 10-deep chain; every node is read after each change.
struct Change {
  const char* what;
  // Index from the root, 0 to 9 in a 10-deep chain.
  int node;
  void (*apply)(Transform*);
};
const Change kChanges[] = {
    {"root moved", 0, [](Transform* t) { t->set_localPosition({10, -3, 4}); }},
    {"root turned", 0, [](Transform* t) { t->set_localRotation(Quaternion::Euler(0, 90, 30)); }},
    {"root scaled", 0, [](Transform* t) { t->set_localScale({2, 0.5f, 3}); }},
    {"middle rotated about itself", 4, [](Transform* t) { t->Rotate({15, 0, 45}); }},
    {"middle placed in the world", 5, [](Transform* t) { t->set_position({-1, 2, -3}); }},
    {"middle turned in the world", 6, [](Transform* t) { t->set_rotation(Quaternion::Euler(20, 40, 60)); }},
    {"leaf moved", 9, [](Transform* t) { t->set_localPosition({0, 0, 5}); }},
};

TEST_F(TransformTest, TableOfChangesKeepsEveryWorldReadEqualToTheParentChainWalk) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.what);
    auto chain = Chain(10);
    for (Transform* t : chain) ExpectWorldMatchesWalk(t);  // every cache filled
    c.apply(chain[static_cast<std::size_t>(c.node)]);
    // Must come before the next reads, which would refill the caches. A change makes its node and
    // all below it stale and leaves those above alone: for node 4, 0 to 3 stay valid and 4 to 9
    // don't.
    for (std::size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(chain[i]->worldCacheStale(), i >= static_cast<std::size_t>(c.node));
    for (Transform* t : chain) ExpectWorldMatchesWalk(t);
    // Agreeing with the walk only shows that the cache fits the local values. For the two world
    // setters the requested value is checked too, since they have to work out a local one through
    // the parents.
    if (c.node == 5) ExpectNear(chain[5]->position(), {-1, 2, -3}, kEps);
    if (c.node == 6) ExpectSameRotation(chain[6]->rotation(), Quaternion::Euler(20, 40, 60));
  }
}

TEST_F(TransformTest, MovingTheRootMovesTheLeafThatWasAlreadyRead) {
  auto chain = Chain(10);
  Transform* leaf = chain.back();
  const Vector3 before = leaf->position();
  const Quaternion rotationBefore = leaf->rotation();
  const Vector3 scaleBefore = leaf->lossyScale();
  EXPECT_FALSE(leaf->worldCacheStale());
  chain.front()->set_localPosition(chain.front()->localPosition() + Vector3{0, 100, 0});
  // The root has no parent, so its local shift is a world shift and reaches the leaf unturned and
  // unscaled.
  ExpectNear(leaf->position(), before + Vector3{0, 100, 0}, kEps);
  ExpectSameRotation(leaf->rotation(), rotationBefore);
  ExpectNear(leaf->lossyScale(), scaleBefore, kEps);
  ExpectNear(leaf->localToWorldMatrix().GetPosition(), before + Vector3{0, 100, 0}, kEps);
  chain.front()->set_localRotation(Quaternion::Euler(0, 180, 0));
  ExpectWorldMatchesWalk(leaf);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalValues) {
  for (bool worldPositionStays : {true, false}) {
    SCOPED_TRACE(worldPositionStays ? "world placement stays" : "local values stay");
    auto a = Chain(3);
    auto b = Chain(4);
    b[0]->set_localPosition({-20, 5, 1});
    b[0]->set_localEulerAngles({0, -60, 0});
    b[0]->set_localScale({2, 2, 2});  // uniform: a world placement can be kept exactly
    // The last node of its chain, so taking it away leaves a[1] with no children.
    Transform* moved = a[2];
    ExpectWorldMatchesWalk(moved);
    const Vector3 world = moved->position();
    const Quaternion worldRotation = moved->rotation();
    const Vector3 local = moved->localPosition();
    moved->SetParent(b[3], worldPositionStays);
    EXPECT_EQ(moved->parent(), b[3]);
    EXPECT_EQ(a[1]->childCount(), 0u);
    ExpectWorldMatchesWalk(moved);
    if (worldPositionStays) {
      ExpectNear(moved->position(), world, kEps);
      ExpectSameRotation(moved->rotation(), worldRotation);
    } else {
      // With false the local values are kept as they are, and the world placement follows from the
      // new parents.
      ExpectNear(moved->localPosition(), local, kEps);
    }
    // The new chain moves it; the old one no longer does.
    const Vector3 placed = moved->position();
    a[0]->set_localPosition({50, 50, 50});
    // Catches a node left registered under its old parent, or one still computing its position
    // from there.
    ExpectNear(moved->position(), placed, kEps);
    b[0]->set_localPosition({0, 0, 0});
    ExpectWorldMatchesWalk(moved);
    // Back to the root of the scene.
    moved->SetParent(nullptr, true);
    EXPECT_EQ(moved->parent(), nullptr);
    ExpectWorldMatchesWalk(moved);
  }
}

}  // namespace
