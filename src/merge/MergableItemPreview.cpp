#include "merge/MergableItemPreview.h"

#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"

namespace GameFramework::Merge {

void MergableItemPreview::Awake() {
  _rectTransform = dynamic_cast<Engine::RectTransform*>(transform());
  if (Engine::RectTransform* rect = _rectTransform.get()) {
    rect->set_pivot({0.5f, 0.5f});
    rect->set_anchorMin({0.5f, 0.5f});
    rect->set_anchorMax({0.5f, 0.5f});
  }
  transform()->set_localScale({0, 0, 0});
  // The preview lies under the finger: none of its art may take the release away from the
  // slot below it.
  if (_previewImage) _previewImage->set_raycastTarget(false);
  for (Engine::UI::Graphic* graphic : gameObject()->GetComponentsInChildren<Engine::UI::Graphic>(true))
    graphic->set_raycastTarget(false);
}

void MergableItemPreview::AssignPreviewImage(MergableItemAsset* mergableItemAsset) {
  // Slots are pressed only while they hold an item; an empty one has nothing to show.
  if (!mergableItemAsset) return;
  if (_previewImage) _previewImage->set_sprite(mergableItemAsset->Icon());
  OnPreviewImageAssigned(mergableItemAsset);
  if (_tweenForPreviewAppearing.IsPlaying()) _tweenForPreviewAppearing.Kill();
  // From an explicit 0, so a shrink still running cannot give the grow its start value.
  transform()->set_localScale({0, 0, 0});
  _tweenForPreviewAppearing = Engine::Tweens::To(Engine::Vector3{0, 0, 0}, Engine::Vector3{1, 1, 1},
                                                 kScaleAnimationDuration,
                                                 [this](Engine::Vector3 s) { transform()->set_localScale(s); })
                                  .SetTarget(this);
}

void MergableItemPreview::ClearPreviewImage(MergableItemAsset* mergableItemAsset) {
  if (!mergableItemAsset) return;
  OnPreviewImageCleared(mergableItemAsset);
  transform()->set_localScale({1, 1, 1});
  _tweenForPreviewDisappearing = Engine::Tweens::To(Engine::Vector3{1, 1, 1}, Engine::Vector3{0, 0, 0},
                                                    kScaleAnimationDuration,
                                                    [this](Engine::Vector3 s) { transform()->set_localScale(s); })
                                     .SetTarget(this);
}

void MergableItemPreview::MoveAtScreen(Engine::Vector2 position) {
  if (Engine::RectTransform* rect = _rectTransform.get()) rect->set_anchoredPosition(position);
  OnMovingPreviewImage(position);
}

}  // namespace GameFramework::Merge
