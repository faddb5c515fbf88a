#pragma once
// Mirrors a painting controller's texture onto a second renderer: while enabled it listens
// to the controller's OnPassingPaintedTexture and puts each texture it hears into its own
// renderer's material under `_shaderTextureProperty`.
#include <string>

#include "platform/event/Event.h"
#include "platform/object/Component.h"
#include "platform/render/MeshRenderer.h"

namespace Game::Painting {

class PaintingController;

class PaintingControllerListener : public Engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_paintingController", &PaintingControllerListener::_paintingController);
    d.Field("_shaderTextureProperty", &PaintingControllerListener::_shaderTextureProperty);
    d.Field("_meshRenderer", &PaintingControllerListener::_meshRenderer);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Ref<PaintingController> _paintingController;
  std::string _shaderTextureProperty = Engine::MeshRenderer::kBaseMap;
  Engine::Ref<Engine::MeshRenderer> _meshRenderer;
  // The controller listened to and the subscription's token, while enabled.
  Engine::Ref<PaintingController> _listened;
  Engine::EventToken _token = 0;
};

}  // namespace Game::Painting
