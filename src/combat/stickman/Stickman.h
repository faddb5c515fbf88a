#pragma once
// The life cycle of an enemy stickman: inert until Resurrect (the player starts running at
// it); from then on it follows its health, and when that reaches zero it plays its death
// effect, tells its owner, waits _delayOnDisposingBody seconds, shrinks its body root to
// nothing in 0.2 s and removes its whole object from the scene. Subclasses fill in the four
// hooks.
#include <functional>
#include <vector>

#include "combat/stat/HealthStatComponent.h"
#include "flow/GameBehaviour.h"
#include "platform/event/Event.h"
#include "platform/object/Transform.h"
#include "platform/particles/ParticleSystem.h"

namespace Project::NavMesh {
class NavMeshMovementComponent;
}

namespace Game::Scripts {

class Stickman : public GameBehaviour {
 public:
  using OnDiedAction = std::function<void(Stickman*)>;

  Engine::Ref<Project::NavMesh::NavMeshMovementComponent> _navMeshMovementReference;
  Engine::Ref<Project::Stat::HealthStatComponent> _healthStatComponent;
  float _delayOnDisposingBody = 1;
  Engine::Ref<Engine::Transform> _bindHipReference;
  // Particles & FX
  Engine::Ref<Engine::ParticleSystem> _particleOnHealed;
  Engine::Ref<Engine::ParticleSystem> _particleOnDied;
  OnDiedAction OnDiedActionCallback;

  template <class D>
  static void Describe(D& d) {
    d.Field("_healthStatComponent", &Stickman::_healthStatComponent);
    d.Field("_delayOnDisposingBody", &Stickman::_delayOnDisposingBody);
    d.Field("_bindHipReference", &Stickman::_bindHipReference);
    d.Field("_particleOnHealed", &Stickman::_particleOnHealed);
    d.Field("_particleOnDied", &Stickman::_particleOnDied);
  }

  Project::NavMesh::NavMeshMovementComponent* NavMeshMovementReference() const {
    return _navMeshMovementReference.get();
  }
  Project::Stat::HealthStatComponent* HealthStatComponentReference() const { return _healthStatComponent.get(); }
  bool IsAlive() const;

  // Stores the callback, revives the health stat, follows its notifications, calls
  // OnResurrected and grows the object back to full scale over 1 s. Each call follows the
  // notifications once more.
  void Resurrect(OnDiedAction onDiedActionCallback = {});
  // Run by the health stat's OnDied.
  void Die();

 protected:
  virtual void OnResurrected() = 0;
  virtual void OnDied() = 0;
  virtual void OnHit(float from, float to) = 0;
  virtual void OnHealed(float from, float to) = 0;
  // The stat outliving this stickman must not call into it.
  void OnDestroy() override;

 private:
  void StopListeningToHealth();
  void OnHealthDecreased(float from, float to);
  void OnHealthIncreased(float from, float to);
  void DisposeBody();

  // One set per Resurrect; each Die withdraws the oldest, so a stickman resurrected twice
  // runs Die twice, as it follows the notifications twice.
  struct HealthTokens {
    Engine::EventToken decreased;
    Engine::EventToken increased;
    Engine::EventToken died;
  };
  std::vector<HealthTokens> healthTokens_;
  Engine::Ref<Project::Stat::HealthStatComponent> listenedHealth_;
};

}  // namespace Game::Scripts
