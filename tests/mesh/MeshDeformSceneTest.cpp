// The MeshDeform demo scene as content: every generator finds the filter, renderer and
// collider the scene gives it (none added twice), and the shapes are the ones the scene asks
// for: a 33 x 21 grid, a 41 x 41 finger grid, the quad, and discs of 8, 14 and 72 triangles.
#include <gtest/gtest.h>

#include "mesh/CirculerMeshGeneration.h"
#include "mesh/MeshModule.h"
#include "mesh/PlaneGeneration.h"
#include "mesh/PlaneMeshGeneration.h"
#include "mesh/QuadGenerator.h"
#include "platform/object/GameObject.h"
#include "support/RuntimeFixture.h"

namespace MeshTest {
namespace {

using Engine::GameObject;

class MeshDeformScene : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    Project::Mesh::RegisterModule();
    StartRuntime(COMBOFORGE_ASSETS_DIR, 0, "MeshDeform");
    ASSERT_TRUE(runtime->Boot());
    Step();
  }
  static void ExpectOneOfEach(const char* name) {
    const GameObject* go = GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    EXPECT_EQ(go->GetComponents<Engine::MeshFilter>().size(), 1u) << name;
    EXPECT_EQ(go->GetComponents<Engine::MeshRenderer>().size(), 1u) << name;
    EXPECT_EQ(go->GetComponents<Engine::MeshCollider>().size(), 1u) << name;
  }
};

TEST_F(MeshDeformScene, TheGeneratorsUseTheScenesComponentsAndBuildTheirShapes) {
  for (const char* name : {"FingerGrid", "FillGrid", "Quad", "Disc1", "Disc2", "Disc3"}) ExpectOneOfEach(name);
  auto* fill = GameObject::Find("FillGrid")->GetComponent<Project::Mesh::PlaneMeshGeneration>();
  EXPECT_EQ(fill->NumberOfVertecies(), 33 * 21);
  EXPECT_EQ(fill->NumberOfTriangles(), 6 * 32 * 20);
  EXPECT_EQ(fill->meshCollider()->sharedMesh().triangles.size(), 6u * 32 * 20) << "the collider has the grid";
  auto* finger = GameObject::Find("FingerGrid")->GetComponent<Project::Mesh::PlaneGeneration>();
  EXPECT_EQ(finger->vertecies().size(), 41u * 41);
  EXPECT_EQ(GameObject::Find("FingerGrid")->GetComponent<Engine::MeshFilter>()->sharedMesh(), finger->mesh());
  EXPECT_EQ(GameObject::Find("Quad")->GetComponent<Project::Mesh::QuadGenerator>()->NumberOfTriangles(), 6);
  const int discs[] = {8, 14, 72};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Disc" + std::to_string(i + 1);
    auto* disc = GameObject::Find(name)->GetComponent<Project::Mesh::CirculerMeshGeneration>();
    EXPECT_EQ(disc->NumberOfTriangles(), 3 * discs[i]) << name;
  }
  EXPECT_TRUE(capture->Texts(Engine::LogLevel::Warning).empty());
  EXPECT_TRUE(capture->Texts(Engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace MeshTest
