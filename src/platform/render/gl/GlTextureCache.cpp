/*
 * Keeps one GL texture for each Texture2D drawn, keyed by address, with a weak reference that
 * tells whether the address still means the same object. Bind either makes a full copy or sends
 * the region changed since the version stored in the entry, then stores the present version.
 * Upload works on whatever texture Bind has just bound.
 */
#include "platform/render/gl/GlTextureCache.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace Engine::Gl {

GlTextureCache::~GlTextureCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.name);
}

std::uint32_t GlTextureCache::Bind(const std::shared_ptr<Texture2D>& texture, int unit) {
  // The unit is chosen first because the binds and uploads below act on the active unit. It is
  // still active on return.
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  auto it = entries_.find(texture.get());
  // An address reused by a new texture after the old one went: a new copy.
  if (it != entries_.end() && it->second.texture.lock() != texture) {
    glDeleteTextures(1, &it->second.name);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    Entry entry;
    entry.texture = texture;
    glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Texture rows go bottom first, as GL's do.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->raw().data());
    bytesUploaded_ += texture->raw().size();
    lastUpload_ = texture->bounds();
    entry.version = texture->version();
    it = entries_.emplace(texture.get(), entry).first;
    return entry.name;
  }
  glBindTexture(GL_TEXTURE_2D, it->second.name);
  const Texture2D::Region changed = texture->ChangedSince(it->second.version);
  if (!changed.empty()) Upload(*texture, changed);
  it->second.version = texture->version();
  return it->second.name;
}

void GlTextureCache::Upload(const Texture2D& texture, Texture2D::Region region) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Lets GL step through the region inside the larger picture. In a picture 100 wide, a region at
  // x 10, y 2 starts 40 bytes into row 2, and each following row lies 400 bytes on.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.width());
  const std::uint8_t* first = texture.row(region.y) + static_cast<std::size_t>(region.x) * 4;
  glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE, first);
  // Row length is context state: left set, it would skew later uploads that expect tightly packed
  // rows.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  bytesUploaded_ += static_cast<std::uint64_t>(region.width) * static_cast<std::uint64_t>(region.height) * 4;
  lastUpload_ = region;
}

void GlTextureCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.texture.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine::Gl
