/*
 * Keeps a picture as four bytes per pixel with row 0 at the bottom, converting to and from float
 * colours. Writing pixels changes the bytes alone; Apply then raises version_ and stores the
 * changed region in a ring of kKeptChanges slots, from which ChangedSince tells a reader what to
 * refresh. Call Apply after SetPixel, SetPixels or writes through row(), or readers see no change.
 * Decode and EncodeToJPG flip the rows.
 */
#include "platform/texture/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/context/Assert.h"
#include "platform/log/Log.h"

namespace Engine {

namespace {

// The encoder hands its output over in pieces, so each one is appended to the vector behind
// context.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// Cuts a region to the picture: x -2, y 3, 5 by 4 in an 8 by 5 picture becomes x 0, y 3, 3 by 2.
// Negative sizes count as 0.
Texture2D::Region Clip(Texture2D::Region r, int width, int height) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + std::max(r.width, 0), width), y1 = std::min(r.y + std::max(r.height, 0), height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// The smallest box around both, which can include pixels in neither. An empty region is passed
// over, or its corner would stretch the box.
Texture2D::Region Texture2D::Region::Union(Region a, Region b) {
  if (a.empty()) return b.empty() ? Region{} : b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

Texture2D::Texture2D(int width, int height) : width_(width), height_(height), changes_(kKeptChanges) {
  ENGINE_ASSERT(width >= 1 && width <= kMaxSide && height >= 1 && height <= kMaxSide,
                "a texture's sides must lie in 1..16384");
  bytes_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

std::uint8_t Texture2D::ToByte(float channel) {
  // NaN compares false both ways and lands on 0.
  const float c = channel > 0 ? (channel < 1 ? channel : 1.0f) : 0.0f;
  // The cast cuts off the fraction, so adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 =
  // 128.
  return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

Color Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * 4;
  return {ToFloat(p[0]), ToFloat(p[1]), ToFloat(p[2]), ToFloat(p[3])};
}

void Texture2D::SetPixel(int x, int y, Color c) {
  // Writes outside are dropped, while GetPixel clamps to the edge; clamping here would paint over
  // border pixels.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * 4;
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::uint8_t* p = bytes_.data() + i * 4;
    out[i] = {ToFloat(p[0]), ToFloat(p[1]), ToFloat(p[2]), ToFloat(p[3])};
  }
  return out;
}

bool Texture2D::SetPixels(const std::vector<Color>& pixels) { return SetPixels(pixels, bounds()); }

bool Texture2D::SetPixels(const std::vector<Color>& pixels, Region region) {
  if (pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    Log::Error("Texture2D.SetPixels: " + std::to_string(pixels.size()) + " colours given for a " +
               std::to_string(width_) + "x" + std::to_string(height_) + " texture; nothing changed");
    return false;
  }
  region = Clip(region, width_, height_);
  for (int y = region.y; y < region.y + region.height; ++y) {
    // The vector is a whole picture even when a region is given, so it is indexed by the full
    // width: a region at x 2, y 3 of an 8-wide texture starts reading at colour 26.
    const Color* src = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + region.x;
    std::uint8_t* dst = row(y) + static_cast<std::size_t>(region.x) * 4;
    for (int x = 0; x < region.width; ++x, ++src, dst += 4) {
      dst[0] = ToByte(src->r);
      dst[1] = ToByte(src->g);
      dst[2] = ToByte(src->b);
      dst[3] = ToByte(src->a);
    }
  }
  return true;
}

std::uint8_t* Texture2D::row(int y) {
  ENGINE_ASSERT(y >= 0 && y < height_, "texture row out of range");
  return bytes_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 4;
}

const std::uint8_t* Texture2D::row(int y) const {
  ENGINE_ASSERT(y >= 0 && y < height_, "texture row out of range");
  return bytes_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 4;
}

void Texture2D::Apply() { Apply(bounds()); }

void Texture2D::Apply(Region changed) {
  changed = Clip(changed, width_, height_);
  if (changed.empty()) return;
  // Raised before storing, so slot v % kKeptChanges holds the change that led to version v.
  ++version_;
  changes_[version_ % kKeptChanges] = changed;
}

Texture2D::Region Texture2D::ChangedSince(std::uint64_t version) const {
  if (version >= version_) return {};
  // For a reader too far behind, some changes have been overwritten, so the whole picture is
  // given. Otherwise a reader at 5 with the texture at 7 gets the union of changes 6 and 7.
  if (version_ - version > kKeptChanges) return bounds();
  Region out;
  for (std::uint64_t v = version + 1; v <= version_; ++v) out = Region::Union(out, changes_[v % kKeptChanges]);
  return out;
}

std::vector<unsigned char> Texture2D::EncodeToJPG(int quality) const {
  quality = std::clamp(quality, 1, 100);
  // Image files start with the top row.
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> topFirst(bytes_.size());
  for (int y = 0; y < height_; ++y)
    std::memcpy(topFirst.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes, row(y), rowBytes);
  std::vector<unsigned char> out;
  if (!stbi_write_jpg_to_func(&AppendBytes, &out, width_, height_, 4, topFirst.data(), quality)) {
    Log::Error("Texture2D.EncodeToJPG: the encoder refused a " + std::to_string(width_) + "x" + std::to_string(height_) +
               " picture");
    // An empty result is the sign of failure, so pieces already appended are thrown away.
    out.clear();
  }
  return out;
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::vector<unsigned char>& bytes, std::string& error) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = bytes.empty() ? "no bytes" : "too large";
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  // The last argument asks for four channels whatever the file has, to match the texture's layout.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    error = why ? why : "not an image";
    return nullptr;
  }
  std::shared_ptr<Texture2D> texture;
  // Checked before Create because the constructor asserts these limits.
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
    error = "an image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than a texture may be";
  } else {
    texture = Create(w, h);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
      std::memcpy(texture->row(y), pixels + static_cast<std::size_t>(h - 1 - y) * rowBytes, rowBytes);
    // Counts the filled picture as a change, so ChangedSince reports it.
    texture->Apply();
  }
  stbi_image_free(pixels);
  return texture;
}

}  // namespace Engine
