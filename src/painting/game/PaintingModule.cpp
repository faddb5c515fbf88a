/*
 * Registers five painting component types under string names equal to their class names. The
 * string and the type in each call stand side by side with no check between them, so a new
 * component needs its own matching line here.
 */
#include "painting/game/PaintingModule.h"

#include "painting/game/PaintShooter.h"
#include "painting/game/PaintableMesh.h"
#include "painting/game/PaintingController.h"
#include "painting/game/PaintingControllerListener.h"
#include "painting/game/PaintingDemo.h"
#include "platform/content/TypeRegistry.h"

namespace Game::Painting {

void RegisterModule() {
  using Engine::TypeRegistry;
  TypeRegistry::RegisterComponent<PaintingController>("PaintingController");
  TypeRegistry::RegisterComponent<PaintingControllerListener>("PaintingControllerListener");
  TypeRegistry::RegisterComponent<PaintShooter>("PaintShooter");
  TypeRegistry::RegisterComponent<PaintableMesh>("PaintableMesh");
  TypeRegistry::RegisterComponent<PaintingDemo>("PaintingDemo");
}

}  // namespace Game::Painting
