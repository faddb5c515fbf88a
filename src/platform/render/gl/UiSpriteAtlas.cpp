/*
 * Turns a folder of PNG files into a few large textures and a lookup from file stem to texture
 * rectangle. Load decodes and premultiplies each sprite, Pack assigns it an atlas and position,
 * and Blit copies it into that atlas's pixels before the upload. Find then answers from the
 * finished table. Loading and destruction both issue GL calls and need the context current; Find
 * does not.
 */
#include "platform/render/gl/UiSpriteAtlas.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdint>

#include "platform/log/Log.h"

namespace Engine::Gl {

namespace {

constexpr int kAtlasSize = 2048;
// Linear filtering at a sprite's edge reads texels just outside it; the copies make those repeat
// the edge instead of bleeding in a neighbour.
constexpr int kPadding = 2;  // copies of the border on each side

struct Loaded {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first, premultiplied
  int atlas = 0, x = 0, y = 0;    // where it was placed (x, y of its first pixel, rows top first)
};

// Shelves of kAtlasSize wide, the tallest sprites first; a new atlas when one is full.
void Pack(std::vector<Loaded>& sprites, std::vector<int>& atlasHeights) {
  // With heights descending, the first sprite on a shelf is its tallest, so little space is lost
  // above the others. The name breaks ties, making the layout independent of the order the folder
  // is listed in.
  std::sort(sprites.begin(), sprites.end(), [](const Loaded& a, const Loaded& b) {
    return a.height != b.height ? a.height > b.height : a.name < b.name;
  });
  int atlas = 0, shelfX = 0, shelfY = 0, shelfHeight = 0;
  atlasHeights.assign(1, 0);
  for (Loaded& s : sprites) {
    const int w = s.width + 2 * kPadding, h = s.height + 2 * kPadding;
    // Padded widths count: sprites 1000 and 1100 wide take 1004 + 1104 = 2108, over 2048, so the
    // second opens a new shelf.
    if (shelfX + w > kAtlasSize) {
      shelfY += shelfHeight;
      shelfX = shelfHeight = 0;
    }
    // An empty atlas takes any sprite that reaches this point, because Load rejects those whose
    // padded size exceeds kAtlasSize.
    if (shelfY + h > kAtlasSize) {
      ++atlas;
      atlasHeights.push_back(0);
      shelfX = shelfY = shelfHeight = 0;
    }
    s.atlas = atlas;
    s.x = shelfX + kPadding;
    s.y = shelfY + kPadding;
    shelfX += w;
    shelfHeight = std::max(shelfHeight, h);
    // Tracks the rows in use, so the texture is only as tall as its shelves need.
    atlasHeights[static_cast<std::size_t>(atlas)] = std::max(atlasHeights[static_cast<std::size_t>(atlas)], shelfY + h);
  }
}

// Copies a sprite and its clamped border into the atlas pixels.
void Blit(const Loaded& s, std::vector<std::uint8_t>& pixels, int atlasHeight) {
  // Coordinates run past the sprite on each side and are clamped for reading, so x = -2 and x = -1
  // both copy column 0, and the corners repeat the corner pixel.
  for (int y = -kPadding; y < s.height + kPadding; ++y) {
    const int ty = s.y + y;
    if (ty < 0 || ty >= atlasHeight) continue;
    const int sy = std::clamp(y, 0, s.height - 1);
    for (int x = -kPadding; x < s.width + kPadding; ++x) {
      const int tx = s.x + x;
      if (tx < 0 || tx >= kAtlasSize) continue;
      const int sx = std::clamp(x, 0, s.width - 1);
      const std::uint8_t* from = &s.rgba[(static_cast<std::size_t>(sy) * s.width + sx) * 4];
      std::copy(from, from + 4, &pixels[(static_cast<std::size_t>(ty) * kAtlasSize + tx) * 4]);
    }
  }
}

}  // namespace

UiSpriteAtlas::~UiSpriteAtlas() {
  if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
}

int UiSpriteAtlas::Load(const std::filesystem::path& folder) {
  std::vector<Loaded> loaded;
  std::error_code ec;
  // With ec passed, a folder that cannot be opened yields an empty loop, and the error is logged
  // afterwards.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".png") continue;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(entry.path().c_str(), &w, &h, &n, 4);
    if (!data || w <= 0 || h <= 0 || w + 2 * kPadding > kAtlasSize || h + 2 * kPadding > kAtlasSize) {
      Log::Error("UI sprite " + entry.path().string() + " cannot be used (unreadable or larger than " +
                 std::to_string(kAtlasSize - 2 * kPadding) + " pixels); images naming it draw as plain rects");
      stbi_image_free(data);
      continue;
    }
    Loaded s;
    s.name = entry.path().stem().string();
    s.width = w;
    s.height = h;
    s.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    // Alpha stays as it is. Adding 127 rounds to nearest: colour 100 at alpha 129 gives (12900 +
    // 127) / 255 = 51, where plain division would give 50.
    for (std::size_t i = 0; i < s.rgba.size(); i += 4)
      for (std::size_t c = 0; c < 3; ++c)
        s.rgba[i + c] = static_cast<std::uint8_t>((s.rgba[i + c] * s.rgba[i + 3] + 127) / 255);
    loaded.push_back(std::move(s));
  }
  if (ec) Log::Error("UI sprites folder " + folder.string() + " cannot be read: " + ec.message());
  if (loaded.empty()) return 0;
  std::vector<int> heights;
  Pack(loaded, heights);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (std::size_t a = 0; a < heights.size(); ++a) {
    const int height = heights[a];
    // Zero fill leaves the gaps between sprites fully transparent.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kAtlasSize) * height * 4, 0);
    for (const Loaded& s : loaded)
      if (s.atlas == static_cast<int>(a)) Blit(s, pixels, height);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows go up top row first, so a sprite's top edge is at its smaller t.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_.push_back(texture);
    for (const Loaded& s : loaded) {
      if (s.atlas != static_cast<int>(a)) continue;
      const float W = kAtlasSize, H = static_cast<float>(height);
      // Left, bottom, right, top, without the padding. A 100x50 sprite alone in its atlas sits at
      // (2, 2) in a height of 54, giving 2/2048, 52/54, 102/2048 and 2/54.
      sprites_[s.name] = {texture, s.x / W, (s.y + s.height) / H, (s.x + s.width) / W, s.y / H};
    }
  }
  // This counts sprites, not atlases.
  return static_cast<int>(loaded.size());
}

// Null for a name that was not loaded; otherwise the pointer leads into sprites_ and must not
// outlive this object.
const UiSpriteAtlas::Sprite* UiSpriteAtlas::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace Engine::Gl
