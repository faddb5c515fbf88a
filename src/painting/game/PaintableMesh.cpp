/*
 * Gives index-checked access to the parts of a model and adds up their stencils. The texture
 * getters return null for a bad index, and the pixel getters build on them, turning null into an
 * empty optional, so callers need no range check of their own.
 */
#include "painting/game/PaintableMesh.h"

#include <string>

#include "platform/log/Log.h"

namespace Game::Painting {

void PaintableMesh::SetCutoutMeshActiveStatus(bool value, int index) {
  if (!IsValidIndex(index)) return;
  if (Engine::GameObject* cutout = _meshDatas[static_cast<std::size_t>(index)].CutoutMesh()) cutout->SetActive(value);
}

std::shared_ptr<Engine::Texture2D> PaintableMesh::GetOutlineTexture(int index) const {
  return IsValidIndex(index) ? _meshDatas[static_cast<std::size_t>(index)].OutlineTexture() : nullptr;
}

std::shared_ptr<Engine::Texture2D> PaintableMesh::GetStencilTexture(int index) const {
  return IsValidIndex(index) ? _meshDatas[static_cast<std::size_t>(index)].StencilTexture() : nullptr;
}

std::optional<std::vector<Engine::Color>> PaintableMesh::GetStencilTextureColor(int index) const {
  const auto stencil = GetStencilTexture(index);
  if (!stencil) return std::nullopt;
  return stencil->GetPixels();
}

// The sum starts from the stencil at index, which also sets the expected size; for index 2,
// stencils 0 and 1 are then added to stencil 2. If the stencil at index is missing there is no
// result, whereas a missing earlier one is just skipped.
std::optional<std::vector<Engine::Color>> PaintableMesh::GetCumalitiveStencilTextureColor(int index) const {
  auto sum = GetStencilTextureColor(index);
  if (!sum) return std::nullopt;
  for (int entry = 0; entry < index; ++entry) {
    const auto stencil = GetStencilTexture(entry);
    if (!stencil) continue;
    const std::vector<Engine::Color> pixels = stencil->GetPixels();
    // The addition below indexes both buffers with one counter, so unequal sizes would read or
    // write out of range.
    if (pixels.size() != sum->size()) {
      Engine::Log::Error("PaintableMesh on '" + gameObject()->name() + "': stencil " + std::to_string(entry) +
                         " is not the size of stencil " + std::to_string(index) + "; it is left out of the sum");
      continue;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) (*sum)[i] = (*sum)[i] + pixels[i];
  }
  return sum;
}

}  // namespace Game::Painting
