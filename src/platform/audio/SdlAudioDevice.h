#pragma once
// The audio device of a windowed run: SDL's audio subsystem pulls float samples from the mix
// on SDL's audio thread, at the device's own pace (wall time). Open fails (null, one log
// line) where SDL has no usable driver; the caller keeps the null device then. Tests pick the
// driver with SDL_AUDIODRIVER (dummy, or disk to capture what was played).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/audio/AudioDevice.h"

namespace Engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  static std::unique_ptr<SdlAudioDevice> Open(const AudioFormat& format = {});
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  const AudioFormat& format() const override { return format_; }
  void SetMix(AudioMix* mix) override;
  // The mix takes the main thread's changes under its own lock: nothing to hand over here.
  void Tick(float) override {}
  std::uint64_t framesPlayed() const override { return played_.load(std::memory_order_acquire); }

 private:
  SdlAudioDevice(std::uint32_t device, const AudioFormat& format) : device_(device), format_(format) {}
  static void Callback(void* self, unsigned char* stream, int bytes);

  std::uint32_t device_;
  AudioFormat format_;
  std::mutex mixMutex_;  // guards mix_ against the audio thread
  AudioMix* mix_ = nullptr;
  std::atomic<std::uint64_t> played_{0};
};

}  // namespace Engine
