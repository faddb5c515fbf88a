// The 3D pass on the software renderer: lit meshes, stick figures from their bones, particles,
// cameras in depth order, batching, and a stickman on a floor against its reference image.
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/content/ContentDatabase.h"
#include "platform/animation/Animator.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/content/Template.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StickmanRenderer.h"
#include "support/SceneFrame.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

using ScenePass = Testing::SceneFrame;

// The shape's name serves as the object's name too. A name the renderer does not know brings a
// warning and draws nothing, yet the component is still returned.
MeshRenderer* MakeMesh(const char* shape, Vector3 position, Vector3 scale, Color color) {
  GameObject* go = GameObject::Create(shape);
  go->transform()->set_position(position);
  go->transform()->set_localScale(scale);
  auto* mesh = go->AddComponent<MeshRenderer>();
  mesh->set_mesh(shape);
  mesh->set_color(color);
  return mesh;
}

// The position is set after parenting and is an offset from the parent bone, so moving a parent
// carries its children along. Parents must therefore be made first.
GameObject* MakeBone(const char* name, GameObject* parent, Vector3 localPosition) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->set_localPosition(localPosition);
  return go;
}

TEST_F(ScenePass, TheFaceTowardsTheLightIsBrighterThanTheSideAway) {
  Camera* camera = MakeCamera({2.5f, 2.5f, -2.5f}, {0, 0, 0});
  MakeMesh("Cube", {0, 0, 0}, {1, 1, 1}, {0.8f, 0.8f, 0.8f, 1});
  Frame();
  // The three points are the centres of cube faces: a unit cube at the origin reaches 0.5 along
  // each axis, and a camera at +x, +y, -z sees exactly these faces.
  const Testing::Pixel top = Seen(*camera, {0, 0.5f, 0});
  const Testing::Pixel front = Seen(*camera, {0, 0, -0.5f});
  const Testing::Pixel side = Seen(*camera, {0.5f, 0, 0});
  EXPECT_GT(top.Brightness(), front.Brightness());
  EXPECT_GT(front.Brightness(), side.Brightness());
  EXPECT_GT(side.Brightness(), 0) << "the ambient light reaches the side away from the sun";
  EXPECT_EQ(At(2, 2).Brightness(), 0) << "the background stays clear";
  EXPECT_EQ(pass->drawCalls(), 1);
}

TEST_F(ScenePass, CopiesOfAShapeAreOneDrawCallAndNearerOnesHideFartherOnes) {
  Camera* camera = MakeCamera({0, 0, -6}, {0, 0, 0});
  // The spheres run from x = -2 to -2 + 0.2 * 19 = 1.8 at height 2, clear of the cubes in the
  // middle.
  for (int i = 0; i < 20; ++i) MakeMesh("Sphere", {-2.0f + 0.2f * static_cast<float>(i), 2, 0}, {0.2f, 0.2f, 0.2f}, {0, 1, 0, 1});
  MakeMesh("Cube", {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
  MakeMesh("Cube", {0, 0, -1}, {0.5f, 0.5f, 0.5f}, {0, 0, 1, 1});
  MakeMesh("Nonsense", {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "no mesh named 'Nonsense'"));
  Frame();
  // Two calls for 22 drawn objects, one for the spheres and one for both cubes: colour, place and
  // size do not split a batch, and the unknown mesh adds no call.
  EXPECT_EQ(pass->drawCalls(), 2);
  // The blue cube's front face is at -1 - 0.25 = -1.25, nearer to the camera at -6 than the red
  // one's at -0.5.
  const Testing::Pixel centre = Seen(*camera, {0, 0, -1.25f});
  EXPECT_GT(centre.b, centre.r) << "the nearer blue cube is in front, whatever the drawing order";
  // On its way to this point the line of sight passes the blue cube's front at 0.4 * 4.75 / 5.5 =
  // 0.35 from the axis, outside its half width of 0.25, so red shows.
  const Testing::Pixel beside = Seen(*camera, {0.4f, 0.4f, -0.5f});
  EXPECT_GT(beside.r, beside.b);
}

TEST_F(ScenePass, CamerasDrawLowestDepthFirstEachWithItsClear) {
  // Both cameras look from the same place, so the corner pixel, which the cube does not reach,
  // tells whose clear colour is left.
  Camera* back = MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
  Camera* front = MakeCamera({0, 0, -5}, {0, 0, 0}, {1, 0, 0, 1});
  back->set_depth(-1);
  front->set_depth(1);
  // Clearing depth alone keeps the colours already there while the nearer camera's objects are
  // tested afresh.
  front->set_clearFlags(CameraClearFlags::Depth);
  MakeMesh("Cube", {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
  Frame();
  EXPECT_EQ(At(2, 2).b, 255) << "the top camera keeps the image of the one below";
  // The one cube is drawn once for each camera.
  EXPECT_EQ(pass->drawCalls(), 2);
  front->set_clearFlags(CameraClearFlags::SolidColor);
  Frame();
  EXPECT_EQ(At(2, 2).r, 255);
  EXPECT_EQ(At(2, 2).b, 0);
  // A disabled camera neither clears nor draws: the blue is back and one call is left.
  front->set_enabled(false);
  Frame();
  EXPECT_EQ(At(2, 2).b, 255);
  EXPECT_EQ(pass->drawCalls(), 1);
}

TEST_F(ScenePass, AStickFiguresHeadIsWhereItsHeadBoneIsAndItsLimbsFollowTheBones) {
  Camera* camera = MakeCamera({0, 1, -4}, {0, 1, 0});
  GameObject* figure = GameObject::Create("Figure");
  auto* drawer = figure->AddComponent<StickmanRenderer>();
  drawer->set_color({1, 0.1f, 0.1f, 1});
  GameObject* hips = MakeBone("Hips", figure, {0, 0.9f, 0});
  // The inner call runs first and makes the neck, so the heights add up: 0.9 + 0.6 + 0.2 puts the
  // head at 1.7.
  GameObject* head = MakeBone("Head", MakeBone("Neck", hips, {0, 0.6f, 0}), {0, 0.2f, 0});
  GameObject* hand = MakeBone("Hand", hips, {0.8f, 0, 0});
  Frame();
  const Testing::Pixel atHead = Seen(*camera, head->transform()->position());
  EXPECT_GT(atHead.r, 100);
  EXPECT_LT(atHead.g, atHead.r / 2);
  // The head is a ball wider than a limb: a point beside its centre is still red.
  const Testing::Pixel besideHead = Seen(*camera, head->transform()->position() + Vector3{0.1f, 0, 0});
  EXPECT_GT(besideHead.r, 100);
  // With the point before, this holds the head's radius between about 0.1 and 0.3.
  EXPECT_EQ(Seen(*camera, head->transform()->position() + Vector3{0.3f, 0, 0}).Brightness(), 0);
  // Halfway between the hips at (0, 0.9, 0) and the hand at (0.8, 0.9, 0), where only the limb can
  // be.
  const Vector3 limbMiddle{0.4f, 0.9f, 0};
  EXPECT_GT(Seen(*camera, limbMiddle).r, 100);
  EXPECT_EQ(pass->drawCalls(), 2) << "one call for the limbs, one for the balls";

  // The hand now hangs at 0.9 - 0.8 = 0.1 straight under the hips, and the middle of the limb
  // moves to (0, 0.5, 0), the point checked below.
  hand->transform()->set_localPosition({0, -0.8f, 0});
  Frame();
  EXPECT_EQ(Seen(*camera, limbMiddle).Brightness(), 0) << "the limb left with its bone";
  EXPECT_GT(Seen(*camera, {0, 0.5f, 0}).r, 100);

  drawer->set_enabled(false);
  Frame();
  EXPECT_EQ(Seen(*camera, head->transform()->position()).Brightness(), 0);
  EXPECT_EQ(pass->drawCalls(), 0);
}

TEST_F(ScenePass, AFigureFollowsBonesThatItsRagdollBodiesMove) {
  Camera* camera = MakeCamera({0, 1, -5}, {0, 1, 0});
  GameObject* figure = GameObject::Create("Figure");
  figure->AddComponent<StickmanRenderer>()->set_color({0.1f, 1, 0.1f, 1});
  GameObject* hips = MakeBone("Hips", figure, {0, 1, 0});
  GameObject* head = MakeBone("Head", hips, {0, 0.8f, 0});
  head->AddComponent<SphereCollider>()->set_radius(0.13f);
  // The head alone gets a body, so physics moves this bone while the hips stay.
  head->AddComponent<Rigidbody>()->set_mass(2);
  const Vector3 start = head->transform()->position();
  Step(30);
  const Vector3 fallen = head->transform()->position();
  ASSERT_LT(fallen.y, start.y - 0.5f) << "the body fell and took the bone with it";
  // Nothing was called on the figure since the bodies moved: the frame has to take the bones as
  // they are now.
  Frame();
  EXPECT_GT(Seen(*camera, fallen).g, 100) << "the head is drawn where the body is";
  EXPECT_EQ(Seen(*camera, start).Brightness(), 0) << "and no longer where it was";
}

TEST_F(ScenePass, ParticlesAreBlendedCameraFacingDotsInOneCall) {
  Camera* camera = MakeCamera({0, 0, -4}, {0, 0, 0}, {0, 0, 0, 1});
  GameObject* go = GameObject::Create("Sparks");
  auto* sparks = go->AddComponent<ParticleSystem>();
  // Without playing and without speed, the one particle emitted below stays at the origin. Equal
  // start and end values make its look independent of its age.
  sparks->set_playOnAwake(false);
  sparks->set_startSpeed(0);
  sparks->set_startSize(1);
  sparks->set_endSize(1);
  sparks->set_startColor({1, 1, 0, 0.5f});
  sparks->set_endColor({1, 1, 0, 0.5f});
  sparks->Emit(1);
  Frame();
  const Testing::Pixel centre = Seen(*camera, {0, 0, 0});
  // An alpha of 0.5 gives 0.5 * 255 = 127.5 for red and green; the tolerance takes the rounding.
  EXPECT_NEAR(centre.r, 128, 2) << "half of yellow over black";
  EXPECT_NEAR(centre.g, 128, 2);
  // A dot of size 1 has a radius of 0.5. This point is about 0.69 from the centre, though a square
  // of that size would still cover it.
  EXPECT_EQ(Seen(*camera, {0.49f, 0.49f, 0}).Brightness(), 0) << "a round dot, not a square";
  EXPECT_EQ(pass->drawCalls(), 1);
  sparks->Emit(30);
  Frame();
  // 31 particles now, still a single call.
  EXPECT_EQ(pass->drawCalls(), 1);
}

TEST_F(ScenePass, AFilteredMeshIsDrawnAndDrawnAgainAfterEachChange) {
  Camera* camera = MakeCamera({0, 4, -4}, {0, 0, 0});
  GameObject* go = GameObject::Create("Sheet");
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
  // The sheet is cut along the diagonal from (-1, -1) to (1, 1) in x and z. The first triangle
  // holds the point (-0.5, 0.5) and the second (0.5, -0.5), so each check below sees one triangle.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();
  go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
  go->AddComponent<MeshRenderer>()->set_color({0, 0, 1, 1});
  MakeMesh("Cube", {0, 0.25f, 2}, {0.5f, 0.5f, 0.5f}, {1, 0, 0, 1});
  Frame();
  EXPECT_GT(Seen(*camera, {0.5f, 0, -0.5f}).b, 100) << "the filter's mesh, not the renderer's cube";
  EXPECT_GT(Seen(*camera, {-0.5f, 0, 0.5f}).b, 100);
  EXPECT_GT(Seen(*camera, {0, 0.5f, 2}).r, 100);
  // The sheet and the cube are different meshes and cannot share a call.
  EXPECT_EQ(pass->drawCalls(), 2);

  mesh->SetTriangles({0, 1, 2});
  Frame();
  EXPECT_EQ(Seen(*camera, {0.5f, 0, -0.5f}).Brightness(), 0) << "the dropped triangle is gone";
  EXPECT_GT(Seen(*camera, {-0.5f, 0, 0.5f}).b, 100);

  // Edited in place: drawn as it was until marked changed. The raised triangle's centre is
  // off the flat sheet from this camera.
  const Vector3 raisedCentre{-1.0f / 3, 1, 1.0f / 3};
  // Raising one of three corners by 3 lifts the triangle's centre by 3 / 3 = 1, the height of
  // raisedCentre.
  mesh->vertices[1].y = 3;
  Frame();
  EXPECT_EQ(Seen(*camera, raisedCentre).Brightness(), 0);
  mesh->MarkChanged();
  Frame();
  EXPECT_GT(Seen(*camera, raisedCentre).b, 100) << "the raised corner lifts the triangle";

  // The renderer falls back to its own cube at the origin, whose top is at 0.5. It then shares its
  // mesh with the red cube, so one call draws both.
  go->GetComponent<MeshFilter>()->set_sharedMesh(nullptr);
  mesh.reset();
  Frame();
  EXPECT_GT(Seen(*camera, {0, 0.5f, 0}).b, 100) << "without a mesh the renderer draws its own shape";
  EXPECT_EQ(pass->drawCalls(), 1);
}

// Compares the frame with the reference PNG; on a difference writes the frame and a difference
// image next to the test's binary and says where. CF_UPDATE_GOLDEN=1 writes the reference.
void ExpectGolden(const std::vector<std::uint8_t>& image, int width, int height, const std::string& name) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  const fs::path reference = fs::path(COMBOFORGE_GOLDEN_DIR) / (name + ".png");
  // Only the value 1 rewrites the reference. The function then goes on, reading back the file it
  // has just written and comparing the frame with it.
  if (const char* update = std::getenv("CF_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    ASSERT_TRUE(stbi_write_png(reference.c_str(), width, height, 4, image.data(), static_cast<int>(row)));
  }
  int w = 0, h = 0, n = 0;
  // The last argument asks for four channels whatever the file holds, so both images step by four
  // bytes a pixel; n receives the file's own count.
  unsigned char* expected = stbi_load(reference.c_str(), &w, &h, &n, 4);
  ASSERT_NE(expected, nullptr) << "no reference image " << reference << " (CF_UPDATE_GOLDEN=1 writes it)";
  // The pixels are copied and the loaded buffer freed before the size checks, because a failing
  // ASSERT returns at once and would leak it.
  std::vector<std::uint8_t> want(expected, expected + static_cast<std::size_t>(w * h * 4));
  stbi_image_free(expected);
  ASSERT_EQ(w, width);
  ASSERT_EQ(h, height);
  std::vector<std::uint8_t> diff(image.size(), 0);
  int differing = 0;
  for (std::size_t i = 0; i < image.size(); i += 4) {
    bool same = true;
    // Red, green and blue must match exactly; alpha is not compared.
    for (int c = 0; c < 3; ++c) same = same && image[i + c] == want[i + c];
    if (!same) ++differing;
    // Red marks a difference, while green and blue show the reference at a quarter of its
    // strength, so that 200 becomes 50 and the marks can be placed in the picture.
    diff[i] = same ? 0 : 255;
    diff[i + 1] = static_cast<std::uint8_t>(want[i + 1] / 4);
    diff[i + 2] = static_cast<std::uint8_t>(want[i + 2] / 4);
    diff[i + 3] = 255;
  }
  if (differing > 0) {
    const fs::path actual = fs::current_path() / (name + ".actual.png");
    const fs::path difference = fs::current_path() / (name + ".diff.png");
    stbi_write_png(actual.c_str(), width, height, 4, image.data(), static_cast<int>(row));
    stbi_write_png(difference.c_str(), width, height, 4, diff.data(), static_cast<int>(row));
    ADD_FAILURE() << differing << " pixels differ from " << reference << "; this frame is " << actual
                  << ", the differing pixels are red in " << difference;
  }
}

TEST_F(ScenePass, TheStickmanIsAFigureOfAboutOnePointEightMetresPosedByItsIdleAndRunClips) {
  GameObject* figure = Instantiate(Resources::Load<Template>("Stickman"));
  ASSERT_NE(figure, nullptr);
  Transform* head = figure->transform()->Find("Hips/Spine/Chest/Neck/Head");
  Transform* foot = figure->transform()->Find("Hips/UpperLegL/LowerLegL/FootL");
  Transform* hand = figure->transform()->Find("Hips/Spine/Chest/UpperArmL/LowerArmL/HandL");
  ASSERT_TRUE(head && foot && hand);
  std::vector<StickmanRenderer::Part> parts;
  figure->GetComponent<StickmanRenderer>()->CollectParts(parts);
  // 17 balls and 16 limbs make 33 parts.
  EXPECT_EQ(parts.size(), 2 * 17 - 1u) << "17 bones: a ball each and a limb to each but the hips";
  const float headRadius = figure->GetComponent<StickmanRenderer>()->headRadius();
  // The head's position is the centre of its ball, so the radius is added to get the figure's full
  // height.
  EXPECT_NEAR(head->position().y + headRadius, 1.8f, 0.03f);
  // The clip has to run before the feet and fists are in its pose.
  Step(30);
  EXPECT_NEAR(foot->position().y, 0.07f, 0.03f) << "standing on the floor";
  EXPECT_GT(hand->position().y, 1.2f) << "idle: the fists up in guard";
  auto* animator = figure->GetComponent<Animator>();
  ASSERT_EQ(animator->GetCurrentStateName(), "Idle");
  // Kept before the trigger, so the swing is measured from the idle pose.
  const Vector3 idleFoot = foot->position();
  animator->SetTrigger("RUN");
  Step(9);
  EXPECT_EQ(animator->GetCurrentStateName(), "Run");
  EXPECT_GT((foot->position() - idleFoot).magnitude(), 0.1f) << "running: the legs swing";
  // A bone that is named by a clip and missing from the figure would have left a warning.
  EXPECT_TRUE(capture->Texts(LogLevel::Warning).empty()) << "every bone the clips name is there";
}

TEST_F(ScenePass, AStickmanStandsOnAFloorAsTheReferenceImageShows) {
  MakeCamera({0.8f, 1.7f, -3.6f}, {0, 1.0f, 0}, {0.19f, 0.30f, 0.47f, 1});
  MakeMesh("Plane", {0, 0, 0}, {1, 1, 1}, {0.45f, 0.5f, 0.42f, 1});
  // Half of the cube's height is 0.25, so it rests on the floor.
  MakeMesh("Cube", {-1.2f, 0.25f, 1.5f}, {0.5f, 0.5f, 0.5f}, {0.7f, 0.45f, 0.25f, 1});
  auto* stickman = Resources::Load<Template>("Stickman");
  ASSERT_NE(stickman, nullptr);
  GameObject* figure = Instantiate(stickman, {0, 0, 0}, Quaternion::Euler(0, 150, 0));
  ASSERT_NE(figure, nullptr);
  figure->GetComponent<StickmanRenderer>()->set_color({0.9f, 0.25f, 0.2f, 1});
  // The idle clip moves the figure, so the image fits the reference only after this same number of
  // steps.
  Step(30);
  Frame();
  EXPECT_EQ(pass->drawCalls(), 4) << "the plane, the cube, the limbs, the balls";
  ExpectGolden(TopDown(), kWidth, kHeight, "StickmanOnFloor");
}

}  // namespace
