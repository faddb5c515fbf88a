#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void NullAudioDevice::Tick(float unscaledDelta) {
  if (!(unscaledDelta > 0) || format_.sampleRate <= 0 || format_.channels <= 0) return;
  owed_ += static_cast<double>(unscaledDelta) * format_.sampleRate;
  // A float frame time is never exact (1/60 s is not); a hair below a whole frame counts
  // as whole, so 60 frames of 1/60 s play exactly one second of samples.
  const double whole = std::floor(owed_ + 1e-6);
  owed_ = std::max(0.0, owed_ - whole);
  const auto frames = static_cast<std::size_t>(whole);
  if (frames == 0) return;
  played_ += frames;
  if (!mix_) return;
  const std::size_t samples = frames * static_cast<std::size_t>(format_.channels);
  if (buffer_.size() < samples) buffer_.resize(samples);
  std::fill_n(buffer_.begin(), samples, 0.0f);
  mix_->Mix(buffer_.data(), frames, format_);
}

}  // namespace Engine
