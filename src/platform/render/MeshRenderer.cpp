/*
 * Keeps drawable_ in step with the mesh name and hands the textures read from content to the
 * material once, in Awake.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/log/Log.h"
#include "platform/mesh/PrimitiveMesh.h"
#include "platform/object/GameObject.h"

namespace Engine {

void MeshRenderer::set_mesh(std::string name) {
  mesh_ = std::move(name);
  Check();
}

void MeshRenderer::Awake() {
  Check();
  // The textures are moved out, so the list is cleared behind them.
  for (auto& property : textures_) material_.SetTexture(property.name, std::move(property.texture));
  textures_.clear();
}

void MeshRenderer::Check() {
  drawable_ = PrimitiveMesh::Exists(mesh_);
  if (!drawable_)
    Log::Warning("MeshRenderer on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "': no mesh named '" +
                 mesh_ + "'; it draws nothing");
}

}  // namespace Engine
