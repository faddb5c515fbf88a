// One 540 x 960 frame of the 3D pass on the software renderer (offscreen), a floor, a few
// props and N stick figures of 17 bones, against a bare GL loop that draws the same
// instances with the same programs and meshes from buffers built once. The difference is the
// pass's own work per frame: walking the scenes, posing capsules between the bones, building
// and streaming the instance data. Prints the ratio for 4 figures (goal: at most 1.5) and 16,
// and the pass's median frame.
#include "RatioReporter.h"

// Two benchmarks build the same scene with BuildScene, each in its own GL and engine context, and
// differ in what they repeat per frame. BM_ScenePass hands the world to the pass every time.
// BM_BareGl collects and uploads the instances once, so its loop only sets state and draws. Both
// end each frame in Finish, which puts the rendering itself inside the measured time. main then
// looks the two results up by name and size and prints their ratio.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchContext.h"
#include "platform/camera/Camera.h"
#include "platform/mesh/PrimitiveMesh.h"
#include "platform/object/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StickmanRenderer.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlInstancedMesh.h"
#include "platform/render/gl/GlScenePass.h"
#include "platform/render/gl/GlSceneProgram.h"
#include "platform/render/gl/SceneBatch.h"
#include "support/SoftwareGl.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Shared by the offscreen context, the pass and the bare loop's viewport, so both sides fill the
// same number of pixels.
constexpr int kWidth = 540, kHeight = 960;

struct Bone {
  const char* name;
  int parent;  // index, -1: the figure's root
  Vector3 local;
};
// Parents must come before their children, because BuildScene looks a parent up among the bones it
// has already made. Offsets add up along the chain: the head sits at 0.94 + 0.12 + 0.25 + 0.2 +
// 0.17 = 1.68 above the root, a foot at 0.94 - 0.03 - 0.43 - 0.43 = 0.05.
constexpr Bone kBones[] = {
    {"Hips", -1, {0, 0.94f, 0}},       {"Spine", 0, {0, 0.12f, 0}},        {"Chest", 1, {0, 0.25f, 0}},
    {"Neck", 2, {0, 0.2f, 0}},         {"Head", 3, {0, 0.17f, 0}},         {"UpperArmL", 2, {-0.18f, 0.15f, 0}},
    {"LowerArmL", 5, {0, -0.28f, 0}},  {"HandL", 6, {0, -0.26f, 0}},       {"UpperArmR", 2, {0.18f, 0.15f, 0}},
    {"LowerArmR", 8, {0, -0.28f, 0}},  {"HandR", 9, {0, -0.26f, 0}},       {"UpperLegL", 0, {-0.1f, -0.03f, 0}},
    {"LowerLegL", 11, {0, -0.43f, 0}}, {"FootL", 12, {0, -0.43f, 0}},      {"UpperLegR", 0, {0.1f, -0.03f, 0}},
    {"LowerLegR", 14, {0, -0.43f, 0}}, {"FootR", 15, {0, -0.43f, 0}},
};

// The shape string doubles as the object's name and the mesh it shows. The object stays a root,
// which BM_BareGl relies on to find it.
void MakeMesh(const char* shape, Vector3 position, Vector3 scale) {
  GameObject* go = GameObject::Create(shape);
  go->transform()->set_position(position);
  go->transform()->set_localScale(scale);
  auto* mesh = go->AddComponent<Engine::MeshRenderer>();
  mesh->set_mesh(shape);
  mesh->set_color({0.5f, 0.5f, 0.45f, 1});
}

// The camera, the floor and props, and `figures` stick figures in rows in front of it.
void BuildScene(int figures) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->set_tag(Engine::Camera::kMainCameraTag);
  eye->transform()->set_position({0, 2, -5});
  eye->transform()->set_rotation(Engine::Quaternion::Euler(16, 0, 0));
  eye->AddComponent<Engine::Camera>();
  MakeMesh("Plane", {0, 0, 0}, {4, 1, 4});
  MakeMesh("Cube", {-2.5f, 0.5f, 4}, {1, 1, 1});
  MakeMesh("Cylinder", {2.5f, 1, 4}, {0.6f, 1, 0.6f});
  MakeMesh("Sphere", {0, 0.5f, 7}, {1, 1, 1});
  for (int f = 0; f < figures; ++f) {
    GameObject* root = GameObject::Create("Figure");
    // Four figures to a row, rows one unit apart in depth: figure 5 lands at x = -1.5 + 1 = -0.5,
    // z = 1.
    root->transform()->set_position({-1.5f + static_cast<float>(f % 4), 0, static_cast<float>(f / 4)});
    root->AddComponent<Engine::StickmanRenderer>();
    std::vector<GameObject*> made;
    for (const Bone& b : kBones) {
      GameObject* bone = GameObject::Create(b.name);
      // Bones are appended in table order, so made[i] is the bone of kBones[i]; a parent of -1
      // hangs the bone on the figure's root.
      bone->transform()->SetParent(b.parent < 0 ? root->transform() : made[static_cast<std::size_t>(b.parent)]->transform(), false);
      bone->transform()->set_localPosition(b.local);
      made.push_back(bone);
    }
  }
}

// Reading a pixel back into client memory cannot complete until the drawing before it has, so the
// frame's rendering is not left queued past the end of the iteration.
void Finish() {
  std::array<unsigned char, 4> px{};
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  benchmark::DoNotOptimize(px.data());
}

// The software renderer has to be pinned before the context is created. The context can come back
// null, so callers test it before any GL call.
struct Gl {
  Gl() {
    Engine::Testing::PinSoftwareGl();
    context = Engine::Gl::GlContext::Offscreen(kWidth, kHeight);
  }
  std::unique_ptr<Engine::Gl::GlContext> context;
};

void BM_ScenePass(benchmark::State& state) {
  // Declared first so that it is destroyed last: the pass goes while its GL context still exists.
  Gl gl;
  if (!gl.context) return state.SkipWithError("no GL context");
  Bench::BenchContext engine;
  BuildScene(static_cast<int>(state.range(0)));
  auto pass = Engine::Gl::MakeScenePass();
  if (!pass->Init({})) return state.SkipWithError("the scene pass cannot draw");
  for (auto _ : state) {
    pass->Draw(engine.world(), kWidth, kHeight);
    Finish();
  }
  state.counters["drawCalls"] = pass->drawCalls();
}

void BM_BareGl(benchmark::State& state) {
  Gl gl;
  if (!gl.context) return state.SkipWithError("no GL context");
  Bench::BenchContext engine;
  BuildScene(static_cast<int>(state.range(0)));
  // The camera BuildScene made; the scene has no other.
  Engine::Camera* camera = Engine::Camera::main();
  using Engine::Gl::SceneBatch;
  SceneBatch batch;
  // Looking at the roots alone is enough here: BuildScene puts mesh and figure renderers on root
  // objects, and the bones below them carry none.
  for (GameObject* root : engine.world().activeScene()->GetRootGameObjects()) {
    if (auto* m = root->GetComponent<Engine::MeshRenderer>()) batch.AddMesh(*m);
    if (auto* f = root->GetComponent<Engine::StickmanRenderer>()) batch.AddFigure(*f);
  }
  std::vector<std::unique_ptr<Engine::Gl::GlInstancedMesh>> meshes;
  // One mesh per shape, holding the instances the batch gathered for it. Uploading here keeps that
  // cost out of the timed loop, which only calls DrawUploaded.
  for (int i = 0; i < SceneBatch::kShapeCount; ++i) {
    Engine::Mesh mesh;
    Engine::PrimitiveMesh::Make(SceneBatch::ShapeName(i), mesh);
    meshes.push_back(std::make_unique<Engine::Gl::GlInstancedMesh>(mesh));
    meshes.back()->Upload(batch.instances(i));
  }
  using Engine::Gl::GlSceneProgram;
  const GLuint program = GlSceneProgram::Build(GlSceneProgram::kLitVertex, GlSceneProgram::kLitFragment, "lit mesh");
  // Worked out once, which holds only because nothing moves the camera during the run.
  const Engine::Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
  for (auto _ : state) {
    // State and uniforms are set again on each iteration, so the baseline carries the setup of a
    // whole frame and not just its draw calls.
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.19f, 0.30f, 0.47f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glUseProgram(program);
    // GL_FALSE means no transposing, so the matrix has to be stored column by column.
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform3f(glGetUniformLocation(program, "uToLight"), -0.3f, 0.8f, -0.52f);
    glUniform3f(glGetUniformLocation(program, "uLight"), 1.0f, 0.96f, 0.9f);
    glUniform3f(glGetUniformLocation(program, "uAmbient"), 0.32f, 0.34f, 0.4f);
    for (auto& mesh : meshes) mesh->DrawUploaded();
    Finish();
  }
  // Needs the context current, so it comes before gl leaves scope; the meshes are destroyed after
  // this, but still ahead of gl.
  glDeleteProgram(program);
}

constexpr int kSizes[] = {4, 16};

// Both sides get the same argument, which becomes part of the benchmark's name, such as
// BM_BareGl/16. main rebuilds these names, so a rename has to be made in both places.
void Register() {
  for (int n : kSizes) {
    benchmark::RegisterBenchmark("BM_ScenePass", BM_ScenePass)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BareGl", BM_BareGl)->Arg(n)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  return Bench::RunAndReport(argc, argv, [](const Bench::RatioReporter& r) {
    for (int n : kSizes) {
      const std::string arg = "/" + std::to_string(n);
      r.PrintRatio("scene pass / bare GL loop (540x960, floor, props, " + std::to_string(n) + " stick figures)",
                   "BM_ScenePass" + arg, "BM_BareGl" + arg, n == 4 ? 1.5 : 0.0);
      // A benchmark left out by a command-line filter or skipped may have no entry, hence the
      // lookup before printing. The value is printed as milliseconds without conversion, matching
      // the unit set in Register.
      if (auto it = r.times.find("BM_ScenePass" + arg); it != r.times.end())
        std::printf("median scene pass frame (%d stick figures) = %.2f ms\n", n, it->second);
    }
  });
}
