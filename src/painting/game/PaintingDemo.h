#pragma once
// The Painting demo scene's glue (component): starts the painting controller on the
// paintable mesh's first part (its stencil limits the paint, its outline is drawn over the
// painted texture), keeps the paint shooter firing its scripted shots one after another, and
// answers the scene's SAVE and LOAD buttons: the painted texture is saved as
// `_saveName` + ".jpg" in the data folder and loaded back from there. Logs one line per shot,
// save and load. The stickman's mesh is kept once, on its collider; the demo hands a copy to
// the mesh filter that draws it.
#include <string>
#include <vector>

#include "painting/game/PaintShooter.h"
#include "painting/game/PaintableMesh.h"
#include "painting/game/PaintingController.h"
#include "platform/event/Event.h"
#include "platform/math/Vector.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/object/Component.h"
#include "platform/physics/MeshCollider.h"
#include "platform/ui/Button.h"

namespace Game::Painting {

class PaintingDemo : public Engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_paintingController", &PaintingDemo::_paintingController);
    d.Field("_paintableMesh", &PaintingDemo::_paintableMesh);
    d.Field("_paintShooter", &PaintingDemo::_paintShooter);
    d.Field("_meshFilter", &PaintingDemo::_meshFilter);
    d.Field("_meshCollider", &PaintingDemo::_meshCollider);
    d.Field("_saveButton", &PaintingDemo::_saveButton);
    d.Field("_loadButton", &PaintingDemo::_loadButton);
    d.Field("_saveName", &PaintingDemo::_saveName);
    d.Field("_shots", &PaintingDemo::_shots);
    d.Field("_shotColors", &PaintingDemo::_shotColors);
    d.Field("_pauseBetweenShots", &PaintingDemo::_pauseBetweenShots);
    d.Method("SavePicture", &PaintingDemo::SavePicture);
    d.Method("LoadPicture", &PaintingDemo::LoadPicture);
  }

  void SavePicture();
  void LoadPicture();
  int shotsFired() const { return _shotsFired; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void NextShot();

  Engine::Ref<PaintingController> _paintingController;
  Engine::Ref<PaintableMesh> _paintableMesh;
  Engine::Ref<PaintShooter> _paintShooter;
  Engine::Ref<Engine::MeshFilter> _meshFilter;
  Engine::Ref<Engine::MeshCollider> _meshCollider;
  Engine::Ref<Engine::UI::Button> _saveButton;
  Engine::Ref<Engine::UI::Button> _loadButton;
  std::string _saveName = "Painting";
  std::vector<Engine::Vector2> _shots;
  std::vector<Engine::Color> _shotColors;
  float _pauseBetweenShots = 1.0f;

  int _shotsFired = 0;
  float _untilNextShot = 0;
  bool _waiting = false;
  Engine::EventToken _saveToken = 0, _loadToken = 0;
};

}  // namespace Game::Painting
