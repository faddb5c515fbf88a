#pragma once
// The scene pass's shader programs: their sources (the lit meshes: per-instance model,
// colour and normal matrices, one directional light and an ambient term on sRGB colours;
// the particles: round, blended dots) and their building. Used by the pass, and by whatever
// must draw exactly as it does.
#include <cstdint>

namespace Engine::Gl {

struct GlSceneProgram {
  static constexpr const char* kLitVertex = R"(#version 330 core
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
  static constexpr const char* kLitFragment = R"(#version 330 core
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

  static constexpr const char* kParticleVertex = R"(#version 330 core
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
  static constexpr const char* kParticleFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
  float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
  if (edge <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

  // Compiles and links a program with the current context; 0, with the reason logged (naming
  // `label`), when the driver refuses it.
  static std::uint32_t Build(const char* vertex, const char* fragment, const char* label);
};

}  // namespace Engine::Gl
