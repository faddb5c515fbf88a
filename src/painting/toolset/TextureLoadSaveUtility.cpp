/*
 * Saves a painted texture through PaintingUtility and, only when that succeeds, raises a counter
 * in the preference store.
 */
#include "painting/toolset/TextureLoadSaveUtility.h"

#include "painting/toolset/PaintingUtility.h"
#include "platform/prefs/PlayerPrefs.h"

namespace com::brenhal::toolset::texture_painting {

const std::vector<std::shared_ptr<Engine::Texture2D>>& TextureLoadSaveUtility::ListOfPictures() {
  // Process-wide and never written: an empty list needs no run of its own.
  static const std::vector<std::shared_ptr<Engine::Texture2D>> pictures;
  return pictures;
}

// After two successful saves the counter is 2 and this gives 3, the number the next save will
// have.
int TextureLoadSaveUtility::GetNumberOfTexture() { return Engine::PlayerPrefs::GetInt(TEXTURE_LOAD_SAVE_ID, 0) + 1; }

bool TextureLoadSaveUtility::SaveTexture(const Engine::Texture2D* texture2D, const std::string& name) {
  const int counter = Engine::PlayerPrefs::GetInt(TEXTURE_LOAD_SAVE_ID, 0);
  if (!PaintingUtility::SaveTexture(texture2D, name)) return false;
  Engine::PlayerPrefs::SetInt(TEXTURE_LOAD_SAVE_ID, counter + 1);
  return true;
}

}  // namespace com::brenhal::toolset::texture_painting
