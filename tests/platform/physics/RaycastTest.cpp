/*
 * Checks what a ray reports about the collider it meets and which colliders it may meet at all.
 * The tests share a small quad with known texture coordinates, so triangle index, point and uv can
 * be worked out by hand. They also cover range, layer masks, triggers and direction, and pin down
 * when an edited mesh begins to count for the collider that uses it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/MathExpect.h"

namespace Engine::Testing {
namespace {

// A 4 x 4 quad in the xz plane at local height 0, two triangles, uv spanning 0..1.
Mesh Quad() {
  Mesh m;
  m.vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
  m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The corner order decides which side is the front: for triangle 0 the edges (4,0,4) x (4,0,0)
  // give (0,16,0), pointing up. Reversed, the downward rays in these tests would meet back faces
  // and miss.
  m.triangles = {0, 2, 1, 0, 3, 2};
  return m;
}

class RaycastTest : public PhysicsFixture {};

TEST_F(RaycastTest, MeshHitGivesTriangleIndexAndTextureCoordinate) {
  GameObject* ground = Make("ground", {10, 1, 0});
  ground->transform()->set_localScale({2, 1, 2});  // 8 x 8 in the world
  ground->AddComponent<MeshCollider>()->SetMesh(Quad());
  struct Case {
    float x, z;
    int triangle;
    Vector2 uv;
  };
  // Triangle 0 is (0,2,1): below the diagonal x = z (local); triangle 1 above it.
  const Case cases[] = {{10 + 2, -2, 0, {0.75f, 0.25f}}, {10 - 2, 2, 1, {0.25f, 0.75f}}, {10 + 3, 3.5f, 1, {0.875f, 0.9375f}},
                        {10 - 3.9f, -3.95f, 0, {0.0125f, 0.00625f}}};
  // The expected uv is (local + 2) / 4. In the first case world x = 12 is local (12 - 10) / 2 = 1,
  // so u = 0.75, and z = -2 is local -1, so v = 0.25.
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({c.x, 6, c.z}, {0, -1, 0}), hit)) << c.x << " " << c.z;
    EXPECT_EQ(hit.triangleIndex, c.triangle);
    EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    ExpectNear(hit.point, {c.x, 1, c.z});
    ExpectNear(hit.normal, {0, 1, 0});
    EXPECT_EQ(hit.collider, ground->GetComponent<MeshCollider>());
    EXPECT_EQ(hit.transform, ground->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
  }
  RaycastHit hit;
  // The surface at y = 1 is 5 below the origin, just out of reach.
  EXPECT_FALSE(Physics::Raycast(Ray({10, 6, 0}, {0, -1, 0}), hit, 4.9f)) << "beyond maxDistance";
  EXPECT_FALSE(Physics::Raycast(Ray({10, -6, 0}, {0, 1, 0}), hit)) << "back faces are not hit";
  EXPECT_FALSE(Physics::Raycast(Ray({10, 6, 0}, {0, 0, 0}), hit)) << "a zero direction hits nothing";
}

TEST_F(RaycastTest, RebuiltMeshAndMasksAndTriggers) {
  GameObject* ground = Make("ground", {0, 0, 0});
  auto* mesh = ground->AddComponent<MeshCollider>();
  mesh->SetMesh(Quad());
  GameObject* ball = Make("ball", {0, 2, 0});
  ball->set_layer(8);
  ball->AddComponent<SphereCollider>()->set_radius(0.5f);
  GameObject* zone = Make("zone", {0, 4, 0});
  zone->AddComponent<BoxCollider>()->set_isTrigger(true);

  const Ray down({0.2f, 10, -0.2f}, {0, -1, 0});  // off the quad's diagonal
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(down, hit));
  EXPECT_EQ(hit.transform, zone->transform()) << "queries hit triggers by default";
  EXPECT_EQ(hit.triangleIndex, -1);
  ASSERT_TRUE(Physics::Raycast(down, hit, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.transform, ball->transform());
  // The ray passes the ball's centre at a squared distance of 0.04 + 0.04 = 0.08, so it enters
  // sqrt(0.25 - 0.08) = 0.41 above the centre, 7.59 from its origin.
  EXPECT_NEAR(hit.distance, 10 - 2 - std::sqrt(0.25f - 0.08f), 1e-3f);
  // The mask has a bit for each layer to be hit; clearing bit 8 leaves out the ball.
  ASSERT_TRUE(Physics::Raycast(down, hit, 100, ~(1 << 8), QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.transform, ground->transform()) << "the ball's layer is masked out";
  EXPECT_EQ(Physics::RaycastAll(down).size(), 3u);

  // The edited mesh counts once rebuilt: one triangle left, the other half is open.
  mesh->sharedMesh().triangles = {0, 2, 1};
  mesh->RebuildMesh();
  // (-1, 1) lay in the removed triangle, while (1, -1) below lies in the one that was kept. Both
  // rays start at y = 1, under the ball and the zone.
  EXPECT_FALSE(Physics::Raycast(Ray({-1, 1, 1}, {0, -1, 0}), hit));
  EXPECT_TRUE(Physics::Raycast(Ray({1, 1, -1}, {0, -1, 0}), hit));

  LogCapture log;
  mesh->sharedMesh().triangles = {0, 2, 9};
  mesh->RebuildMesh();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MeshCollider on \"ground\": triangle index 2 names vertex 9 of 4"));
  // This same ray hit a moment ago: a failed rebuild leaves no shape, not the previous one.
  EXPECT_FALSE(Physics::Raycast(Ray({1, 1, -1}, {0, -1, 0}), hit));
}

TEST_F(RaycastTest, AMeshColliderKeepsItsShapeUntilGivenTheEditedMeshAgain) {
  GameObject* ground = Make("ground", {0, 0, 0});
  auto* collider = ground->AddComponent<MeshCollider>();
  Mesh mesh = Quad();
  collider->SetMesh(mesh);
  for (Vector3& v : mesh.vertices) v.y += 1;
  // Marking the mesh changed does not reach the collider either; only the second SetMesh does.
  mesh.MarkChanged();
  const Ray down({0.5f, 5, 1}, {0, -1, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(down, hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-4f) << "the collider holds its own copy";
  collider->SetMesh(mesh);
  ASSERT_TRUE(Physics::Raycast(down, hit));
  EXPECT_NEAR(hit.point.y, 1, 1e-4f);
  // Local (0.5, 1) is above the diagonal, hence triangle 1, with uv (2.5 / 4, 3 / 4).
  EXPECT_EQ(hit.triangleIndex, 1);
  EXPECT_NEAR(hit.textureCoord.x, 0.625f, 1e-4f);
  EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
}

}  // namespace
}  // namespace Engine::Testing
