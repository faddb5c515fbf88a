/*
 * Ties a stickman's life to its health stat. Resurrect revives the health and subscribes to it;
 * its changes then reach OnHit and OnHealed, and its death runs Die, which unsubscribes, informs
 * subclass and owner, and schedules DisposeBody. The listeners hold a bare this, so OnDestroy has
 * to withdraw whatever sets are left in healthTokens_.
 */
#include "combat/stickman/Stickman.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Game::Scripts {

namespace {
constexpr float kResurrectDuration = 1.0f;
constexpr float kDisposeDuration = 0.2f;
}  // namespace

// A health that is unassigned or already gone counts as dead.
bool Stickman::IsAlive() const {
  const Project::Stat::HealthStatComponent* health = _healthStatComponent.get();
  return health && health->IsAlive();
}

void Stickman::Resurrect(OnDiedAction onDiedActionCallback) {
  OnDiedActionCallback = std::move(onDiedActionCallback);
  if (Project::Stat::HealthStatComponent* health = _healthStatComponent.get()) {
    // Revive can itself raise a value change; on a first Resurrect nobody listens yet, so OnHit
    // and OnHealed are not run by it.
    health->Revive();
    HealthTokens tokens;
    tokens.decreased = health->OnValueDecreased.Add([this](float from, float to) { OnHealthDecreased(from, to); });
    tokens.increased = health->OnValueIncreased.Add([this](float from, float to) { OnHealthIncreased(from, to); });
    tokens.died = health->OnDied.Add([this] { Die(); });
    healthTokens_.push_back(tokens);
    listenedHealth_ = health;
  } else {
    Engine::Log::Error(gameObject()->name() + " : Stickman has no HealthStatComponent; it can never die");
  }
  OnResurrected();
  Engine::Tweens::Scale(transform(), {1, 1, 1}, kResurrectDuration);
}

void Stickman::Die() {
  // Withdrawn first, so a Resurrect made inside the callback below adds its set after the old one
  // has left the list.
  StopListeningToHealth();
  if (Engine::ParticleSystem* particle = _particleOnDied.get()) particle->Play();
  OnDied();
  if (OnDiedActionCallback) {
    // Copied: the callback may resurrect this stickman, which replaces it.
    OnDiedAction died = OnDiedActionCallback;
    died(this);
  }
  // A Ref, not this: the stickman may be destroyed during the delay, and the call then does
  // nothing.
  Engine::Ref<Stickman> self(this);
  Engine::Tweens::DelayedCall(_delayOnDisposingBody, [self] {
    if (Stickman* stickman = self.get()) stickman->DisposeBody();
  }).SetTarget(gameObject());
}

void Stickman::OnDestroy() {
  while (!healthTokens_.empty()) StopListeningToHealth();
}

void Stickman::StopListeningToHealth() {
  if (healthTokens_.empty()) return;
  const HealthTokens tokens = healthTokens_.front();
  // The set is dropped even when the health is gone, which lets the loop in OnDestroy end.
  healthTokens_.erase(healthTokens_.begin());
  Project::Stat::HealthStatComponent* health = listenedHealth_.get();
  if (!health) return;
  health->OnValueDecreased.Remove(tokens.decreased);
  health->OnValueIncreased.Remove(tokens.increased);
  health->OnDied.Remove(tokens.died);
}

void Stickman::OnHealthDecreased(float from, float to) { OnHit(from, to); }

void Stickman::OnHealthIncreased(float from, float to) {
  if (Engine::ParticleSystem* particle = _particleOnHealed.get()) particle->Play();
  OnHealed(from, to);
}

void Stickman::DisposeBody() {
  Engine::Ref<Stickman> self(this);
  // The hip's scale is 1 minus the progress: at 0.25 it is 0.75. Removal waits for a step
  // delivering exactly 1.
  Engine::Tweens::To(0.0f, 1.0f, kDisposeDuration, [self](float value) {
    Stickman* stickman = self.get();
    if (!stickman) return;
    if (Engine::Transform* hip = stickman->_bindHipReference.get())
      hip->set_localScale(Engine::Vector3::Lerp({1, 1, 1}, {0, 0, 0}, std::clamp(value, 0.0f, 1.0f)));
    if (value == 1.0f) Engine::GameObject::Destroy(stickman->gameObject());
  }).SetTarget(gameObject());
}

}  // namespace Game::Scripts
