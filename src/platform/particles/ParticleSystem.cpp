/*
 * Advances the particles by one time step and decides when new ones are born. Simulate ages, moves
 * and recolours the living, drops the dead, and only then emits, so a newborn starts its first
 * step at age zero. Play, the steady rate and each loop all create particles through Emit, which
 * enforces the cap, and Spawn, which draws from the shared random state.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace Engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

void ParticleSystem::Start() {
  if (playOnAwake_ && !played_) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
  // Zero marks an unseeded generator, and xorshift could never leave zero. A later Play carries
  // the sequence on instead of restarting it.
  if (random_ == 0) random_ = static_cast<std::uint32_t>(seed_) * 2654435761u + 1u;
  playing_ = true;
  played_ = true;
  emitTime_ = 0;
  emitDebt_ = 0;
  Emit(burstCount_);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  if (random_ == 0) random_ = static_cast<std::uint32_t>(seed_) * 2654435761u + 1u;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) Spawn();
}

float ParticleSystem::NextUnit() {
  // xorshift32: cheap, and the same sequence on every machine.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(random_ >> 8) / 16777216.0f;
}

void ParticleSystem::Spawn() {
  // A direction within the cone: uniform on the cap of the unit sphere around up.
  const float cosMax = std::cos(std::clamp(spread_, 0.0f, 180.0f) * kDegToRad);
  // Equal steps of the cosine cover equal areas of the cap. A spread of 180 gives cosMax -1, the
  // whole sphere; 0 gives only straight up.
  const float cosT = 1 - NextUnit() * (1 - cosMax);
  const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
  const float phi = NextUnit() * 2 * 3.14159265358979f;
  const Vector3 local{sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
  Particle p;
  p.position = transform()->position();
  p.velocity = transform()->rotation() * local * startSpeed_;
  p.lifetime = std::max(startLifetime_, 1e-4f);
  p.color = startColor_;
  p.size = startSize_;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float deltaTime) {
  if (deltaTime < 0) deltaTime = 0;
  const Vector3 fall{0, -kGravity * gravityModifier_ * deltaTime, 0};
  for (Particle& p : particles_) {
    p.age += deltaTime;
    p.velocity += fall;
    p.position += p.velocity * deltaTime;
    const float t = std::min(p.age / p.lifetime, 1.0f);
    p.color = Color::Lerp(startColor_, endColor_, t);
    p.size = startSize_ + (endSize_ - startSize_) * t;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (playing_) {
    float step = deltaTime;
    // Emission stops exactly at the end: with duration 1, emitTime_ 0.95 and a 0.1 step, only 0.05
    // seconds count.
    if (!looping_ && emitTime_ + step > duration_) step = std::max(0.0f, duration_ - emitTime_);
    // The fraction of a particle is carried over: rate 10 at 0.016 seconds adds 0.16, so the first
    // one appears on the seventh step.
    emitDebt_ += rateOverTime_ * step;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    emitTime_ += deltaTime;
    if (emitTime_ >= duration_) {
      if (looping_) {
        // The overshoot is kept so loops don't drift. A step spanning several loops still gives
        // one burst.
        emitTime_ = std::fmod(emitTime_, std::max(duration_, 1e-4f));
        Emit(burstCount_);
      } else {
        playing_ = false;
      }
    }
  }
  // Checked after emission, so particles born in this step keep the object; played_ spares a
  // system that has not started yet.
  if (destroyWhenDone_ && played_ && !IsAlive() && gameObject() && !gameObject()->IsPendingDestroy())
    GameObject::Destroy(gameObject());
}

}  // namespace Engine
