/*
 * Opens an SDL playback device and feeds it from the current mix. SDL calls Callback on its audio
 * thread with the object's address as user data; it zeroes the buffer, lets the mix add to it and
 * counts the frames. The mix pointer is shared under a mutex and the count is atomic.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace Engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const AudioFormat& format) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound: SDL's audio cannot start (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = format.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(format.channels);
  // Sample frames per callback: about 21 ms at 48000 Hz.
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  // The device is made first and told where it is after, so the callback starts paused.
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(0, format));
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to what the hardware takes, the mix stays in our format.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    Log::Warning(std::string("No sound: the audio device cannot be opened (") + SDL_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->device_ = id;
  Log::Info(std::string("Audio on SDL's '") + SDL_GetCurrentAudioDriver() + "' driver, " +
            std::to_string(format.sampleRate) + " Hz, " + std::to_string(format.channels) + " channels");
  SDL_PauseAudioDevice(id, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing ends the callbacks before the mutex and mix pointer they use are destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::SetMix(AudioMix* mix) {
  // Callback holds this lock for the whole of Mix, so once SetMix returns the audio thread has
  // finished with the old mix.
  std::lock_guard lock(mixMutex_);
  mix_ = mix;
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const std::size_t samples = static_cast<std::size_t>(std::max(bytes, 0)) / sizeof(float);
  const std::size_t frames = samples / static_cast<std::size_t>(device->format_.channels);
  std::fill_n(out, samples, 0.0f);
  {
    std::lock_guard lock(device->mixMutex_);
    if (device->mix_) device->mix_->Mix(out, frames, device->format_);
  }
  // Frames count even with no mix set, so the play position keeps moving through silence.
  device->played_.fetch_add(frames, std::memory_order_release);
}

}  // namespace Engine
