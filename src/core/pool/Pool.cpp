/*
 * Routes each request to the PoolType of its template, which looks for an inactive copy before it
 * instantiates a new one. A copy's active flag is the only record of whether it is free, so a copy
 * deactivated by other code is also handed out again. Giving back or destroying a copy asks the
 * types in turn until one holds it. A scene load reaches ClearAll through the subscription made in
 * the constructor.
 */
#include "core/pool/Pool.h"

#include <algorithm>

#include "platform/context/Context.h"
#include "platform/scene/SceneManager.h"

namespace com::brenhal::core {

namespace {
std::unique_ptr<Pool>& GlobalPool() {
  // The run's global pool; the toolkit's shutdown hook drops it at the end of each run.
  static std::unique_ptr<Pool> pool;
  return pool;
}
}  // namespace

// --- PoolType ---------------------------------------------------------------------------

Pool::PoolType::PoolType(const Engine::Template* templateOrigin, Engine::Transform* rootParent)
    : _templateOrigin(templateOrigin) {
  auto* parent = Engine::GameObject::Create("Parent - " + (templateOrigin ? templateOrigin->name() : std::string()));
  if (rootParent) parent->transform()->SetParent(rootParent, false);
  _parentForUnamagedPoolType = parent;
  // Kept so that GetPoolItem can put a replacement parent under the same root.
  _root = rootParent ? rootParent->gameObject() : nullptr;
}

Engine::Transform* Pool::PoolType::ParentForUnmanagedItems() const {
  Engine::GameObject* parent = _parentForUnamagedPoolType.get();
  return parent ? parent->transform() : nullptr;
}

bool Pool::PoolType::Holds(const Engine::GameObject* item) const {
  return item && std::any_of(_listOfPoolItems.begin(), _listOfPoolItems.end(),
                             [item](const Engine::Ref<Engine::GameObject>& r) { return r.get() == item; });
}

void Pool::PoolType::DropDestroyed() {
  std::erase_if(_listOfPoolItems, [](const Engine::Ref<Engine::GameObject>& r) { return !r; });
}

Engine::GameObject* Pool::PoolType::GetPoolItem(const Engine::Template* templateOrigin, Engine::Vector3 position,
                                                Engine::Quaternion rotation, Engine::Transform* parent) {
  // Copies destroyed by other means (their parent went, a scene unloaded) are no longer ours.
  DropDestroyed();
  // The parent can be destroyed separately from this type, so it is rebuilt here, but only for a
  // request that needs it.
  if (!parent && !_parentForUnamagedPoolType) {
    auto* own = Engine::GameObject::Create("Parent - " + (templateOrigin ? templateOrigin->name() : std::string()));
    if (Engine::GameObject* root = _root.get()) own->transform()->SetParent(root->transform(), false);
    _parentForUnamagedPoolType = own;
  }
  // DropDestroyed has just run, so item is never null in this loop. The scan follows creation
  // order: with A active and B and C inactive, B is returned.
  for (const auto& ref : _listOfPoolItems) {
    Engine::GameObject* item = ref.get();
    if (item->activeSelf()) continue;
    Engine::Transform* t = item->transform();
    if (!parent) {
      t->SetParent(ParentForUnmanagedItems(), true);
      t->set_position(position);
      t->set_rotation(rotation);
    } else {
      // Local values are relative to the current parent, so the copy must be moved under the new
      // parent before they are set.
      t->SetParent(parent, true);
      t->set_localPosition(position);
      t->set_localRotation(rotation);
    }
    // Activation comes last, so whatever reacts to it finds the copy already parented and placed.
    item->SetActive(true);
    return item;
  }
  Engine::GameObject* copy = nullptr;
  if (!parent) {
    copy = Engine::Instantiate(templateOrigin, position, rotation, ParentForUnmanagedItems());
  } else {
    copy = Engine::Instantiate(templateOrigin, parent);
    if (copy) {
      copy->transform()->set_localPosition(position);
      copy->transform()->set_localRotation(rotation);
    }
  }
  // A failed instantiation is not recorded; the caller gets the null.
  if (copy) _listOfPoolItems.emplace_back(copy);
  return copy;
}

// The copy keeps its place in the list, which is how GetPoolItem finds it again. Nothing is added,
// so giving a copy back twice cannot create a duplicate entry.
bool Pool::PoolType::PushPoolItem(Engine::GameObject* item) {
  if (!Holds(item)) return false;
  item->SetActive(false);
  return true;
}

bool Pool::PoolType::RemovePoolItem(Engine::GameObject* item) {
  if (!Holds(item)) return false;
  // The entry goes before the object does, and Pool::Destroy reads the shortened count: from two
  // copies it sees 1 and keeps the type, from one it sees 0 and drops it.
  std::erase_if(_listOfPoolItems, [item](const Engine::Ref<Engine::GameObject>& r) { return r.get() == item; });
  Engine::GameObject::Destroy(item);
  return true;
}

void Pool::PoolType::Reset() {
  for (const auto& ref : _listOfPoolItems) {
    // Entries may refer to copies already destroyed elsewhere, since DropDestroyed runs only in
    // GetPoolItem.
    if (Engine::GameObject* item = ref.get()) Engine::GameObject::Destroy(item);
  }
  _listOfPoolItems.clear();
  if (Engine::GameObject* parent = _parentForUnamagedPoolType.get()) Engine::GameObject::Destroy(parent);
  _parentForUnamagedPoolType.reset();
}

// --- Pool -------------------------------------------------------------------------------

Pool::Pool(std::string prefix) : _prefix(std::move(prefix)) {
  EnsureRoot();
  // The handler captures this, so the token is kept for the destructor to remove; the pool must
  // stay at one address while subscribed.
  _sceneLoadedToken = Engine::SceneManager::sceneLoaded().Add([this](Engine::Scene*, Engine::LoadSceneMode) { ClearAll(); });
  _context = Engine::Context::Current();
}

// Only the subscription is released here. Copies and parent objects stay in the scene unless
// ClearAll was called before.
Pool::~Pool() {
  // A pool that outlives its run has nothing left to unsubscribe from.
  if (_context && Engine::Context::Current() == _context && _context->scenes) {
    Engine::SceneManager::sceneLoaded().Remove(_sceneLoadedToken);
  }
}

Pool& Pool::GlobalPoolManager() {
  auto& pool = GlobalPool();
  // A call after ForgetGlobalPoolManager makes a fresh pool, so a reference obtained earlier must
  // not be kept across runs.
  if (!pool) pool = std::make_unique<Pool>("Global");
  return *pool;
}

void Pool::ForgetGlobalPoolManager() { GlobalPool().reset(); }

Engine::Transform* Pool::RootParent() const {
  Engine::GameObject* root = _rootParentForUnmanagedPoolItem.get();
  return root ? root->transform() : nullptr;
}

Engine::Transform* Pool::EnsureRoot() {
  // Runs in the constructor and whenever a type is added. As a scene load empties the type list,
  // the next request adds a type and so replaces a lost root.
  if (!_rootParentForUnmanagedPoolItem) {
    _rootParentForUnmanagedPoolItem = Engine::GameObject::Create("PoolManager - " + _prefix);
  }
  return RootParent();
}

Pool::PoolType* Pool::FindPoolType(const Engine::Template* templateOrigin) const {
  for (const auto& type : _listForPoolTypes) {
    // Templates match by address, so two templates with the same name get separate types.
    if (type->templateOrigin() == templateOrigin) return type.get();
  }
  return nullptr;
}

Engine::GameObject* Pool::Instantiate(const Engine::Template* templateOrigin, Engine::Transform* parent) {
  return Instantiate(templateOrigin, Engine::Vector3::zero(), Engine::Quaternion::identity(), parent);
}

Engine::GameObject* Pool::Instantiate(const Engine::Template* templateOrigin, Engine::Vector3 position,
                                      Engine::Quaternion rotation, Engine::Transform* parent) {
  if (!templateOrigin) return Engine::Instantiate(templateOrigin, parent);  // reports the null template
  PoolType* type = FindPoolType(templateOrigin);
  if (!type) {
    // Types are held by pointer, so a PoolType obtained from FindPoolType stays put when this
    // vector grows.
    _listForPoolTypes.push_back(std::make_unique<PoolType>(templateOrigin, EnsureRoot()));
    type = _listForPoolTypes.back().get();
  }
  return type->GetPoolItem(templateOrigin, position, rotation, parent);
}

void Pool::Destroy(Engine::GameObject* objectReference, bool destroyIt) {
  for (auto it = _listForPoolTypes.begin(); it != _listForPoolTypes.end(); ++it) {
    PoolType& type = **it;
    if (!destroyIt) {
      if (type.PushPoolItem(objectReference)) return;
      continue;
    }
    if (type.RemovePoolItem(objectReference)) {
      if (type.NumberOfPoolItem() == 0) {
        type.Reset();
        // Erasing invalidates both the iterator and the type reference, so the loop must be left
        // right after it.
        _listForPoolTypes.erase(it);
      }
      return;
    }
  }
}

bool Pool::Clear(const Engine::Template* templateReference) {
  for (auto it = _listForPoolTypes.begin(); it != _listForPoolTypes.end(); ++it) {
    if ((*it)->templateOrigin() != templateReference) continue;
    (*it)->Reset();
    _listForPoolTypes.erase(it);
    return true;
  }
  return false;
}

void Pool::ClearAll() {
  // Dropping a PoolType does not destroy its copies, so each one is reset before the list is
  // emptied.
  for (const auto& type : _listForPoolTypes) type->Reset();
  _listForPoolTypes.clear();
}

}  // namespace com::brenhal::core
