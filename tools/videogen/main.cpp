// videogen OUTFILE [SECONDS]: draws the demo ad (a few seconds of moving shapes, no text) and
// encodes it as MPEG-4 Part 2 video in an MP4 file, 270x480 at 24 frames a second, with
// FFmpeg's own encoder. The committed clip (assets/video/DemoAd.mp4, 6 s) is this program's
// output; a test runs it again and compares the bytes, so change the picture here, never the
// file. Every run gives the same bytes: one encoding thread and the libraries' bit-exact
// flags keep version strings and times out of the file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;
constexpr int kRate = 24;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Coverage of a pixel by an edge at signed distance d (negative inside), over one pixel.
double Cover(double d) { return Clamp01(0.5 - d); }

// One frame at time t of a clip `length` seconds long, as RGB24 rows top first.
void Draw(std::vector<std::uint8_t>& rgb, double t, double length) {
  const Rgb top = Mix({0.10, 0.12, 0.35}, {0.35, 0.08, 0.30}, 0.5 + 0.5 * std::sin(t * 0.9));
  const Rgb bottom = Mix({0.95, 0.55, 0.15}, {0.15, 0.65, 0.70}, 0.5 + 0.5 * std::sin(t * 0.7 + 1.0));
  // A ball that bounces across the upper half, a square turning in the middle, rings
  // spreading from the centre, and a bar along the bottom filling with the clip's time.
  const double ballX = kWidth * (0.5 + 0.35 * std::sin(t * 1.7));
  const double ballY = kHeight * 0.28 + 60 * std::abs(std::sin(t * 3.1));
  const double ballR = 34;
  const double angle = t * 1.2;
  const double cx = kWidth * 0.5, cy = kHeight * 0.58, half = 46 + 8 * std::sin(t * 2.3);
  const double ring = std::fmod(t * 70.0, 140.0);
  const double fill = Clamp01(t / length);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      Rgb c = Mix(top, bottom, py / kHeight);
      const double ringD = std::abs(std::hypot(px - cx, py - cy) - (half * 1.5 + ring)) - 3.0;
      c = Mix(c, {1, 1, 1}, 0.35 * Cover(ringD) * (1.0 - ring / 140.0));
      const double dx = px - cx, dy = py - cy;
      const double u = dx * std::cos(angle) + dy * std::sin(angle);
      const double v = -dx * std::sin(angle) + dy * std::cos(angle);
      const double squareD = std::max(std::abs(u), std::abs(v)) - half;
      c = Mix(c, {0.98, 0.85, 0.20}, Cover(squareD));
      const double innerD = std::max(std::abs(u), std::abs(v)) - half * 0.45;
      c = Mix(c, {0.85, 0.25, 0.20}, Cover(innerD));
      const double ballD = std::hypot(px - ballX, py - ballY) - ballR;
      c = Mix(c, {0.20, 0.85, 0.45}, Cover(ballD));
      const double shine = std::hypot(px - ballX + 10, py - ballY + 10) - ballR * 0.3;
      c = Mix(c, {0.85, 1.0, 0.9}, 0.6 * Cover(shine));
      if (py > kHeight - 30 && py < kHeight - 18 && px > 20 && px < kWidth - 20) {
        const bool filled = (px - 20) / (kWidth - 40) <= fill;
        c = Mix(c, filled ? Rgb{1, 1, 1} : Rgb{0.2, 0.2, 0.25}, 0.85);
      }
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3];
      p[0] = static_cast<std::uint8_t>(std::lround(Clamp01(c.r) * 255));
      p[1] = static_cast<std::uint8_t>(std::lround(Clamp01(c.g) * 255));
      p[2] = static_cast<std::uint8_t>(std::lround(Clamp01(c.b) * 255));
    }
  }
}

int Fail(const std::string& what, int code = 0) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  if (code) av_strerror(code, text, sizeof text);
  std::fprintf(stderr, "videogen: %s%s%s\n", what.c_str(), code ? ": " : "", text);
  return 1;
}

bool Drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVPacket* packet) {
  while (true) {
    const int rc = avcodec_receive_packet(codec, packet);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) return false;
    // Each picture lasts one frame, the last one too, so the file's length is the clip's.
    packet->duration = 1;
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    if (av_interleaved_write_frame(format, packet) < 0) return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: videogen OUTFILE [SECONDS]\n");
    return 2;
  }
  const std::string out = argv[1];
  const double seconds = argc == 3 ? std::atof(argv[2]) : 6.0;
  if (!(seconds > 0 && seconds <= 60)) {
    std::fprintf(stderr, "videogen: SECONDS must be in (0, 60]\n");
    return 2;
  }
  av_log_set_level(AV_LOG_ERROR);

  AVFormatContext* format = nullptr;
  int rc = avformat_alloc_output_context2(&format, nullptr, "mp4", out.c_str());
  if (rc < 0 || !format) return Fail("cannot make an MP4 file", rc);
  format->flags |= AVFMT_FLAG_BITEXACT;
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!encoder) return Fail("this FFmpeg has no MPEG-4 encoder");
  AVStream* stream = avformat_new_stream(format, nullptr);
  AVCodecContext* codec = avcodec_alloc_context3(encoder);
  codec->width = kWidth;
  codec->height = kHeight;
  codec->time_base = {1, kRate};
  codec->framerate = {kRate, 1};
  codec->pix_fmt = AV_PIX_FMT_YUV420P;
  codec->bit_rate = 600000;
  codec->gop_size = kRate;
  codec->max_b_frames = 0;
  codec->thread_count = 1;
  codec->flags |= AV_CODEC_FLAG_BITEXACT;
  if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if ((rc = avcodec_open2(codec, encoder, nullptr)) < 0) return Fail("cannot open the encoder", rc);
  avcodec_parameters_from_context(stream->codecpar, codec);
  stream->time_base = codec->time_base;
  if ((rc = avio_open(&format->pb, out.c_str(), AVIO_FLAG_WRITE)) < 0) return Fail("cannot write " + out, rc);
  if ((rc = avformat_write_header(format, nullptr)) < 0) return Fail("cannot write the header", rc);

  AVFrame* frame = av_frame_alloc();
  frame->format = codec->pix_fmt;
  frame->width = kWidth;
  frame->height = kHeight;
  av_frame_get_buffer(frame, 0);
  AVPacket* packet = av_packet_alloc();
  SwsContext* convert = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                                       SWS_BILINEAR | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
  const int frames = static_cast<int>(std::lround(seconds * kRate));
  for (int i = 0; i < frames; ++i) {
    Draw(rgb, static_cast<double>(i) / kRate, seconds);
    av_frame_make_writable(frame);
    const std::uint8_t* src[1] = {rgb.data()};
    const int srcStride[1] = {kWidth * 3};
    sws_scale(convert, src, srcStride, 0, kHeight, frame->data, frame->linesize);
    frame->pts = i;
    if (avcodec_send_frame(codec, frame) < 0 || !Drain(codec, format, stream, packet)) return Fail("cannot encode");
  }
  avcodec_send_frame(codec, nullptr);
  if (!Drain(codec, format, stream, packet)) return Fail("cannot encode the last frames");
  av_write_trailer(format);
  sws_freeContext(convert);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&codec);
  avio_closep(&format->pb);
  avformat_free_context(format);
  return 0;
}
