#pragma once
// Texture2D: an RGBA image of 8 bits per channel kept in memory, rows from the bottom up (the
// pixel in column x and row y is element x + y × width), shared by whoever shows it (a mesh
// renderer's or a UI image's material) through a shared_ptr. Code writes pixels (as floats,
// or straight into a row's bytes for fast paths) and then calls Apply with the part it
// changed; the GL renderer uploads only what changed since its last upload (ChangedSince)
// and binds it. Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace Engine {

class Texture2D {
 public:
  // Columns x .. x + width - 1 and rows y .. y + height - 1 (rows counted from the bottom).
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    // The smallest region holding both (an empty one adds nothing).
    static Region Union(Region a, Region b);
    constexpr bool operator==(const Region&) const = default;
  };

  static constexpr int kMaxSide = 16384;
  static constexpr int kDefaultJpgQuality = 75;

  // A texture of width × height pixels, all transparent black. A side outside 1..kMaxSide is
  // a programmer error.
  Texture2D(int width, int height);
  static std::shared_ptr<Texture2D> Create(int width, int height) { return std::make_shared<Texture2D>(width, height); }
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  Region bounds() const { return {0, 0, width_, height_}; }

  // Floats in [0, 1]; values outside are clamped when stored, rounded to the nearest of 256.
  Color GetPixel(int x, int y) const;  // coordinates clamped to the edge
  void SetPixel(int x, int y, Color c);  // outside the texture: ignored
  std::vector<Color> GetPixels() const;
  // Every pixel, in the order above. A list of another length is reported and changes nothing.
  bool SetPixels(const std::vector<Color>& pixels);
  // Only `region` (clipped to the texture) of a whole-texture list: the cheap upload of a part.
  bool SetPixels(const std::vector<Color>& pixels, Region region);

  // The 4 × width bytes of row y, for code that converts or copies rows itself.
  std::uint8_t* row(int y);
  const std::uint8_t* row(int y) const;
  std::span<std::uint8_t> raw() { return bytes_; }
  std::span<const std::uint8_t> raw() const { return bytes_; }

  // Marks the whole texture (or the region, clipped) as changed for the next upload.
  void Apply();
  void Apply(Region changed);
  // Counts the Apply calls that changed something; an uploader keeps the one it sent.
  std::uint64_t version() const { return version_; }
  // The part changed after `version` (an uploader's last): empty when nothing did, the whole
  // texture when `version` is older than the changes kept.
  Region ChangedSince(std::uint64_t version) const;

  // A baseline JPEG of the picture (top row first, as files have it), quality 1..100.
  std::vector<unsigned char> EncodeToJPG(int quality = kDefaultJpgQuality) const;
  // Decodes a PNG or JPEG file's bytes (stb_image) into a new texture; null with `error` set
  // when they are not an image.
  static std::shared_ptr<Texture2D> Decode(const std::vector<unsigned char>& bytes, std::string& error);

  static std::uint8_t ToByte(float channel);
  static float ToFloat(std::uint8_t channel) { return channel * (1.0f / 255.0f); }

 private:
  static constexpr std::size_t kKeptChanges = 64;

  int width_;
  int height_;
  std::vector<std::uint8_t> bytes_;
  std::uint64_t version_ = 0;
  // The regions of the last kKeptChanges Apply calls, by version modulo kKeptChanges.
  std::vector<Region> changes_;
};

}  // namespace Engine
