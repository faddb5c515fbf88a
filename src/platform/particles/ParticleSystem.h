#pragma once
// Particles in world space from its object's position: bursts (Emit, or burstCount at each
// Play) and a steady rate while playing, for `duration` seconds (again and again when
// looping). Each particle flies from the emitter at startSpeed in a random direction within
// `spread` degrees of the object's up axis, falls with gravityModifier x 9.81 m/s², and
// fades from startColor to endColor (sRGB, alpha included) over its lifetime while its size
// goes from startSize to endSize. Simulated in Update on game time (scaled delta time), from
// a seeded random sequence, so a run replays the same. The scene pass draws the particles
// as camera-facing quads. With destroyWhenDone the object is destroyed once the system has
// stopped emitting and its last particle has died.
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/object/Component.h"

namespace Engine {

class ParticleSystem : public Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("playOnAwake", &ParticleSystem::playOnAwake_);
    d.Field("looping", &ParticleSystem::looping_);
    d.Field("duration", &ParticleSystem::duration_);
    d.Field("rateOverTime", &ParticleSystem::rateOverTime_);
    d.Field("burstCount", &ParticleSystem::burstCount_);
    d.Field("maxParticles", &ParticleSystem::maxParticles_);
    d.Field("startLifetime", &ParticleSystem::startLifetime_);
    d.Field("startSpeed", &ParticleSystem::startSpeed_);
    d.Field("spread", &ParticleSystem::spread_);
    d.Field("startSize", &ParticleSystem::startSize_);
    d.Field("endSize", &ParticleSystem::endSize_);
    d.Field("startColor", &ParticleSystem::startColor_);
    d.Field("endColor", &ParticleSystem::endColor_);
    d.Field("gravityModifier", &ParticleSystem::gravityModifier_);
    d.Field("destroyWhenDone", &ParticleSystem::destroyWhenDone_);
    d.Field("seed", &ParticleSystem::seed_);
    d.Method("Play", &ParticleSystem::Play);
    d.Method("Stop", &ParticleSystem::Stop);
  }

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    Color color;
    float size = 0;
  };

  // Starts (or restarts) the emission: the burst now, then the rate for `duration`.
  void Play();
  // Ends the emission; living particles play out.
  void Stop();
  // Stops and removes every particle at once.
  void Clear();
  // That many particles now, playing or not (up to maxParticles).
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  void set_looping(bool v) { looping_ = v; }
  void set_duration(float v) { duration_ = v; }
  void set_rateOverTime(float v) { rateOverTime_ = v; }
  void set_burstCount(int v) { burstCount_ = v; }
  void set_maxParticles(int v) { maxParticles_ = v; }
  void set_startLifetime(float v) { startLifetime_ = v; }
  void set_startSpeed(float v) { startSpeed_ = v; }
  void set_spread(float degrees) { spread_ = degrees; }
  void set_startSize(float v) { startSize_ = v; }
  void set_endSize(float v) { endSize_ = v; }
  void set_startColor(Color c) { startColor_ = c; }
  void set_endColor(Color c) { endColor_ = c; }
  void set_gravityModifier(float v) { gravityModifier_ = v; }
  void set_destroyWhenDone(bool v) { destroyWhenDone_ = v; }
  void set_playOnAwake(bool v) { playOnAwake_ = v; }

  // One step of the simulation; Update calls it with the game's delta time.
  void Simulate(float deltaTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  float NextUnit();
  void Spawn();

  bool playOnAwake_ = true;
  bool looping_ = false;
  float duration_ = 1;
  float rateOverTime_ = 10;
  int burstCount_ = 0;
  int maxParticles_ = 1000;
  float startLifetime_ = 1;
  float startSpeed_ = 2;
  float spread_ = 30;
  float startSize_ = 0.1f;
  float endSize_ = 0.1f;
  Color startColor_ = Color::white();
  Color endColor_ = Color{1, 1, 1, 0};
  float gravityModifier_ = 0;
  bool destroyWhenDone_ = false;
  int seed_ = 1;

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool played_ = false;
  float emitTime_ = 0;
  float emitDebt_ = 0;
  std::uint32_t random_ = 0;
};

}  // namespace Engine
