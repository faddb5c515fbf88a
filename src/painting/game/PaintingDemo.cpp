/*
 * Drives a painting scene that fires a list of shots in turn, with a pause after each, and saves
 * or loads the picture from two buttons. Start prepares the controller and begins the first pause;
 * Update counts it down and calls NextShot, and the shot's completion callback starts the next
 * pause. The flag _waiting separates the two phases, so the countdown stands still while a shot
 * runs.
 */
#include "painting/game/PaintingDemo.h"

#include <cstdio>

#include "painting/toolset/PaintingUtility.h"
#include "painting/toolset/TextureLoadSaveUtility.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace Game::Painting {

using com::brenhal::toolset::texture_painting::PaintingUtility;
using com::brenhal::toolset::texture_painting::TextureLoadSaveUtility;

void PaintingDemo::Awake() {
  // The displayed mesh is built from the collider's, so what is seen matches what rays hit.
  if (_meshFilter && _meshCollider)
    _meshFilter->set_sharedMesh(std::make_shared<Engine::Mesh>(_meshCollider->sharedMesh()));
}

void PaintingDemo::OnEnable() {
  if (_saveButton) _saveToken = _saveButton->onClick.Add([this] { SavePicture(); });
  if (_loadButton) _loadToken = _loadButton->onClick.Add([this] { LoadPicture(); });
}

void PaintingDemo::OnDisable() {
  if (_saveButton) _saveButton->onClick.Remove(_saveToken);
  if (_loadButton) _loadButton->onClick.Remove(_loadToken);
}

void PaintingDemo::Start() {
  PaintingController* controller = _paintingController.get();
  if (!controller) {
    Engine::Log::Error("PaintingDemo on '" + gameObject()->name() + "': no painting controller; nothing is painted");
    return;
  }
  // Skipped when painting is already allowed, because Initialize would rebuild the buffers and
  // drop pending pixels.
  if (!controller->IsAllowedToPaint()) controller->Initialize();
  if (PaintableMesh* mesh = _paintableMesh.get()) {
    // Passed after Initialize, which may load a default stencil that would otherwise replace this
    // one.
    if (const auto stencil = mesh->GetStencilTexture(0))
      controller->PassStencilColorBuffer(stencil->GetPixels(), stencil->width());
    if (Engine::MeshRenderer* renderer = controller->MeshRendererReference())
      renderer->material().SetTexture(Engine::MeshRenderer::kOutlines[0], mesh->GetOutlineTexture(0));
  }
  _untilNextShot = _pauseBetweenShots;
  _waiting = true;
}

void PaintingDemo::Update() {
  if (!_waiting || !_paintShooter || _shots.empty()) return;
  _untilNextShot -= Engine::Time::deltaTime();
  if (_untilNextShot <= 0) NextShot();
}

void PaintingDemo::NextShot() {
  // The shots repeat: with 3 shots, the fifth call has _shotsFired at 4 and takes entry 1.
  const std::size_t k = static_cast<std::size_t>(_shotsFired) % _shots.size();
  const Engine::Vector2 uv = _shots[k];
  // The colour follows k, not the running count, so a given shot has the same colour in every
  // round. With 2 colours, entry 2 takes colour 0.
  if (!_shotColors.empty()) _paintShooter->ChangeColor(_shotColors[k % _shotColors.size()], 0.4f);
  _waiting = false;
  ++_shotsFired;
  char line[96];
  std::snprintf(line, sizeof line, "Painting: paint shot %d from (%.2f, %.2f)", _shotsFired, uv.x, uv.y);
  Engine::Log::Info(line);
  _paintShooter->Shoot(uv, false, false, [this] {
    // The pause is measured from the end of the shot, not from its start.
    _untilNextShot = _pauseBetweenShots;
    _waiting = true;
  });
}

void PaintingDemo::SavePicture() {
  // The texture does not exist until the controller has been initialized.
  if (!_paintingController || !_paintingController->PaintableTexture()) return;
  if (TextureLoadSaveUtility::SaveTexture(_paintingController->PaintableTexture().get(), _saveName))
    Engine::Log::Info("Painting: saved " + _saveName + ".jpg (save number " +
                      std::to_string(TextureLoadSaveUtility::GetNumberOfTexture() - 1) + ")");
}

void PaintingDemo::LoadPicture() {
  if (!_paintingController) return;
  const auto picture = PaintingUtility::LoadTexture(_saveName);
  // The success line is logged only if the file was read and the controller accepted its size.
  if (picture && _paintingController->LoadPicture(*picture)) Engine::Log::Info("Painting: loaded " + _saveName + ".jpg");
}

}  // namespace Game::Painting
