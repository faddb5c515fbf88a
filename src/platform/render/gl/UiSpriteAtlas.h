#pragma once
// Every sprite of a folder (NAME.png, found by NAME) packed into one or a few RGBA textures,
// so that images of different sprites share a texture and draw in one call. Pixels are
// stored premultiplied by their alpha (filtering then never bleeds the colour of transparent
// texels into edges), each sprite padded by a copy of its border. Needs a current GL context.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::Gl {

class UiSpriteAtlas {
 public:
  struct Sprite {
    unsigned texture = 0;
    float u0 = 0, v0 = 0;  // the sprite's bottom-left corner in its texture
    float u1 = 0, v1 = 0;  // its top-right corner
  };

  UiSpriteAtlas() = default;
  ~UiSpriteAtlas();
  UiSpriteAtlas(const UiSpriteAtlas&) = delete;
  UiSpriteAtlas& operator=(const UiSpriteAtlas&) = delete;

  // Reads and packs the folder's PNGs; a file that cannot be read is logged and left out.
  // Returns the number of sprites packed.
  int Load(const std::filesystem::path& folder);
  // Null for a name that was not packed.
  const Sprite* Find(const std::string& name) const;
  int textureCount() const { return static_cast<int>(textures_.size()); }

 private:
  std::unordered_map<std::string, Sprite> sprites_;
  std::vector<unsigned> textures_;
};

}  // namespace Engine::Gl
