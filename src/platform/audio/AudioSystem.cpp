/*
 * Loads clips on demand and mixes the voices that play them. Start copies a clip's shared samples
 * into a voice slot and returns the slot's index; the other voice calls find the slot by that
 * index, and Mix moves its position forward. A voice keeps its slot after it ends or is stopped,
 * until Release frees it for reuse. All access to the slots is under one mutex, while the clip map
 * is used without it.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/context/Context.h"
#include "platform/log/Log.h"

namespace Engine {

AudioSystem::AudioSystem(std::filesystem::path folder, AudioFormat format)
    : folder_(std::move(folder)), format_(format) {}

AudioSystem* AudioSystem::Current() {
  Context* c = Context::Current();
  return c ? c->sounds : nullptr;
}

AudioClip AudioSystem::Clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  // The empty clip enters the map before the file is opened, so both failure returns below leave
  // it there for the next ask to find.
  AudioClip& slot = clips_[name];
  const std::filesystem::path path = folder_ / (name + ".wav");
  std::ifstream in(path, std::ios::binary);
  if (folder_.empty() || !in) {
    Log::Error("Audio clip '" + name + "' is missing (" + path.string() + "); it plays as silence");
    return slot;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  // Converting the rate here lets Mix step one clip frame for each output frame.
  auto samples = AudioClip::DecodeWav(bytes, format_.sampleRate, error);
  if (!samples) {
    Log::Error("Audio clip '" + name + "' (" + path.string() + ") cannot be read: " + error + "; it plays as silence");
    return slot;
  }
  slot = AudioClip(name, std::move(samples));
  return slot;
}

// Takes no lock itself: callers already hold mutex_, which is not recursive, so locking again here
// would deadlock. kNoVoice fails the first test, which lets callers pass it freely.
AudioSystem::Voice* AudioSystem::Find(VoiceId voice) {
  if (voice < 0 || static_cast<std::size_t>(voice) >= voices_.size() || !voices_[voice].used) return nullptr;
  return &voices_[voice];
}
const AudioSystem::Voice* AudioSystem::Find(VoiceId voice) const {
  return const_cast<AudioSystem*>(this)->Find(voice);
}

AudioSystem::VoiceId AudioSystem::Start(const AudioClip& clip, float volume, bool loop) {
  std::lock_guard lock(mutex_);
  // The lowest free slot is reused and slots are never erased, because ids are indices and erasing
  // would shift the others. With 0, 1 and 2 in use, releasing 1 makes the next Start return 1, so
  // a caller must forget an id it has released.
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.used; });
  if (free == voices_.end()) free = voices_.insert(voices_.end(), Voice{});
  *free = Voice{clip.samples(), 0, volume, loop, clip.frames() > 0, true};
  return static_cast<VoiceId>(free - voices_.begin());
}

void AudioSystem::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->playing = false;
}

void AudioSystem::Release(VoiceId voice) {
  // Locals are destroyed in reverse order, so this outlives the guard and freeing a large clip
  // does not hold up the mix.
  std::shared_ptr<const AudioClip::Samples> last;  // freed outside the lock
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) {
    last = std::move(v->samples);
    *v = Voice{};
  }
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v && v->playing;
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->volume = volume;
}

void AudioSystem::SetLoop(VoiceId voice, bool loop) {
  std::lock_guard lock(mutex_);
  // Mix looks at the flag when the clip's end is reached, so clearing it lets the current turn
  // finish.
  if (Voice* v = Find(voice)) v->loop = loop;
}

std::size_t AudioSystem::Position(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v ? v->position : 0;
}

std::size_t AudioSystem::PlayingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

// Voices are added to what out already holds, so the caller must zero the buffer first.
void AudioSystem::Mix(float* out, std::size_t frames, const AudioFormat& format) {
  const int outChannels = format.channels;
  if (outChannels <= 0) return;
  {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
      if (!v.playing || !v.samples) continue;
      const AudioClip::Samples& s = *v.samples;
      const std::size_t length = s.frames();
      const int inChannels = s.channels;
      // In runs up to the clip's end, so the loop test and the channel layout are decided
      // once a run rather than once a sample.
      for (std::size_t f = 0; f < frames;) {
        if (v.position >= length) {
          // A clip of no frames must stop even when looping: its runs would be 0 long and f would
          // never advance.
          if (!v.loop || length == 0) {
            v.playing = false;
            break;
          }
          v.position = 0;
        }
        // A looping clip of 300 frames at position 250, mixed into 512 frames, takes runs of 50,
        // 300 and 162 and ends at position 162.
        const std::size_t run = std::min(frames - f, length - v.position);
        const float* in = s.data.data() + v.position * static_cast<std::size_t>(inChannels);
        float* to = out + f * static_cast<std::size_t>(outChannels);
        const float gain = v.volume;
        if (inChannels == outChannels) {
          for (std::size_t i = 0; i < run * static_cast<std::size_t>(outChannels); ++i) to[i] += in[i] * gain;
        } else if (inChannels == 1) {
          for (std::size_t i = 0; i < run; ++i)
            for (int c = 0; c < outChannels; ++c) to[i * outChannels + c] += in[i] * gain;
        } else {
          // Output channels cycle through the clip's: stereo on four outputs gives left, right,
          // left, right, and on one output only the left is heard.
          for (std::size_t i = 0; i < run; ++i)
            for (int c = 0; c < outChannels; ++c) to[i * outChannels + c] += in[i * inChannels + c % inChannels] * gain;
        }
        f += run;
        v.position += run;
      }
      // A clip that ends exactly with the buffer is over now, not at the next mix.
      if (v.playing && v.position >= length && !v.loop) v.playing = false;
    }
  }
  const std::size_t samples = frames * static_cast<std::size_t>(outChannels);
  // Clamping waits until all voices are summed, so 0.8 and 0.8 give 1, while 0.8, 0.8 and -0.8
  // still give 0.8.
  for (std::size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace Engine
