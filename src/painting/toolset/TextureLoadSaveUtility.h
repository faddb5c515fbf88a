#pragma once
// Saving painted textures with a count of the saves kept in the preference store under
// "TEXTURE_LOAD_SAVE_ID". The files are those of PaintingUtility (name + ".jpg" in the data
// folder); the counter counts successful saves, the names come from the caller only.
// Static; main thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/texture/Texture2D.h"

namespace com::brenhal::toolset::texture_painting {

class TextureLoadSaveUtility {
 public:
  static constexpr const char* TEXTURE_LOAD_SAVE_ID = "TEXTURE_LOAD_SAVE_ID";

  // The toolset never fills it: an empty list, for code that keeps pictures of its own.
  static const std::vector<std::shared_ptr<Engine::Texture2D>>& ListOfPictures();
  // The counter + 1 (1 before any save).
  static int GetNumberOfTexture();
  // Saves as PaintingUtility does, then raises the counter; a refused or failed save leaves
  // it as it was.
  static bool SaveTexture(const Engine::Texture2D* texture2D, const std::string& name);
};

}  // namespace com::brenhal::toolset::texture_painting
