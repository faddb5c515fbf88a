/*
 * Decodes WAV bytes into interleaved float samples at the rate the caller asks for, and resolves
 * clip names in JSON. DecodeWav walks the chunks, checks the format, converts the samples and
 * resamples them linearly if the rates differ; on failure it returns null and puts the reason in
 * error. ReadJson decodes nothing itself but asks the current AudioSystem for the clip.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/audio/AudioSystem.h"

namespace Engine {

namespace {

// Shifting single bytes gives the same value on any host byte order and needs no alignment of p.
std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

float AudioClip::length() const {
  if (!samples_ || samples_->sampleRate <= 0) return 0;
  return static_cast<float>(static_cast<double>(samples_->frames()) / samples_->sampleRate);
}

std::shared_ptr<AudioClip::Samples> AudioClip::DecodeWav(const std::vector<unsigned char>& bytes, int sampleRate,
                                                         std::string& error) {
  const std::size_t n = bytes.size();
  if (n < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return nullptr;
  }
  int channels = 0, rate = 0, bits = 0, formatTag = 0;
  const unsigned char* pcm = nullptr;
  std::size_t pcmSize = 0;
  for (std::size_t at = 12; at + 8 <= n;) {
    const std::uint32_t size = Le32(bytes.data() + at + 4);
    const std::size_t body = at + 8;
    // Subtracting avoids an overflow that body + size could have with a huge size; the loop
    // condition ensures that body is at most n.
    if (size > n - body) {
      error = "a chunk runs past the end of the file";
      return nullptr;
    }
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
      formatTag = Le16(bytes.data() + body);
      channels = Le16(bytes.data() + body + 2);
      rate = static_cast<int>(Le32(bytes.data() + body + 4));
      bits = Le16(bytes.data() + body + 14);
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      pcm = bytes.data() + body;
      pcmSize = size;
    }
    // Chunks are padded to an even length: one at 12 with size 5 has its body at 20 and its
    // successor at 26.
    at = body + size + (size & 1u);
  }
  // Checked after the walk, so the order of the chunks does not matter; without a format chunk the
  // zeros set above fail here.
  if (formatTag != 1 || bits != 16 || (channels != 1 && channels != 2) || rate <= 0) {
    error = "not 16-bit PCM in one or two channels";
    return nullptr;
  }
  if (!pcm) {
    error = "no data chunk";
    return nullptr;
  }
  // The division drops an incomplete last frame: 10 bytes of stereo give 2 frames.
  const std::size_t frames = pcmSize / (2u * static_cast<std::size_t>(channels));
  std::vector<float> source(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < source.size(); ++i)
    source[i] = static_cast<float>(static_cast<std::int16_t>(Le16(pcm + 2 * i))) / 32768.0f;

  auto out = std::make_shared<Samples>();
  out->channels = channels;
  out->sampleRate = sampleRate;
  // Empty data must leave here too, since frames - 1 below would wrap around.
  if (rate == sampleRate || frames == 0) {
    out->data = std::move(source);
    return out;
  }
  // Source frames per output frame. From 22050 to 44100 it is 0.5, so 3 frames become floor(2 /
  // 0.5) + 1 = 5, at positions 0, 0.5, 1, 1.5 and 2.
  const double step = static_cast<double>(rate) / sampleRate;
  const auto outFrames = static_cast<std::size_t>(std::floor((frames - 1) / step)) + 1;
  out->data.resize(outFrames * static_cast<std::size_t>(channels));
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double at = f * step;
    const auto i = static_cast<std::size_t>(at);
    // The last source frame has no successor and is blended with itself.
    const std::size_t j = i + 1 < frames ? i + 1 : i;
    const float t = static_cast<float>(at - static_cast<double>(i));
    for (int c = 0; c < channels; ++c) {
      const float a = source[i * channels + c], b = source[j * channels + c];
      out->data[f * channels + c] = a + (b - a) * t;
    }
  }
  return out;
}

// Null is valid and gives an empty clip. On failure out keeps its former value.
bool AudioClip::ReadJson(const Json& j, AudioClip& out, ReadContext& ctx) {
  if (j.is_null()) {
    out = AudioClip();
    return true;
  }
  if (!j.is_string()) {
    ctx.Error("expected the name of an audio clip, got " + JsonKind(j));
    return false;
  }
  AudioSystem* system = AudioSystem::Current();
  if (!system) {
    ctx.Error("audio clip '" + j.get<std::string>() + "' read where no audio system runs");
    return false;
  }
  AudioClip clip = system->Clip(j.get<std::string>());
  if (clip.empty()) {
    ctx.Error("audio clip '" + j.get<std::string>() + "' cannot be loaded");
    return false;
  }
  out = std::move(clip);
  return true;
}

}  // namespace Engine
