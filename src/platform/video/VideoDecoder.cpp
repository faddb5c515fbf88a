/*
 * Opens a video file, then pulls pictures from it one at a time. Open sets up the container, the
 * codec and the buffers in Impl, and a failure on the way tears all of it down. NextFrame feeds
 * packets to the codec until a picture comes out, then converts it to RGBA and works out its time
 * from the clip's start. Rewind returns the same open file to its beginning. The size found by
 * Open holds for the whole clip.
 */
#include "platform/video/VideoDecoder.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace Engine {

struct VideoDecoder::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scale = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  double timeBase = 0;
  bool draining = false;
  std::int64_t decoded = 0;

  // The destructor also runs for a half-opened file. Each of these calls accepts null, so no step
  // of Open needs its own cleanup.
  ~Impl() {
    sws_freeContext(scale);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

namespace {
std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}
}  // namespace

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::isOpen() const { return impl_ != nullptr; }

void VideoDecoder::Close() {
  impl_.reset();
  width_ = height_ = 0;
  frameRate_ = length_ = 0;
}

bool VideoDecoder::Fail(std::string why) {
  // Close leaves error_ alone, so the reason can still be read after impl_ is gone.
  error_ = std::move(why);
  Close();
  return false;
}

bool VideoDecoder::Open(const std::filesystem::path& path) {
  Close();
  error_.clear();
  // The libraries' own messages would go to stderr past the engine's log; the reason a clip
  // fails is reported by the caller from error().
  av_log_set_level(AV_LOG_QUIET);
  impl_ = std::make_unique<Impl>();
  Impl& d = *impl_;
  std::error_code ec;
  // The error_code overload keeps an unreadable path from throwing; it simply counts as no file.
  if (!std::filesystem::is_regular_file(path, ec)) return Fail("no such file");
  int rc = avformat_open_input(&d.format, path.c_str(), nullptr, nullptr);
  if (rc < 0) return Fail("not a video file (" + AvError(rc) + ")");
  rc = avformat_find_stream_info(d.format, nullptr);
  if (rc < 0) return Fail("its streams cannot be read (" + AvError(rc) + ")");
  const AVCodec* codec = nullptr;
  d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (d.stream < 0 || !codec) return Fail("no video stream that can be decoded");
  AVStream* stream = d.format->streams[d.stream];
  d.codec = avcodec_alloc_context3(codec);
  if (!d.codec || avcodec_parameters_to_context(d.codec, stream->codecpar) < 0) return Fail("the codec cannot be set up");
  d.codec->thread_count = 1;
  rc = avcodec_open2(d.codec, codec, nullptr);
  if (rc < 0) return Fail("the codec cannot be opened (" + AvError(rc) + ")");
  if (d.codec->width <= 0 || d.codec->height <= 0 || d.codec->width > 8192 || d.codec->height > 8192)
    return Fail("a picture size of " + std::to_string(d.codec->width) + "x" + std::to_string(d.codec->height));
  d.packet = av_packet_alloc();
  d.frame = av_frame_alloc();
  if (!d.packet || !d.frame) return Fail("out of memory");
  d.timeBase = av_q2d(stream->time_base);
  width_ = d.codec->width;
  height_ = d.codec->height;
  const AVRational rate = av_guess_frame_rate(d.format, stream, nullptr);
  frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
  // The stream's own duration comes first, in time base units: 180000 at 1/90000 is 2 seconds.
  // Next is the container's, in AV_TIME_BASE units, and last the frame count over the rate: 50
  // frames at 25 are 2 seconds. With none of them length_ stays 0.
  if (stream->duration > 0 && stream->duration != AV_NOPTS_VALUE) length_ = stream->duration * d.timeBase;
  else if (d.format->duration > 0) length_ = static_cast<double>(d.format->duration) / AV_TIME_BASE;
  else if (stream->nb_frames > 0) length_ = static_cast<double>(stream->nb_frames) / frameRate_;
  return true;
}

bool VideoDecoder::NextFrame(std::vector<std::uint8_t>& rgba, double& seconds) {
  if (!impl_) return false;
  Impl& d = *impl_;
  while (true) {
    // Ask for a picture before feeding more, since one packet may yield none or several. EAGAIN
    // means that the codec wants another packet.
    int rc = avcodec_receive_frame(d.codec, d.frame);
    if (rc == 0) break;
    if (rc == AVERROR_EOF) return false;
    if (rc != AVERROR(EAGAIN)) {
      error_ = "a frame cannot be decoded (" + AvError(rc) + ")";
      return false;
    }
    if (d.draining) return false;
    rc = av_read_frame(d.format, d.packet);
    if (rc < 0) {
      d.draining = true;
      // A null packet makes the codec hand out the pictures it still holds back. The loop keeps
      // receiving them until AVERROR_EOF.
      avcodec_send_packet(d.codec, nullptr);
      continue;
    }
    if (d.packet->stream_index == d.stream) {
      rc = avcodec_send_packet(d.codec, d.packet);
      if (rc < 0 && rc != AVERROR(EAGAIN)) {
        av_packet_unref(d.packet);
        error_ = "a packet cannot be decoded (" + AvError(rc) + ")";
        return false;
      }
    }
    av_packet_unref(d.packet);
  }
  AVFrame* f = d.frame;
  if (f->width != width_ || f->height != height_) {
    av_frame_unref(f);
    error_ = "the picture size changes inside the clip";
    return false;
  }
  // The converter is reused while the input format stays the same and rebuilt when it changes.
  d.scale = sws_getCachedContext(d.scale, f->width, f->height, static_cast<AVPixelFormat>(f->format), width_, height_,
                                 AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!d.scale) {
    av_frame_unref(f);
    error_ = "its pixel format cannot be converted";
    return false;
  }
  rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  // Writing from the last row up with a negative stride gives bottom row first.
  const int stride = width_ * 4;
  // For a 4x3 picture the stride is 16, so the top row is written at byte 32, the next at 16 and
  // the bottom row at 0.
  std::uint8_t* planes[4] = {rgba.data() + static_cast<std::ptrdiff_t>(height_ - 1) * stride, nullptr, nullptr, nullptr};
  int strides[4] = {-stride, 0, 0, 0};
  sws_scale(d.scale, f->data, f->linesize, 0, f->height, planes, strides);
  const std::int64_t pts = f->best_effort_timestamp;
  // Without a timestamp the count of pictures gives the time: the third one at 25 per second is 2
  // / 25 = 0.08.
  seconds = pts != AV_NOPTS_VALUE ? pts * d.timeBase : static_cast<double>(d.decoded) / frameRate_;
  const std::int64_t start = d.format->streams[d.stream]->start_time;
  // Only real timestamps carry the stream's start offset. With a time base of 1/90000, a start of
  // 90000 and a timestamp of 93600 give 1.04 - 1.0 = 0.04 seconds.
  if (pts != AV_NOPTS_VALUE && start != AV_NOPTS_VALUE) seconds -= start * d.timeBase;
  ++d.decoded;
  av_frame_unref(f);
  return true;
}

bool VideoDecoder::Rewind() {
  if (!impl_) return false;
  Impl& d = *impl_;
  const int rc = av_seek_frame(d.format, d.stream, d.format->streams[d.stream]->start_time == AV_NOPTS_VALUE
                                                         ? 0
                                                         : d.format->streams[d.stream]->start_time,
                               AVSEEK_FLAG_BACKWARD);
  if (rc < 0) {
    error_ = "the clip cannot go back to its start (" + AvError(rc) + ")";
    return false;
  }
  // The codec still holds pictures from before the seek, and after draining it would answer only
  // AVERROR_EOF. Flushing clears both, and the flag and the count must restart with it.
  avcodec_flush_buffers(d.codec);
  d.draining = false;
  d.decoded = 0;
  return true;
}

}  // namespace Engine
