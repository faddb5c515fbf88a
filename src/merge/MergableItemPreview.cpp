#include "merge/MergableItemPreview.h"

#include "platform/object/RectTransform.h"

namespace GameFramework::Merge {

void MergableItemPreview::AssignPreviewImage(MergableItemAsset*) {}
void MergableItemPreview::ClearPreviewImage(MergableItemAsset*) {}
void MergableItemPreview::MoveAtScreen(Engine::Vector2) {}
void MergableItemPreview::Awake() {}

}  // namespace GameFramework::Merge
