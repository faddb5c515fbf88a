#pragma once
// The paintable parts of a model (component): per part a cut-out mesh, an outline texture
// and a stencil texture; all stencils of one paintable mesh have the same size. Stores and
// returns them; what they are used for is the game's. An index outside 0 .. count - 1 gets
// nothing back and changes nothing.
#include <memory>
#include <optional>
#include <vector>

#include "painting/game/MeshData.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Game::Painting {

class PaintableMesh : public Engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_meshDatas", &PaintableMesh::_meshDatas);
  }

  const std::vector<MeshData>& MeshDataReference() const { return _meshDatas; }
  void SetMeshDatas(std::vector<MeshData> meshDatas) { _meshDatas = std::move(meshDatas); }

  bool IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(_meshDatas.size()); }
  void SetCutoutMeshActiveStatus(bool value, int index);
  std::shared_ptr<Engine::Texture2D> GetOutlineTexture(int index) const;
  std::shared_ptr<Engine::Texture2D> GetStencilTexture(int index) const;
  std::optional<std::vector<Engine::Color>> GetStencilTextureColor(int index) const;
  // Element by element, the sum of the stencils of entries 0 to index.
  std::optional<std::vector<Engine::Color>> GetCumalitiveStencilTextureColor(int index) const;

 private:
  std::vector<MeshData> _meshDatas;
};

}  // namespace Game::Painting
