#pragma once
// The game's drag preview: its rounded background takes the held item's colour and its
// outline breathes between _minOutlineWidth x _maxOutlineWidth and _maxOutlineWidth while it
// is shown. Owned by the board's scene; main thread only.
#include "merge/MergableItemPreview.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RoundedShape.h"

namespace Game::Scripts {

class UIIMergableItemPreview : public GameFramework::Merge::MergableItemPreview {
 public:
  using MergableItemAsset = GameFramework::Merge::MergableItemAsset;

  Engine::Ref<Engine::UI::RoundedShape> _previewImageBackground;
  float _minOutlineWidth = 0.5f;
  float _maxOutlineWidth = 1;
  float _durationForOutlineWidthAnimation = 0.5f;

  bool IsOutlineBreathing() const { return _outlineTween.IsPlaying(); }

  template <class D>
  static void Describe(D& d) {
    GameFramework::Merge::MergableItemPreview::Describe(d);
    d.Field("_previewImageBackground", &UIIMergableItemPreview::_previewImageBackground);
    d.Field("_minOutlineWidth", &UIIMergableItemPreview::_minOutlineWidth);
    d.Field("_maxOutlineWidth", &UIIMergableItemPreview::_maxOutlineWidth);
    d.Field("_durationForOutlineWidthAnimation", &UIIMergableItemPreview::_durationForOutlineWidthAnimation);
  }

 protected:
  void OnPreviewImageAssigned(MergableItemAsset* mergableItemAsset) override;
  void OnPreviewImageCleared(MergableItemAsset* mergableItemAsset) override;
  void OnMovingPreviewImage(Engine::Vector2 screenPosition) override;

 private:
  Engine::Tween _outlineTween;
};

}  // namespace Game::Scripts
