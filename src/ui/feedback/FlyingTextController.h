#pragma once
// Spawns floating numbers from its template, one at a time: texts asked for wait in order,
// at most one number is made per frame and at least _intervalOnSpawningFlyingText lies
// between two. Each number starts at the world canvas's origin and is destroyed when its
// lifetime ends. Lives on a stickman (or any object that shows numbers); derived per game.
#include <deque>
#include <string>
#include <vector>

#include "flow/GameBehaviour.h"
#include "ui/feedback/FlyingTextBehaviour.h"

namespace Engine {
class Template;
class Transform;
}  // namespace Engine

namespace Project::UI {

class FlyingTextController : public Game::Scripts::GameBehaviour {
 public:
  // Queues the text; onCreated (may be empty) is called with its number once made.
  void ShowFlyingText(const std::string& text, OnPassingFlyingTextBehaviour onCreated = {});
  void SetWorldCanvas(Engine::Transform* worldCanvas);

  // Texts waiting plus numbers alive.
  int ActiveCounter() const { return _activeCounter; }
  const std::vector<Engine::Ref<FlyingTextBehaviour>>& ListOfFlyingTextBehaviour() const {
    return _listOfFlyingTextBehaviour;
  }

  Engine::Ref<Engine::Transform> _worldCanvas;
  Engine::Ref<Engine::Template> _templateForText;
  float _intervalOnSpawningFlyingText = 0.25f;

  template <class D>
  static void Describe(D& d) {
    d.Field("_worldCanvas", &FlyingTextController::_worldCanvas);
    d.Field("_templateForText", &FlyingTextController::_templateForText);
    d.Field("_intervalOnSpawningFlyingText", &FlyingTextController::_intervalOnSpawningFlyingText);
  }

 protected:
  FlyingTextController() = default;
  void Update() override;
  // Called for each number made, before its creation callback.
  virtual void OnFlyingTextCreated(FlyingTextBehaviour* flyingTextBehaviour);

 private:
  void OnFlyingTextExpired(FlyingTextBehaviour* flyingTextBehaviour);

  std::vector<Engine::Ref<FlyingTextBehaviour>> _listOfFlyingTextBehaviour;
  std::deque<std::string> _queueForString;
  std::deque<OnPassingFlyingTextBehaviour> _queueForFlyingTextCreationCallback;
  int _activeCounter = 0;
  float _remainingIntervalOnSpawningFlyingText = 0;
  bool missingTemplateReported_ = false;
};

}  // namespace Project::UI
