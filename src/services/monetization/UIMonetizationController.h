#pragma once
// One timed boost won by watching a rewarded video: while its routine runs it slides an
// offer panel in now and then (only when a demo rewarded ad is ready), and once the ad has
// been watched to the end it counts the boost down second by second on a purchased panel.
// Whether the boost is active and the seconds left are kept in the preference store under
// "TRACKER_FOR_ACTIVE_<trackerName>_MONETIZATION" and "TRACKER_FOR_REMAINING_TIME_<trackerName>",
// so a boost survives restarts; time only runs down while the routine runs. Main thread only.
#include <string>

#include "platform/animation/Animator.h"
#include "platform/content/CallList.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/routine/Routine.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Button.h"

namespace com::brenhal::gameplay::service {

class UIMonetizationController : public Engine::Behaviour {
 public:
  std::string trackerName;
  int durationForMonetization = 1;  // 1 to 300 s
  int randomDelayOnOffer = 5;       // 5 to 60 s
  Engine::Ref<Engine::Animator> panelAnimatorReference;
  Engine::Ref<Engine::GameObject> panelForOffer;
  Engine::Ref<Engine::GameObject> panelForPurchased;
  Engine::Ref<Engine::TextLabel> remainingTimeText;
  Engine::Ref<Engine::UI::Button> adButton;
  Engine::CallList<> OnMonetizationStart;
  Engine::CallList<> OnMonetizationEnd;

  void StartMonetizationController();
  void StopMonetizationController();
  bool IsMonetizationActive() const;
  bool IsMonetizationControllerRunning() const { return m_IsMonetizationControllerRunning; }

  // "mm:ss" for r seconds: 59 → "00:59", 125 → "02:05", 300 → "05:00".
  static std::string RemainingTimeText(int seconds);
  std::string ActiveKey() const;
  std::string RemainingTimeKey() const;

  template <class D>
  static void Describe(D& d) {
    d.Field("trackerName", &UIMonetizationController::trackerName);
    d.Field("durationForMonetization", &UIMonetizationController::durationForMonetization);
    d.Field("randomDelayOnOffer", &UIMonetizationController::randomDelayOnOffer);
    d.Field("panelAnimatorReference", &UIMonetizationController::panelAnimatorReference);
    d.Field("panelForOffer", &UIMonetizationController::panelForOffer);
    d.Field("panelForPurchased", &UIMonetizationController::panelForPurchased);
    d.Field("remainingTimeText", &UIMonetizationController::remainingTimeText);
    d.Field("adButton", &UIMonetizationController::adButton);
    d.Field("OnMonetizationStart", &UIMonetizationController::OnMonetizationStart);
    d.Field("OnMonetizationEnd", &UIMonetizationController::OnMonetizationEnd);
    d.Method("StartMonetizationController", &UIMonetizationController::StartMonetizationController);
    d.Method("StopMonetizationController", &UIMonetizationController::StopMonetizationController);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnAdButtonPressed();
  void OnRewarded();
  void DeductRemainingTime();
  Engine::Routine MonetizationRoutine();
  void Trigger(const char* name);
  static void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown);
  static bool IsShown(const Engine::Ref<Engine::GameObject>& object);

  bool m_IsMonetizationControllerRunning = false;
  Engine::EventToken m_AdButtonToken{};
  Engine::RoutineHandle m_Routine;
};

}  // namespace com::brenhal::gameplay::service
