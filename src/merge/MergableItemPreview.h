#pragma once
// The drag preview: one UI image, owned by a board, that shows the held item's icon under
// the finger between a press and its release. It never takes pointer hits, so a release
// always reaches the slot under it. Positions are offsets from its parent's centre in the
// units of the canvas it lives in. Abstract: the concrete preview adds its own look.
#include "merge/MergableItemAsset.h"
#include "platform/math/Vector.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace Engine {
class RectTransform;
}

namespace GameFramework::Merge {

class MergableItemPreview : public Engine::Behaviour {
 public:
  // Length of the grow and shrink animations, seconds of game time.
  static constexpr float kScaleAnimationDuration = 0.1f;

  // Shows the item: its icon, then a grow from scale 0 to 1.
  void AssignPreviewImage(MergableItemAsset* mergableItemAsset);
  // Hides it with a shrink from 1 to 0; a running grow is left to run.
  void ClearPreviewImage(MergableItemAsset* mergableItemAsset);
  // Places the preview at this offset from its parent's centre.
  void MoveAtScreen(Engine::Vector2 position);

  Engine::RectTransform* RectTransformReference() const { return _rectTransform.get(); }

  Engine::Ref<Engine::UI::Image> _previewImage;

  template <class D>
  static void Describe(D& d) {
    d.Field("_previewImage", &MergableItemPreview::_previewImage);
  }

 protected:
  void Awake() override;

  virtual void OnPreviewImageAssigned(MergableItemAsset* mergableItemAsset) = 0;
  virtual void OnPreviewImageCleared(MergableItemAsset* mergableItemAsset) = 0;
  virtual void OnMovingPreviewImage(Engine::Vector2 screenPosition) = 0;

  Engine::Ref<Engine::RectTransform> _rectTransform;
  Engine::Tween _tweenForPreviewAppearing;
  Engine::Tween _tweenForPreviewDisappearing;
};

}  // namespace GameFramework::Merge
