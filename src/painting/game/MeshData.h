#pragma once
// One paintable part of a model: its cut-out mesh's scene object, its outline texture and
// its stencil texture (readable). A value record, read from content as
// {"_cutoutMesh": {"object": ...}, "_outlineTexture": "Name", "_stencilTexture": "Name"}.
#include <memory>

#include "platform/object/GameObject.h"
#include "platform/object/Object.h"
#include "platform/texture/Texture2D.h"
#include "platform/texture/TextureContent.h"

namespace Game::Painting {

struct MeshData {
  Engine::Ref<Engine::GameObject> _cutoutMesh;
  std::shared_ptr<Engine::Texture2D> _outlineTexture;
  std::shared_ptr<Engine::Texture2D> _stencilTexture;

  Engine::GameObject* CutoutMesh() const { return _cutoutMesh.get(); }
  const std::shared_ptr<Engine::Texture2D>& OutlineTexture() const { return _outlineTexture; }
  const std::shared_ptr<Engine::Texture2D>& StencilTexture() const { return _stencilTexture; }

  template <class D>
  static void Describe(D& d) {
    d.Field("_cutoutMesh", &MeshData::_cutoutMesh);
    d.Field("_outlineTexture", &MeshData::_outlineTexture);
    d.Field("_stencilTexture", &MeshData::_stencilTexture);
  }
};

}  // namespace Game::Painting
