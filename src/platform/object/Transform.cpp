#include "platform/object/Transform.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace Engine {

Transform* Transform::parent() const {
  GameObject* go = gameObject();
  return go && go->parent_ ? go->parent_->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  const Transform* par = parent();
  return par ? par->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* par = parent();
  Vector3 p = par ? par->InverseTransformPoint(world) : world;
  Vector3 unrotated = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
  return Vector3::Scale(unrotated, {inv(localScale_.x), inv(localScale_.y), inv(localScale_.z)});
}

Vector3 Transform::position() const {
  const Transform* par = parent();
  return par ? par->TransformPoint(localPosition_) : localPosition_;
}

void Transform::set_position(Vector3 world) {
  const Transform* par = parent();
  localPosition_ = par ? par->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  const Transform* par = parent();
  return par ? (par->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::set_rotation(Quaternion world) {
  const Transform* par = parent();
  localRotation_ = (par ? Quaternion::Inverse(par->rotation()) * world : world).normalized();
}

Vector3 Transform::lossyScale() const {
  const Transform* par = parent();
  return par ? Vector3::Scale(par->lossyScale(), localScale_) : localScale_;
}

void Transform::Rotate(Vector3 eulerDegrees) {
  localRotation_ = (localRotation_ * Quaternion::Euler(eulerDegrees)).normalized();
}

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
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (std::size_t i = 0; i < t->childCount(); ++i)
      if (t->GetChild(i)->gameObject()->name() == part) {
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
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (!go) return;
  GameObject* np = newParent ? newParent->gameObject() : nullptr;
  if (np == go->parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle

  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = go->activeInHierarchy();

  if (!go->parent_ && !go->scene_) return;
  std::unique_ptr<GameObject> owned = go->TakeFromOwner();
  if (!owned) return;
  go->parent_ = np;
  Scene* targetScene = np ? np->scene_ : go->scene_;
  go->SetSceneRecursive(targetScene);
  if (np) {
    np->children_.push_back(std::move(owned));
  } else if (targetScene) {
    targetScene->roots_.push_back(std::move(owned));
  }

  if (worldPositionStays) {
    set_position(worldPos);
    set_rotation(worldRot);
    Vector3 ps = np ? np->transform()->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  const bool isActive = go->activeInHierarchy();
  if (wasActive != isActive && !go->building_) go->PropagateActivation(isActive);
}

}  // namespace Engine
