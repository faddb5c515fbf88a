/*
 * Decides when a group must lay out and runs the pass, leaving the geometry to the derived class's
 * Arrange. LayoutIfChanged compares the dirty flag, rect, children version and size with those of
 * the last layout; Rebuild gathers the children, arranges them, records the new state and then
 * checks the groups on those children. A forced rebuild marks each group dirty and sends it
 * through the same check.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"

namespace Engine::UI {

namespace {

void RebuildBelow(GameObject* go) {
  // An inactive object ends the walk here, so nothing below it is laid out either.
  if (!go->activeInHierarchy()) return;
  for (LayoutGroup* group : go->GetComponents<LayoutGroup>())
    if (group->isActiveAndEnabled()) {
      group->SetDirty();
      group->LayoutIfChanged();
    }
  for (std::size_t i = 0; i < go->children().size(); ++i) RebuildBelow(go->children()[i].get());
}

}  // namespace

void LayoutGroup::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (rect && rect->gameObject()) RebuildBelow(rect->gameObject());
}

void LayoutGroup::set_padding(const RectOffset& value) { Change(padding_, value); }

void LayoutGroup::set_childAlignment(TextAnchor value) { Change(childAlignment_, value); }

RectTransform* LayoutGroup::OwnRect() const { return dynamic_cast<RectTransform*>(gameObject()->transform()); }

bool LayoutGroup::LayoutIfChanged() {
  RectTransform* rt = OwnRect();
  if (!rt) return false;
  const Vector2 size = rt->rect().size();
  if (!dirty_ && seenRect_.get() == rt && rt->childrenVersion() == seenVersion_ && size == seenSize_) return false;
  // Stored before Rebuild, which passes this size to Arrange.
  seenSize_ = size;
  Rebuild();
  return true;
}

void LayoutGroup::Rebuild() {
  RectTransform* rt = OwnRect();
  children_.clear();
  GameObject* go = gameObject();
  for (const auto& child : go->children())
    if (child->activeSelf() && child->IsAlive())
      if (auto* r = dynamic_cast<RectTransform*>(child->transform())) children_.push_back(r);
  // Runs even with no children, so an Arrange must accept an empty list.
  Arrange(children_, seenSize_);
  // After the placing, which counts as changes of the children's shapes.
  dirty_ = false;
  seenRect_ = rt;
  // Read again after placing; the version from before would differ at the next check and cause a
  // layout every frame.
  seenVersion_ = rt->childrenVersion();
  ++layoutCount_;
  // Groups on the children see their new sizes now rather than a frame later.
  for (RectTransform* child : children_)
    for (LayoutGroup* group : child->gameObject()->GetComponents<LayoutGroup>())
      if (group->isActiveAndEnabled()) group->LayoutIfChanged();
  // Leaves no raw child pointers behind between layouts.
  children_.clear();
}

Vector2 LayoutGroup::AlignmentFractions() const {
  const int anchor = static_cast<int>(Checked(childAlignment_, TextAnchor::LowerRight, TextAnchor::UpperLeft, "childAlignment"));
  // The enum runs row by row, three to a row: MiddleRight is 5, so x is 5 % 3 = 2, giving 1, and y
  // is 5 / 3 = 1, giving 0.5.
  return {static_cast<float>(anchor % 3) * 0.5f, static_cast<float>(anchor / 3) * 0.5f};
}

void LayoutGroup::ReportBadSetting(const char* setting, int value) const {
  // One flag serves all settings, so a second bad setting in the same group falls back silently.
  if (reportedSetting_) return;
  reportedSetting_ = true;
  Log::Warning("LayoutGroup on '" + gameObject()->name() + "': " + setting + " " + std::to_string(value) +
               " is not one of its values; using the default");
}

void LayoutGroup::Place(RectTransform* child, Vector2 offset, Vector2 size) {
  const Vector2 pivot = child->pivot();
  // Anchored positions go to the pivot with y up, hence the negated y. Offset (10, 20), size (100,
  // 50) and a centred pivot give (60, -45).
  child->SetPlacement({0, 1}, {0, 1}, {offset.x + size.x * pivot.x, -offset.y - size.y * (1 - pivot.y)}, size);
}

}  // namespace Engine::UI
