/*
 * Draws the 3D scene for each enabled camera: lit meshes first, then blended particles. Prepare
 * walks the world once, sorts what it finds into shared shapes, textured meshes, meshes from a
 * MeshFilter and particles, uploads them and takes a View of each camera. Submit works only from
 * those views and buffers, which is why it can be repeated without the world. Init has to succeed
 * before either, since it makes the programs, the shape meshes and the particle buffer.
 */
#include "platform/render/gl/GlScenePass.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/PrimitiveMesh.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StickmanRenderer.h"
#include "platform/render/gl/GlInstancedMesh.h"
#include "platform/render/gl/GlSceneProgram.h"
#include "platform/render/gl/GlTexturedMeshes.h"
#include "platform/render/gl/SceneBatch.h"

namespace Engine::Gl {

namespace {

constexpr int kShapeCount = SceneBatch::kShapeCount;

class GlScenePass final : public GlPass {
 public:
  // Needs the context current. The meshes' own destructors delete their buffers; the zero checks
  // cover an Init that stopped half way.
  ~GlScenePass() override {
    meshes_.clear();
    filtered_.clear();
    if (litProgram_) glDeleteProgram(litProgram_);
    if (particleProgram_) glDeleteProgram(particleProgram_);
    if (particleBuffer_) glDeleteBuffers(1, &particleBuffer_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  }

  bool Init(const std::filesystem::path&) override {
    litProgram_ = GlSceneProgram::Build(GlSceneProgram::kLitVertex, GlSceneProgram::kLitFragment, "lit mesh");
    particleProgram_ = GlSceneProgram::Build(GlSceneProgram::kParticleVertex, GlSceneProgram::kParticleFragment, "particle");
    if (!litProgram_ || !particleProgram_) return false;
    // Without its shader the textured meshes are drawn plain; the rest of the pass goes on.
    texturedReady_ = textured_.Init();
    // meshes_ follows the shape numbering of SceneBatch, so that index i in Prepare pairs
    // batch_.instances(i) with the right buffers.
    for (int i = 0; i < kShapeCount; ++i) {
      Mesh mesh;
      PrimitiveMesh::Make(SceneBatch::ShapeName(i), mesh);
      meshes_.push_back(std::make_unique<GlInstancedMesh>(mesh));
    }
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    // Per vertex: position at 0, colour at 3, quad corner at 7, nine floats in all, the same order
    // AddParticles writes.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
    glBindVertexArray(0);
    viewProjectionLit_ = glGetUniformLocation(litProgram_, "uViewProjection");
    toLight_ = glGetUniformLocation(litProgram_, "uToLight");
    light_ = glGetUniformLocation(litProgram_, "uLight");
    ambient_ = glGetUniformLocation(litProgram_, "uAmbient");
    viewProjectionParticle_ = glGetUniformLocation(particleProgram_, "uViewProjection");
    // The GL error flag stays set until it is read, so this one check covers the buffer set-up
    // above.
    return glGetError() == GL_NO_ERROR;
  }

  // The instances go up once for all cameras; the particles' quads face each camera, so each
  // camera has its own stretch of the particle buffer.
  void Prepare(const World& world, int, int) override {
    Collect(world);
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras())
      if (c->isActiveAndEnabled()) cameras.push_back(c);
    // Stable, so cameras of equal depth keep the order in which allCameras lists them.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    // Also for shapes without instances: the empty upload sets their count to zero, and Submit
    // skips them.
    for (int i = 0; i < kShapeCount; ++i) meshes_[static_cast<std::size_t>(i)]->Upload(batch_.instances(i));
    UploadFiltered();
    views_.clear();
    quads_.clear();
    for (Camera* camera : cameras) {
      View v;
      v.clearFlags = camera->clearFlags();
      v.background = camera->backgroundColor();
      const Matrix4x4 view = camera->worldToCameraMatrix();
      v.viewProjection = camera->projectionMatrix() * view;
      // Counted in vertices, as glDrawArrays wants. With 10 particles a camera adds 10 × 6
      // vertices, or 540 floats, so the second camera starts at 540 / 9 = 60.
      v.firstParticleVertex = static_cast<int>(quads_.size() / kParticleFloats);
      if (!particles_.empty()) AddParticles(view);
      v.particleVertices = static_cast<int>(quads_.size() / kParticleFloats) - v.firstParticleVertex;
      views_.push_back(v);
    }
    if (!quads_.empty()) {
      glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(float)), quads_.data(), GL_STREAM_DRAW);
      glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
  }

  void Submit(int width, int height) override {
    drawCalls_ = 0;
    glViewport(0, 0, width, height);
    for (const View& v : views_) DrawCamera(v);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
  }

  int drawCalls() const override { return drawCalls_; }

 private:
  void Collect(const World& world) {
    batch_.Clear();
    textured_.Clear();
    // The entries themselves stay, so that their GL buffers survive from frame to frame; one still
    // without instances after the walk is dropped in UploadFiltered.
    for (Filtered& f : filtered_) f.instances.clear();
    particles_.clear();
    for (const auto& scene : world.scenes())
      for (GameObject* root : scene->GetRootGameObjects()) CollectFrom(*root);
    if (const Scene* persistent = world.persistentScene())
      for (GameObject* root : persistent->GetRootGameObjects()) CollectFrom(*root);
    textured_.Finish();
  }

  void CollectFrom(const GameObject& object) {
    // An inactive object hides its whole subtree, while a disabled component below is skipped
    // alone.
    if (!object.activeSelf()) return;
    for (const auto& component : object.components()) {
      Component* c = component.get();
      if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
        if (!mesh->isActiveAndEnabled()) continue;
        const MeshFilter* filter = object.GetComponent<MeshFilter>();
        const bool filtered = filter && filter->sharedMesh();
        // Textured drawing comes first, then a MeshFilter's mesh, then the named shape. A filter
        // without a mesh falls back to the shape, and a renderer with neither draws nothing.
        if (texturedReady_ && GlTexturedMeshes::Takes(*mesh) && (filtered || mesh->drawable()))
          textured_.Add(*mesh, filtered ? filter->sharedMesh() : nullptr);
        else if (filtered) AddFiltered(filter->sharedMesh(), *mesh);
        else if (mesh->drawable()) batch_.AddMesh(*mesh);
      } else if (auto* figure = dynamic_cast<StickmanRenderer*>(c)) {
        if (figure->isActiveAndEnabled()) batch_.AddFigure(*figure);
      } else if (auto* system = dynamic_cast<ParticleSystem*>(c)) {
        // Pointers into the systems' particles, used only until Prepare ends; Submit draws from
        // the uploaded quads.
        if (system->isActiveAndEnabled())
          for (const auto& p : system->particles()) particles_.push_back(&p);
      }
    }
    for (const auto& child : object.children()) CollectFrom(*child);
  }

  // A mesh handed over by a MeshFilter, in buffers of its own, uploaded again whenever its
  // revision moved; dropped on the first frame no renderer draws it.
  struct Filtered {
    std::weak_ptr<Mesh> mesh;
    std::uint64_t revision = 0;
    std::unique_ptr<GlInstancedMesh> gl;
    std::vector<float> instances;
  };

  void AddFiltered(const std::shared_ptr<Mesh>& mesh, const MeshRenderer& renderer) {
    // Equal when neither orders before the other, which compares owners rather than addresses: a
    // new mesh at a freed one's address is not taken for the old, and no lock is needed.
    auto same = [&](const Filtered& f) { return !f.mesh.owner_before(mesh) && !mesh.owner_before(f.mesh); };
    auto it = std::find_if(filtered_.begin(), filtered_.end(), same);
    if (it == filtered_.end()) {
      filtered_.push_back({mesh, mesh->revision(), std::make_unique<GlInstancedMesh>(*mesh), {}});
      it = filtered_.end() - 1;
    }
    SceneBatch::AppendInstance(it->instances, renderer.transform()->localToWorldMatrix(), renderer.color());
  }

  void UploadFiltered() {
    // Collect emptied each list first, so an empty one means no renderer used the mesh this frame.
    // Expired meshes go too, which lets the lock below succeed.
    std::erase_if(filtered_, [](const Filtered& f) { return f.instances.empty() || f.mesh.expired(); });
    for (Filtered& f : filtered_) {
      const std::shared_ptr<Mesh> mesh = f.mesh.lock();
      // An entry added this frame already has the current revision and is not uploaded twice.
      if (mesh->revision() != f.revision) {
        f.gl->Replace(*mesh);
        f.revision = mesh->revision();
      }
      f.gl->Upload(f.instances);
    }
  }

  // What Submit needs of a camera, taken in Prepare.
  struct View {
    CameraClearFlags clearFlags;
    Color background;
    Matrix4x4 viewProjection;
    int firstParticleVertex = 0, particleVertices = 0;
  };
  static constexpr int kParticleFloats = 9;

  void DrawCamera(const View& v) {
    const CameraClearFlags flags = v.clearFlags;
    // glClear leaves depth untouched while the depth mask is off, so it is switched on before the
    // clears.
    glDepthMask(GL_TRUE);
    // Skybox is drawn as the plain background colour. Depth alone keeps the picture of the cameras
    // before, and other flags clear nothing.
    if (flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor) {
      const Color bg = v.background;
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (flags == CameraClearFlags::Depth) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Matrix4x4& viewProjection = v.viewProjection;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Bound before the uniforms, which go to the program in use, and for DrawUploaded, which binds
    // only a vertex array.
    glUseProgram(litProgram_);
    glUniformMatrix4fv(viewProjectionLit_, 1, GL_FALSE, viewProjection.m);
    // Passed as it is; its length is about one, as 0.09 + 0.64 + 0.2704 = 1.0004.
    glUniform3f(toLight_, kToLight.x, kToLight.y, kToLight.z);
    glUniform3f(light_, kLight.x, kLight.y, kLight.z);
    glUniform3f(ambient_, kAmbient.x, kAmbient.y, kAmbient.z);
    for (int i = 0; i < kShapeCount; ++i)
      if (meshes_[static_cast<std::size_t>(i)]->DrawUploaded()) ++drawCalls_;
    for (Filtered& f : filtered_)
      if (f.gl->DrawUploaded()) ++drawCalls_;
    drawCalls_ += textured_.Draw(viewProjection, kToLight, kLight, kAmbient);

    if (v.particleVertices > 0) DrawParticles(v);
  }

  void AddParticles(const Matrix4x4& view) {
    // The rows of a view matrix hold the camera's axes in world space, so quads spread along right
    // and up face the camera.
    const Vector3 right{view(0, 0), view(0, 1), view(0, 2)};
    const Vector3 up{view(1, 0), view(1, 1), view(1, 2)};
    const Vector3 back{view(2, 0), view(2, 1), view(2, 2)};
    // Farthest first, so that blending over nearer ones reads right.
    std::sort(particles_.begin(), particles_.end(), [&](const ParticleSystem::Particle* a, const ParticleSystem::Particle* b) {
      return Vector3::Dot(a->position, back) > Vector3::Dot(b->position, back);
    });
    static constexpr float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const auto* p : particles_) {
      // The corners run from -1 to 1, hence half the size: a particle of size 3 reaches 1.5 to
      // each side and is 3 across.
      const float half = p->size * 0.5f;
      for (const auto& c : kCorners) {
        const Vector3 at = p->position + right * (c[0] * half) + up * (c[1] * half);
        quads_.insert(quads_.end(), {at.x, at.y, at.z, p->color.r, p->color.g, p->color.b, p->color.a, c[0], c[1]});
      }
    }
  }

  void DrawParticles(const View& v) {
    glUseProgram(particleProgram_);
    glUniformMatrix4fv(viewProjectionParticle_, 1, GL_FALSE, v.viewProjection.m);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so meshes hide particles behind them, but not written, so particles
    // do not cut into one another.
    glDepthMask(GL_FALSE);
    glBindVertexArray(particleVao_);
    glDrawArrays(GL_TRIANGLES, v.firstParticleVertex, v.particleVertices);
    ++drawCalls_;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // Towards the sun: high, from the front left of a camera looking along +z.
  static constexpr Vector3 kToLight{-0.3f, 0.8f, -0.52f};
  static constexpr Vector3 kLight{1.0f, 0.96f, 0.9f};
  static constexpr Vector3 kAmbient{0.32f, 0.34f, 0.4f};

  GLuint litProgram_ = 0, particleProgram_ = 0;
  // GL ignores writes to location -1, so a uniform the shader does not have is passed over
  // quietly.
  GLint viewProjectionLit_ = -1, toLight_ = -1, light_ = -1, ambient_ = -1, viewProjectionParticle_ = -1;
  GLuint particleVao_ = 0, particleBuffer_ = 0;
  std::vector<std::unique_ptr<GlInstancedMesh>> meshes_;
  std::vector<Filtered> filtered_;
  SceneBatch batch_;
  GlTexturedMeshes textured_;
  bool texturedReady_ = false;
  std::vector<const ParticleSystem::Particle*> particles_;
  std::vector<float> quads_;
  std::vector<View> views_;
  int drawCalls_ = 0;
};

}  // namespace

std::unique_ptr<GlPass> MakeScenePass() { return std::make_unique<GlScenePass>(); }

}  // namespace Engine::Gl
