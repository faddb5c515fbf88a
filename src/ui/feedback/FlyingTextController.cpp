/*
 * Turns queued texts into numbers: Update takes one text, instances the template, starts the
 * flight and then tells the derived class and the requester. Expiry comes back through
 * OnFlyingTextExpired, which forgets and destroys the number. _activeCounter follows a text from
 * queueing until it expires or is dropped.
 */
#include "ui/feedback/FlyingTextController.h"

#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

namespace Project::UI {

void FlyingTextController::ShowFlyingText(const std::string& text, OnPassingFlyingTextBehaviour onCreated) {
  // The two queues are pushed and popped together, so their fronts belong to the same request,
  // even when the callback is empty.
  _queueForString.push_back(text);
  _queueForFlyingTextCreationCallback.push_back(std::move(onCreated));
  ++_activeCounter;
}

void FlyingTextController::SetWorldCanvas(Engine::Transform* worldCanvas) { _worldCanvas = worldCanvas; }

void FlyingTextController::OnFlyingTextCreated(FlyingTextBehaviour*) {}

void FlyingTextController::Update() {
  if (_queueForString.empty()) return;
  // The wait counts down only while a text is queued, and the frame that uses it up spawns
  // nothing.
  if (_remainingIntervalOnSpawningFlyingText > 0) {
    _remainingIntervalOnSpawningFlyingText -= Engine::Time::deltaTime();
    return;
  }
  std::string text = std::move(_queueForString.front());
  _queueForString.pop_front();
  OnPassingFlyingTextBehaviour onCreated = std::move(_queueForFlyingTextCreationCallback.front());
  _queueForFlyingTextCreationCallback.pop_front();

  FlyingTextBehaviour* number = nullptr;
  if (const Engine::Template* original = _templateForText.get()) {
    Engine::GameObject* copy = Engine::Instantiate(original, transform()->position(), Engine::Quaternion::identity());
    if (copy) {
      // Placed before ShowFlyingText, which takes the current position as the start of the flight.
      // Without a canvas the number starts at the controller's own position.
      if (Engine::Transform* canvas = _worldCanvas.get()) {
        copy->transform()->SetParent(canvas, true);
        copy->transform()->set_localPosition({0, 0, 0});
      }
      number = copy->GetComponent<FlyingTextBehaviour>();
      if (!number) Engine::GameObject::Destroy(copy);
    }
  }
  if (!number) {
    // The text is dropped, not kept waiting: a broken template would otherwise hold the queue.
    if (!missingTemplateReported_)
      Engine::Log::Error(name() + " : FlyingTextController has no template carrying a FlyingTextBehaviour (_templateForText); the text '" + text + "' is not shown");
    missingTemplateReported_ = true;
    --_activeCounter;
    return;
  }
  // The controller may go before its numbers: then a number that expires removes itself.
  Engine::Ref<FlyingTextController> self(this);
  // Started before the creation callbacks, so a colour they set through OverrideIntialColor is not
  // overwritten.
  number->ShowFlyingText(text, [self](FlyingTextBehaviour* expired) {
    if (FlyingTextController* controller = self.get())
      controller->OnFlyingTextExpired(expired);
    else
      Engine::GameObject::Destroy(expired->gameObject());
  });
  _listOfFlyingTextBehaviour.emplace_back(number);
  OnFlyingTextCreated(number);
  if (onCreated) onCreated(number);
  // One frame is taken off in advance for the frame lost when the wait runs out: with 0.25 s and
  // frames of 0.1 s the wait goes 0.15, 0.05, -0.05, and the next number comes at 0.3 s, not 0.4
  // s.
  _remainingIntervalOnSpawningFlyingText = _intervalOnSpawningFlyingText - Engine::Time::deltaTime();
}

void FlyingTextController::OnFlyingTextExpired(FlyingTextBehaviour* flyingTextBehaviour) {
  std::erase_if(_listOfFlyingTextBehaviour, [flyingTextBehaviour](const Engine::Ref<FlyingTextBehaviour>& r) {
    return r.get() == flyingTextBehaviour;
  });
  Engine::GameObject::Destroy(flyingTextBehaviour->gameObject());
  --_activeCounter;
}

}  // namespace Project::UI
