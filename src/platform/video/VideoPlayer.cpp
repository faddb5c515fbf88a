/*
 * Plays a clip by keeping one picture on show and one decoded ahead. Prepare opens the file and
 * fills both, Play resets the clock, rewinding first if playback has already begun, and Update
 * moves the clock through Advance. Advance swaps the waiting picture in once its time has come and
 * decodes another. When none is left and the last one has had its time, it loops or stops.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/video/VideoDecoder.h"

namespace Engine {

VideoPlayer::VideoPlayer() : decoder_(std::make_unique<VideoDecoder>()) {}
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::set_clip(VideoClip clip) {
  // Setting the same clip again neither interrupts playback nor retries a clip that has failed.
  if (clip == clip_ && (prepared_ || failed_)) return;
  clip_ = std::move(clip);
  decoder_->Close();
  prepared_ = failed_ = playing_ = false;
  hasNext_ = false;
  time_ = length_ = 0;
  width_ = height_ = 0;
  frame_ = 0;
  pixels_.clear();
  texture_.reset();
  ++pictureVersion_;
}

void VideoPlayer::PictureChanged() {
  ++pictureVersion_;
  // The first picture is decoded before the texture is made, so Prepare calls this after creating
  // it. The copy needs buffers of equal size.
  if (!texture_ || pixels_.size() != texture_->raw().size()) return;
  std::copy(pixels_.begin(), pixels_.end(), texture_->raw().begin());
  texture_->Apply();
}

bool VideoPlayer::DecodeInto(std::vector<std::uint8_t>& into, double& seconds) {
  if (decoder_->NextFrame(into, seconds)) return true;
  if (!decoder_->error().empty())
    Log::Error("VideoPlayer : the clip '" + clip_.name() + "' stops early: " + decoder_->error());
  return false;
}

bool VideoPlayer::Prepare() {
  if (prepared_) return true;
  if (failed_) return false;
  // Assume failure until the first picture is there: each early return below then leaves the clip
  // marked, and later calls fail without logging again.
  failed_ = true;
  if (clip_.empty()) {
    Log::Error("VideoPlayer : no clip to play on '" + gameObject()->name() + "'");
    return false;
  }
  if (!decoder_->Open(clip_.path())) {
    Log::Error("VideoPlayer : the clip '" + clip_.name() + "' cannot be played: " + decoder_->error());
    return false;
  }
  double first = 0;
  if (!decoder_->NextFrame(pixels_, first)) {
    const std::string why = decoder_->error().empty() ? "it has no picture" : decoder_->error();
    Log::Error("VideoPlayer : the clip '" + clip_.name() + "' cannot be played: " + why);
    decoder_->Close();
    pixels_.clear();
    return false;
  }
  failed_ = false;
  prepared_ = true;
  width_ = decoder_->width();
  height_ = decoder_->height();
  length_ = decoder_->length();
  frame_ = 0;
  time_ = 0;
  atStart_ = true;
  texture_ = Texture2D::Create(width_, height_);
  PictureChanged();
  hasNext_ = DecodeInto(next_, nextTime_);
  return true;
}

bool VideoPlayer::Play() {
  if (!Prepare()) return false;
  if (!atStart_) {
    // Not at the first picture any more: back to it.
    double first = 0;
    if (!decoder_->Rewind() || !DecodeInto(pixels_, first)) {
      Log::Error("VideoPlayer : the clip '" + clip_.name() + "' cannot start again: " + decoder_->error());
      playing_ = false;
      return false;
    }
    PictureChanged();
    hasNext_ = DecodeInto(next_, nextTime_);
  }
  time_ = 0;
  shownTime_ = 0;
  frame_ = 1;
  playing_ = true;
  atStart_ = false;
  return true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  // Play starts over from the first picture; time reads 0 until then.
  time_ = 0;
}

void VideoPlayer::Start() {
  if (playOnAwake_) Play();
}

void VideoPlayer::Update() {
  if (playing_) Advance(Time::deltaTime());
}

void VideoPlayer::Advance(double seconds) {
  time_ += seconds;
  // A long step can pass several pictures. With pictures at 0.04, 0.08 and 0.12 and the clock at
  // 0.1, the first two are taken in turn and the third waits.
  while (hasNext_ && nextTime_ <= time_) {
    pixels_.swap(next_);
    ++frame_;
    PictureChanged();
    const double shown = nextTime_;
    shownTime_ = shown;
    hasNext_ = DecodeInto(next_, nextTime_);
    // A stream whose times do not rise would never end: take the next frame one step on.
    if (hasNext_ && nextTime_ <= shown) nextTime_ = shown + 1.0 / std::max(1.0, decoder_->frameRate());
  }
  if (hasNext_) return;
  // The last picture stays for one frame's time even when the file says less.
  const double end = std::max(length_, shownTime_ + 1.0 / std::max(1.0, decoder_->frameRate()));
  if (time_ < end) return;
  // Play runs before the event, so listeners already see the restarted clip. If it fails, the
  // player stops as at a normal end.
  if (isLooping_ && Play()) {
    loopPointReached.Invoke();
    return;
  }
  playing_ = false;
  time_ = std::min(time_, end);
  loopPointReached.Invoke();
}

}  // namespace Engine
