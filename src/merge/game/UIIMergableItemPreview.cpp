/*
 * Assigning an item tints the background and starts an endless outline tween, and clearing it
 * kills that tween; assigning again first kills the earlier one.
 */
#include "merge/game/UIIMergableItemPreview.h"

#include "merge/MergableItemAsset.h"
#include "platform/tween/Tweens.h"

namespace Game::Scripts {

void UIIMergableItemPreview::OnPreviewImageAssigned(MergableItemAsset* mergableItemAsset) {
  auto* background = _previewImageBackground.get();
  if (background && mergableItemAsset) background->set_color(mergableItemAsset->Colour());
  _outlineTween.Kill();
  if (!background) return;
  // The callback captures this Ref and tests it on each step, so a tick after the shape is gone
  // writes nothing.
  Engine::Ref<Engine::UI::RoundedShape> shape(background);
  // The minimum is a fraction of the maximum: 0.5 and 2 swing between 1 and 2.
  _outlineTween = Engine::Tweens::To(_minOutlineWidth * _maxOutlineWidth, _maxOutlineWidth,
                                     _durationForOutlineWidthAnimation,
                                     [shape](float width) {
                                       if (shape) shape->set_outlineWidth(width);
                                     })
                      .SetLoops(-1, Engine::LoopType::Yoyo)
                      .SetTarget(background);
}

void UIIMergableItemPreview::OnPreviewImageCleared(MergableItemAsset* /*mergableItemAsset*/) { _outlineTween.Kill(); }

void UIIMergableItemPreview::OnMovingPreviewImage(Engine::Vector2 /*screenPosition*/) {}

}  // namespace Game::Scripts
