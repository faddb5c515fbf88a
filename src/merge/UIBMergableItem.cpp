#include "merge/UIBMergableItem.h"

namespace GameFramework::Merge {

void UIBMergableItem::OnPointerDown(Engine::UI::PointerEventData&) {}
void UIBMergableItem::OnPointerUp(Engine::UI::PointerEventData&) {}

}  // namespace GameFramework::Merge
