#pragma once
// The 3D pass: for every enabled camera, lowest depth first and each after its own clear,
// the mesh renderers (one directional light and an ambient term, Lambert, on plain sRGB
// colours), the stick figures from their bones, and the particles as camera-facing, blended
// quads. Copies of one shape are drawn together in one instanced call, the bones' capsules
// and heads included; the particles of a camera take one call.
#include <memory>

#include "platform/render/gl/GlPass.h"

namespace Engine::Gl {

std::unique_ptr<GlPass> MakeScenePass();

}  // namespace Engine::Gl
