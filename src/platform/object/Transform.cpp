/*
 * Computes world placement on demand from local values and edits the object hierarchy. Setters
 * that take world values convert them into the parent's space and store the local result, which
 * marks the subtree stale; the next read goes through Recompute. Parent and child links belong to
 * GameObject, so a transform without an object reads as having no parent and no children.
 * SetParent ties both halves together: it moves the ownership, then repairs placement and
 * activation.
 */
#include "platform/object/Transform.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace Engine {

Transform* Transform::parent() const {
  GameObject* go = gameObject();
  return go && go->parent_ ? go->parent_->transform() : nullptr;
}

void Transform::Invalidate() {
  dirty_ = true;
  if (GameObject* go = gameObject())
    for (auto& child : go->children_) child->transform_->MarkDirty();
}

void Transform::Recompute() const {
  const Transform* par = parent();
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (par) {
    // Reading the parent's placement refreshes it first. That keeps a fresh transform from sitting
    // below a stale one, which MarkDirty relies on when it stops early.
    const WorldPlacement& up = par->Placement();
    world_.localToWorld = up.localToWorld * local;
    world_.rotation = (up.rotation * localRotation_).normalized();
    world_.lossyScale = Vector3::Scale(up.lossyScale, localScale_);
  } else {
    world_.localToWorld = local;
    world_.rotation = localRotation_;
    world_.lossyScale = localScale_;
  }
  world_.position = world_.localToWorld.GetPosition();
  dirty_ = false;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* par = parent();
  // The recursion undoes the outermost ancestor first, then at each level translation, rotation
  // and scale, the reverse of the order in which TRS applies them.
  Vector3 p = par ? par->InverseTransformPoint(world) : world;
  // Step by step rather than through the inverse matrix: an axis scaled to zero maps to 0
  // instead of making the whole point undefined.
  Vector3 unrotated = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
  return Vector3::Scale(unrotated, {inv(localScale_.x), inv(localScale_.y), inv(localScale_.z)});
}

void Transform::set_position(Vector3 world) {
  const Transform* par = parent();
  set_localPosition(par ? par->InverseTransformPoint(world) : world);
}

void Transform::set_rotation(Quaternion world) {
  const Transform* par = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  set_localRotation(par ? Quaternion::Inverse(par->rotation()) * world : world);
}

void Transform::Rotate(Vector3 eulerDegrees) { set_localRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }

std::size_t Transform::childCount() const { return gameObject() ? gameObject()->children_.size() : 0; }

Transform* Transform::GetChild(std::size_t index) const {
  GameObject* go = gameObject();
  return go && index < go->children_.size() ? go->children_[index]->transform() : nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* t = this;
  std::size_t start = 0;
  // For "a/b" the parts are "a" (start 0) and "b" (start 2). With <=, the empty part after a
  // trailing slash is still looked up as a name.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (std::size_t i = 0; i < t->childCount(); ++i)
      if (t->GetChild(i)->gameObject()->name() == part) {
        // Among children of the same name the first in sibling order wins.
        next = t->GetChild(i);
        break;
      }
    if (!next) return nullptr;
    t = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this transform itself, so SetParent's cycle test also refuses an object as its own
  // parent.
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

std::size_t Transform::GetSiblingIndex() const {
  const GameObject* go = gameObject();
  if (!go || !go->parent_) return 0;
  const auto& list = go->parent_->children_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == go) return i;
  return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
  GameObject* go = gameObject();
  if (!go || !go->parent_) return;
  auto& list = go->parent_->children_;
  const std::size_t from = GetSiblingIndex();
  // With 3 children, an index of 9 becomes 2.
  const std::size_t to = std::min(index, list.size() - 1);
  if (from == to) return;
  auto owned = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  // The target counts places after the removal: moving A in A B C to 2 gives B C A.
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(owned));
  go->parent_->transform_->NoteChildrenChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (!go) return;
  GameObject* np = newParent ? newParent->gameObject() : nullptr;
  if (np == go->parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle

  // Read while the old parent chain is still in place; after the move these would give other
  // values.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = go->activeInHierarchy();

  if (!go->parent_ && !go->scene_) return;
  std::unique_ptr<GameObject> owned = go->TakeFromOwner();
  if (!owned) return;
  go->parent_ = np;
  if (np) np->transform_->NoteChildrenChanged();
  // An object moved to the top level stays in its scene; under a parent it joins the parent's.
  Scene* targetScene = np ? np->scene_ : go->scene_;
  go->SetSceneRecursive(targetScene);
  if (np) {
    np->children_.push_back(std::move(owned));
  } else if (targetScene) {
    targetScene->AddRoot(std::move(owned));
  }
  MarkDirty();  // the new parent's placement is not the old one's

  if (worldPositionStays) {
    set_position(worldPos);
    set_rotation(worldRot);
    Vector3 ps = np ? np->transform()->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent is zero,
    // the world value is stored as it is.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    set_localScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  OnTransformParentChanged();
  const bool isActive = go->activeInHierarchy();
  // Comes last, so that activation sees the new parent and placement, and only when the effective
  // state changed.
  if (wasActive != isActive && !go->building_) go->PropagateActivation(isActive);
}

}  // namespace Engine
