#pragma once
// A component that plays a VideoClip in step with the game's (scaled) time: Play starts it
// from the beginning, each frame advances the playback time by the frame's delta and decodes
// up to the frame due then; when the last frame has had its time, the player stops and
// raises loopPointReached (or starts over when looping). The current picture is an RGBA
// buffer, bottom row first, and the same in texture() for whatever draws it. A clip that is missing or cannot be decoded is logged once
// ("VideoPlayer : ...") and the player reports failure: Prepare and Play return false and
// isPlaying stays false. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/event/Event.h"
#include "platform/object/Component.h"
#include "platform/texture/Texture2D.h"
#include "platform/video/VideoClip.h"

namespace Engine {

class VideoDecoder;

class VideoPlayer : public Behaviour {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  const VideoClip& clip() const { return clip_; }
  // A new clip closes the old one; it is opened at the next Prepare or Play.
  void set_clip(VideoClip clip);
  bool isLooping() const { return isLooping_; }
  void set_isLooping(bool value) { isLooping_ = value; }
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool value) { playOnAwake_ = value; }

  // Opens the clip and decodes its first frame; true when it is ready to play. A failure is
  // logged the first time for that clip.
  bool Prepare();
  bool isPrepared() const { return prepared_; }
  // Plays from the start; false (nothing plays) when the clip cannot be prepared.
  bool Play();
  // Stops and goes back to the start; the last picture stays.
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds of playback since Play.
  double time() const { return time_; }
  // The clip's length in seconds (0 before it is prepared).
  double length() const { return length_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Frames shown since Play, the first included.
  std::int64_t frame() const { return frame_; }
  // The picture on screen now: width × height × 4 bytes of RGBA, bottom row first.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Bumped each time the picture changes.
  std::uint64_t pictureVersion() const { return pictureVersion_; }
  // The picture as a texture of the clip's size, applied at each new frame; made when the
  // clip is prepared (null before, and after a clip that cannot play).
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }

  // Raised when playback reaches the clip's end.
  Event<> loopPointReached;

  template <class D>
  static void Describe(D& d) {
    d.Field("clip", &VideoPlayer::clip_);
    d.Field("isLooping", &VideoPlayer::isLooping_);
    d.Field("playOnAwake", &VideoPlayer::playOnAwake_);
    d.Method("Play", static_cast<bool (VideoPlayer::*)()>(&VideoPlayer::Play));
    d.Method("Stop", &VideoPlayer::Stop);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool DecodeInto(std::vector<std::uint8_t>& into, double& seconds);
  void PictureChanged();
  void Advance(double seconds);

  VideoClip clip_;
  bool isLooping_ = false;
  bool playOnAwake_ = false;
  std::unique_ptr<VideoDecoder> decoder_;
  bool prepared_ = false;
  bool failed_ = false;  // this clip could not be opened: said once, not retried
  bool playing_ = false;
  bool atStart_ = false;  // the decoder is at the first picture: Play need not rewind
  double time_ = 0;
  double length_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::int64_t frame_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t pictureVersion_ = 0;
  std::shared_ptr<Texture2D> texture_;
  // The next frame, decoded ahead so its time says when to show it.
  std::vector<std::uint8_t> next_;
  double nextTime_ = 0;
  double shownTime_ = 0;  // when the picture on screen was due
  bool hasNext_ = false;
};

}  // namespace Engine
