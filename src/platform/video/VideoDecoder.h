#pragma once
// Reads one video file with FFmpeg's libraries and hands out its frames one after another,
// converted to 8-bit RGBA (bottom row first, as textures take them), with the time each is
// shown at. Owned by one player; not thread-safe. A file that cannot be opened, has no video
// stream, or whose codec is missing fails Open with a reason; a frame that cannot be decoded
// ends the stream (NextFrame false, error() set) rather than stopping the program.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Opens the file and its first video stream; false with error() set when it cannot.
  bool Open(const std::filesystem::path& path);
  void Close();
  bool isOpen() const;

  int width() const { return width_; }
  int height() const { return height_; }
  double frameRate() const { return frameRate_; }
  // Seconds, from the container (or frames / rate when it does not say); 0 when unknown.
  double length() const { return length_; }

  // Decodes the next frame into `rgba` (width × height × 4, bottom row first) and its
  // presentation time in seconds from the clip's start. False at the end of the stream or
  // on a decoding error (then error() says which).
  bool NextFrame(std::vector<std::uint8_t>& rgba, double& seconds);
  // Back to the first frame; false (error() set) when the file cannot seek.
  bool Rewind();

  const std::string& error() const { return error_; }

 private:
  struct Impl;
  bool Fail(std::string why);

  std::unique_ptr<Impl> impl_;
  int width_ = 0;
  int height_ = 0;
  double frameRate_ = 0;
  double length_ = 0;
  std::string error_;
};

}  // namespace Engine
