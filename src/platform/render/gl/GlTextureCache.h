#pragma once
// The GL copies of the Texture2Ds a pass draws: made on first use with the whole picture,
// then brought up to date on each bind with only the region changed since the last upload
// (glTexSubImage2D of Texture2D::ChangedSince). A copy whose texture is gone is freed by the
// next Collect. Owned by a pass; made and used while its context is current.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/texture/Texture2D.h"

namespace Engine::Gl {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // Uploads what changed and binds the texture to texture unit `unit`; returns its GL name.
  std::uint32_t Bind(const std::shared_ptr<Texture2D>& texture, int unit);
  // Frees the copies of textures nobody holds any more.
  void Collect();

  std::size_t size() const { return entries_.size(); }
  // Bytes of pixels sent to GL so far, and the region the last upload sent.
  std::uint64_t bytesUploaded() const { return bytesUploaded_; }
  Texture2D::Region lastUpload() const { return lastUpload_; }

 private:
  struct Entry {
    std::weak_ptr<Texture2D> texture;
    std::uint32_t name = 0;
    std::uint64_t version = 0;
  };
  void Upload(const Texture2D& texture, Texture2D::Region region);

  std::unordered_map<const Texture2D*, Entry> entries_;
  std::uint64_t bytesUploaded_ = 0;
  Texture2D::Region lastUpload_;
};

}  // namespace Engine::Gl
