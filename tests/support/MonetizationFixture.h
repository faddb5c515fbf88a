/*
 * Builds a small object tree around a monetization timer and gives tests a few handles on it.
 * MakeTimer wires the whole tree while its root is inactive and then activates it; PanelState and
 * PressOffer afterwards work through the references stored in the returned timer. The fixture
 * keeps no pointer to the timer, so a test holds on to the one it gets.
 */
#pragma once
// The ads fixture plus monetization timers built as content builds them: a panel root with
// the panel animator, an offer panel with its watch button, a purchased panel with the
// remaining-time text; fields set before the timer wakes.
#include <string>

#include "platform/animation/Animator.h"
#include "platform/object/Transform.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Image.h"
#include "services/monetization/UIMonetizationController.h"
#include "support/AdsFixture.h"

namespace AdsTest {

using com::brenhal::gameplay::service::UIMonetizationController;

class MonetizationFixture : public AdsFixture {
 protected:
  UIMonetizationController* MakeTimer(const std::string& tracker, int duration, int delay = 5) {
    Engine::GameObject* root = Engine::GameObject::Create("Monetization" + tracker);
    // Must come before any AddComponent on the root, so that the timer doesn't wake with its
    // references still unset.
    root->SetActive(false);
    auto* animator = root->AddComponent<Engine::Animator>();
    animator->_controller = "MonetizationPanel";
    Engine::GameObject* offer = Child(root, "Offer");
    offer->AddComponent<Engine::UI::Image>();
    auto* button = offer->AddComponent<Engine::UI::Button>();
    offer->SetActive(false);
    Engine::GameObject* purchased = Child(root, "Purchased");
    auto* text = Child(purchased, "RemainingTime")->AddComponent<Engine::TextLabel>();
    purchased->SetActive(false);
    auto* timer = root->AddComponent<UIMonetizationController>();
    timer->trackerName = tracker;
    timer->durationForMonetization = duration;
    timer->randomDelayOnOffer = delay;
    timer->panelAnimatorReference = animator;
    timer->panelForOffer = offer;
    timer->panelForPurchased = purchased;
    timer->remainingTimeText = text;
    timer->adButton = button;
    // Only the root is switched on; both panels keep their own inactive flag until something else
    // activates them.
    root->SetActive(true);
    return timer;
  }
  static std::string PanelState(UIMonetizationController* timer) {
    return timer->panelAnimatorReference->GetCurrentStateName();
  }
  // Invokes the click handlers directly, without pointer input, so nothing here checks that the
  // offer panel is showing.
  static void PressOffer(UIMonetizationController* timer) { timer->adButton->onClick.Invoke(); }

 private:
  static Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
};

}  // namespace AdsTest
