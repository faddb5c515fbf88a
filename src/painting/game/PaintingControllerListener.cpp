/*
 * Subscribes to the controller on enable and unsubscribes on disable.
 */
#include "painting/game/PaintingControllerListener.h"

#include "painting/game/PaintingController.h"

namespace Game::Painting {

void PaintingControllerListener::OnEnable() {
  if (!_paintingController) return;
  // Remembered separately, so OnDisable removes the token from the controller that issued it even
  // if _paintingController has changed since.
  _listened = _paintingController;
  _token = _listened->OnPassingPaintedTexture.Add([this](const std::shared_ptr<Engine::Texture2D>& texture) {
    if (_meshRenderer) _meshRenderer->material().SetTexture(_shaderTextureProperty, texture);
  });
}

void PaintingControllerListener::OnDisable() {
  if (_listened) _listened->OnPassingPaintedTexture.Remove(_token);
  _listened = nullptr;
  _token = 0;
}

}  // namespace Game::Painting
