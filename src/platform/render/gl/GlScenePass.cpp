#include "platform/render/gl/GlScenePass.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/log/Log.h"
#include "platform/mesh/PrimitiveMesh.h"
#include "platform/object/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StickmanRenderer.h"
#include "platform/render/gl/GlInstancedMesh.h"

namespace Engine::Gl {

namespace {

constexpr const char* kShapes[] = {"Cube", "Plane", "Sphere", "Cylinder", "Capsule"};
constexpr int kShapeCount = 5;
constexpr int kSphere = 2, kCylinder = 3;

constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
layout(location = 7) in mat3 iNormal;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
  vNormal = iNormal * aNormal;
  vColor = iColor;
}
)";

// Colours are given in sRGB: lit in linear light, written back as sRGB.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uLight;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float lambert = max(dot(n, uToLight), 0.0);
  vec3 linear = pow(vColor.rgb, vec3(2.2)) * (uAmbient + uLight * lambert);
  fragColor = vec4(pow(clamp(linear, 0.0, 1.0), vec3(1.0 / 2.2)), vColor.a);
}
)";

constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vCorner;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  vColor = aColor;
  vCorner = aCorner;
}
)";

// Round, soft-edged dots rather than squares.
constexpr const char* kParticleFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
  float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
  if (edge <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

GLuint Compile(GLenum kind, const char* source, std::string& why) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    why = log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* vertex, const char* fragment, const char* label) {
  std::string why;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, why);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, why) : 0;
  GLuint program = 0;
  if (vs && fs) {
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      std::array<char, 1024> log{};
      glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
      why = log.data();
      glDeleteProgram(program);
      program = 0;
    }
  }
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  if (!program) Log::Error(std::string("Scene pass: the ") + label + " shader does not build: " + why);
  return program;
}

void PushInstance(std::vector<float>& out, const Matrix4x4& model, Color color) {
  out.insert(out.end(), model.m, model.m + 16);
  out.insert(out.end(), {color.r, color.g, color.b, color.a});
  // The cofactors of the upper 3x3 turn normals the way the surface turns (the inverse
  // transpose up to a scale, which the shader's normalize takes out), for any scale.
  auto a = [&](int r, int c) { return model(r, c); };
  float cof[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  const float det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
  const float sign = det < 0 ? -1.0f : 1.0f;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out.push_back(sign * cof[r][c]);
}

// A model matrix from three axes (the unit shape's x, y, z scaled and turned) and a centre.
Matrix4x4 FromAxes(Vector3 x, Vector3 y, Vector3 z, Vector3 centre) {
  Matrix4x4 m;
  const Vector3 cols[4] = {x, y, z, centre};
  for (int c = 0; c < 4; ++c) {
    m.m[c * 4 + 0] = cols[c].x;
    m.m[c * 4 + 1] = cols[c].y;
    m.m[c * 4 + 2] = cols[c].z;
    m.m[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
  }
  return m;
}

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

class GlScenePass final : public GlPass {
 public:
  ~GlScenePass() override {
    meshes_.clear();
    if (litProgram_) glDeleteProgram(litProgram_);
    if (particleProgram_) glDeleteProgram(particleProgram_);
    if (particleBuffer_) glDeleteBuffers(1, &particleBuffer_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  }

  bool Init(const std::filesystem::path&) override {
    litProgram_ = Link(kLitVertex, kLitFragment, "lit mesh");
    particleProgram_ = Link(kParticleVertex, kParticleFragment, "particle");
    if (!litProgram_ || !particleProgram_) return false;
    for (const char* name : kShapes) {
      Mesh mesh;
      PrimitiveMesh::Make(name, mesh);
      meshes_.push_back(std::make_unique<GlInstancedMesh>(mesh));
    }
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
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
    return glGetError() == GL_NO_ERROR;
  }

  void Draw(const World& world, int width, int height) override {
    drawCalls_ = 0;
    Collect(world);
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras())
      if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    glViewport(0, 0, width, height);
    for (Camera* camera : cameras) DrawCamera(*camera);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
  }

  int drawCalls() const override { return drawCalls_; }

 private:
  void Collect(const World& world) {
    for (auto& shape : instances_) shape.clear();
    particles_.clear();
    for (const auto& scene : world.scenes())
      for (GameObject* root : scene->GetRootGameObjects()) CollectFrom(*root);
    if (const Scene* persistent = world.persistentScene())
      for (GameObject* root : persistent->GetRootGameObjects()) CollectFrom(*root);
  }

  void CollectFrom(const GameObject& object) {
    if (!object.activeSelf()) return;
    for (const auto& component : object.components()) {
      Component* c = component.get();
      if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
        if (mesh->isActiveAndEnabled() && mesh->drawable()) AddMesh(*mesh);
      } else if (auto* figure = dynamic_cast<StickmanRenderer*>(c)) {
        if (figure->isActiveAndEnabled()) AddFigure(*figure);
      } else if (auto* system = dynamic_cast<ParticleSystem*>(c)) {
        if (system->isActiveAndEnabled())
          for (const auto& p : system->particles()) particles_.push_back(&p);
      }
    }
    for (const auto& child : object.children()) CollectFrom(*child);
  }

  void AddMesh(const MeshRenderer& mesh) {
    for (int i = 0; i < kShapeCount; ++i)
      if (mesh.mesh() == kShapes[i]) PushInstance(instances_[i], mesh.transform()->localToWorldMatrix(), mesh.color());
  }

  void AddFigure(const StickmanRenderer& figure) {
    parts_.clear();
    figure.CollectParts(parts_);
    const Color color = figure.color();
    for (const auto& part : parts_) {
      const float d = 2 * part.radius;
      const Vector3 along = part.to - part.from;
      const float length = along.magnitude();
      if (length < 1e-5f) {
        PushInstance(instances_[kSphere], FromAxes({d, 0, 0}, {0, d, 0}, {0, 0, d}, part.from), color);
        continue;
      }
      // The unit cylinder is 2 high: half the bone's length along it, the ends capped by the
      // joints' balls.
      const Vector3 y = along * (1.0f / length);
      const Vector3 helper = std::fabs(y.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
      const Vector3 x = Cross(helper, y).normalized();
      const Vector3 z = Cross(x, y);
      PushInstance(instances_[kCylinder], FromAxes(x * d, y * (length / 2), z * d, (part.from + part.to) * 0.5f), color);
    }
  }

  void DrawCamera(const Camera& camera) {
    const CameraClearFlags flags = camera.clearFlags();
    glDepthMask(GL_TRUE);
    if (flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor) {
      const Color bg = camera.backgroundColor();
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (flags == CameraClearFlags::Depth) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 viewProjection = camera.projectionMatrix() * view;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(litProgram_);
    glUniformMatrix4fv(viewProjectionLit_, 1, GL_FALSE, viewProjection.m);
    glUniform3f(toLight_, kToLight.x, kToLight.y, kToLight.z);
    glUniform3f(light_, 1.0f, 0.96f, 0.9f);
    glUniform3f(ambient_, 0.32f, 0.34f, 0.4f);
    for (int i = 0; i < kShapeCount; ++i)
      if (meshes_[static_cast<std::size_t>(i)]->Draw(instances_[i])) ++drawCalls_;

    if (!particles_.empty()) DrawParticles(view, viewProjection);
  }

  void DrawParticles(const Matrix4x4& view, const Matrix4x4& viewProjection) {
    const Vector3 right{view(0, 0), view(0, 1), view(0, 2)};
    const Vector3 up{view(1, 0), view(1, 1), view(1, 2)};
    const Vector3 back{view(2, 0), view(2, 1), view(2, 2)};
    // Farthest first, so that blending over nearer ones reads right.
    std::sort(particles_.begin(), particles_.end(), [&](const ParticleSystem::Particle* a, const ParticleSystem::Particle* b) {
      return Vector3::Dot(a->position, back) > Vector3::Dot(b->position, back);
    });
    quads_.clear();
    static constexpr float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const auto* p : particles_) {
      const float half = p->size * 0.5f;
      for (const auto& c : kCorners) {
        const Vector3 at = p->position + right * (c[0] * half) + up * (c[1] * half);
        quads_.insert(quads_.end(), {at.x, at.y, at.z, p->color.r, p->color.g, p->color.b, p->color.a, c[0], c[1]});
      }
    }
    glUseProgram(particleProgram_);
    glUniformMatrix4fv(viewProjectionParticle_, 1, GL_FALSE, viewProjection.m);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(float)), quads_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads_.size() / 9));
    ++drawCalls_;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // Towards the sun: high, from the front left of a camera looking along +z.
  static constexpr Vector3 kToLight{-0.3f, 0.8f, -0.52f};

  GLuint litProgram_ = 0, particleProgram_ = 0;
  GLint viewProjectionLit_ = -1, toLight_ = -1, light_ = -1, ambient_ = -1, viewProjectionParticle_ = -1;
  GLuint particleVao_ = 0, particleBuffer_ = 0;
  std::vector<std::unique_ptr<GlInstancedMesh>> meshes_;
  std::array<std::vector<float>, kShapeCount> instances_;
  std::vector<StickmanRenderer::Part> parts_;
  std::vector<const ParticleSystem::Particle*> particles_;
  std::vector<float> quads_;
  int drawCalls_ = 0;
};

}  // namespace

std::unique_ptr<GlPass> MakeScenePass() { return std::make_unique<GlScenePass>(); }

}  // namespace Engine::Gl
