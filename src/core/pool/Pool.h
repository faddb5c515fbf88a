#pragma once
// A pool of scene objects made from object templates: giving a copy back only deactivates it,
// and the next request for the same template reactivates it. Each template in use has a
// PoolType holding every copy made from it, in use (active) or free (inactive). A plain
// class, not a component: a program creates named pools, and the global pool ("Global") is
// made on first use and forgotten at the end of the run. Every scene load clears all copies
// of every pool. The pool owns its root object "PoolManager - " + prefix, one parent object
// per template and the copies; copies handed out stay the pool's and come back with Destroy.
// The root lives in the active scene; when a scene load has taken it away, the next request
// makes a new one. Main thread only, with a live engine context.
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Template.h"
#include "platform/context/Context.h"
#include "platform/event/Event.h"
#include "platform/math/Vector.h"
#include "platform/object/GameObject.h"

namespace com::brenhal::core {

class Pool {
 public:
  class PoolType {
   public:
    // Makes "Parent - " + the template's name under the root.
    PoolType(const Engine::Template* templateOrigin, Engine::Transform* rootParent);

    const Engine::Template* templateOrigin() const { return _templateOrigin.get(); }
    void set_templateOrigin(const Engine::Template* templateOrigin) { _templateOrigin = templateOrigin; }
    int NumberOfPoolItem() const { return static_cast<int>(_listOfPoolItems.size()); }
    // The parent of copies asked for without one (null once reset or destroyed).
    Engine::Transform* ParentForUnmanagedItems() const;

    // The first free copy, reactivated and placed, or a new copy: without a parent it goes
    // under this type's parent at the world position and rotation, with one under that parent
    // at the local position and rotation.
    Engine::GameObject* GetPoolItem(const Engine::Template* templateOrigin, Engine::Vector3 position,
                                    Engine::Quaternion rotation, Engine::Transform* parent);
    // Deactivates the copy if it is one of this type's; true then.
    bool PushPoolItem(Engine::GameObject* item);
    // Takes the copy out of the list and destroys it if it is one of this type's; true then.
    bool RemovePoolItem(Engine::GameObject* item);
    // Destroys every copy that still exists and the parent object; the type is not used again.
    void Reset();

   private:
    bool Holds(const Engine::GameObject* item) const;
    void DropDestroyed();

    Engine::Ref<const Engine::Template> _templateOrigin;
    Engine::Ref<Engine::GameObject> _parentForUnamagedPoolType;
    Engine::Ref<Engine::GameObject> _root;
    std::vector<Engine::Ref<Engine::GameObject>> _listOfPoolItems;
  };

  explicit Pool(std::string prefix);
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // The run's global pool, prefix "Global", made on first read.
  static Pool& GlobalPoolManager();
  // The end of a run: the global pool is dropped (its objects went with the world).
  static void ForgetGlobalPoolManager();

  Engine::GameObject* Instantiate(const Engine::Template* templateOrigin, Engine::Transform* parent = nullptr);
  Engine::GameObject* Instantiate(const Engine::Template* templateOrigin, Engine::Vector3 position,
                                  Engine::Quaternion rotation, Engine::Transform* parent = nullptr);
  // Gives a copy back (deactivates it), or with destroyIt destroys it for good; a type left
  // with no copies is reset and removed. An object the pool never made is left untouched.
  void Destroy(Engine::GameObject* objectReference, bool destroyIt = false);
  // Destroys every copy of one template and forgets its type; false if it had none.
  bool Clear(const Engine::Template* templateReference);
  void ClearAll();

  const std::string& Prefix() const { return _prefix; }
  Engine::Transform* RootParent() const;
  const std::vector<std::unique_ptr<PoolType>>& ListForPoolTypes() const { return _listForPoolTypes; }
  // The type holding the template's copies, or null.
  PoolType* FindPoolType(const Engine::Template* templateOrigin) const;

 private:
  Engine::Transform* EnsureRoot();

  std::string _prefix;
  Engine::Ref<Engine::GameObject> _rootParentForUnmanagedPoolItem;
  std::vector<std::unique_ptr<PoolType>> _listForPoolTypes;
  Engine::EventToken _sceneLoadedToken = 0;
  Engine::Context* _context = nullptr;  // the run whose scene loads clear this pool
};

}  // namespace com::brenhal::core
