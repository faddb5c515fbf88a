#pragma once
// Engine::Context: every service of one engine run, reached by the static facades the game
// calls (Time, Input, PlayerPrefs, SceneManager, ...). It holds a typed pointer to each
// service and owns them in the order they were added; they are destroyed in reverse, so a
// service may use the ones added before it while it is torn down. Nothing makes itself
// current: Runtime (or a test) makes a context current with a Scope, on the thread that
// built it, which is the only thread the main-thread-only facades accept.
//
// A new service is one more pointer below and one Add in the code that builds the context
// (platform/app/EngineServices.cpp).
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/context/Assert.h"

namespace Engine {

class World;
class RoutineScheduler;
class Window;
class Renderer;
class AudioDevice;
class AudioSystem;
class CameraSystem;
class MainThreadQueue;
class WebSystem;
class ContentDatabase;
class TweenManager;
class NavigationSystem;
class AnimationSystem;
class PhysicsWorld;
class UISystem;
struct ObjectTable;
struct ApplicationState;
struct InputState;
struct PrefsState;
struct SceneManagerState;
struct SdkState;
namespace detail {
struct TimeState;
}
namespace Debug {
class OverlayLabels;
}

class Context {
 public:
  Context() : mainThread_(std::this_thread::get_id()) {}
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // Services, in the order they are added. Null while absent.
  ObjectTable* objects = nullptr;
  MainThreadQueue* mainThread = nullptr;  // results of worker threads, drained once a frame
  WebSystem* web = nullptr;  // web requests and reachability probes; joins its threads before the queue goes
  detail::TimeState* time = nullptr;
  InputState* input = nullptr;
  ApplicationState* application = nullptr;
  PrefsState* prefs = nullptr;
  SdkState* sdk = nullptr;
  TweenManager* tweens = nullptr;
  AnimationSystem* animation = nullptr;  // clips, controllers and the live animators
  SceneManagerState* scenes = nullptr;
  NavigationSystem* navigation = nullptr;  // the mesh in use and the agents' crowd
  CameraSystem* cameras = nullptr;  // outlives the world, whose cameras leave it as they go
  ContentDatabase* content = nullptr;
  PhysicsWorld* physics = nullptr;  // outlives the world, whose colliders leave it as they go
  Debug::OverlayLabels* overlayLabels = nullptr;  // the debug overlay's labels of this frame
  UISystem* ui = nullptr;  // canvases and event systems; outlives the world, whose canvases leave it
  AudioSystem* sounds = nullptr;  // clips and voices; outlives the world's sources and the device's pulls
  World* world = nullptr;
  RoutineScheduler* routines = nullptr;  // the world's, borrowed
  // The backends: torn down before the world they draw and play.
  Window* window = nullptr;
  Renderer* renderer = nullptr;
  AudioDevice* audio = nullptr;

  // Takes ownership and points `slot` (one of the members above) at the service. The
  // service is destroyed after every service added later; its slot reads null from then on.
  template <typename T>
  T* Add(T*& slot, std::unique_ptr<T> service) {
    slot = service.get();
    owners_.push_back(std::make_unique<Owner<T>>(slot, std::move(service)));
    return slot;
  }
  template <typename T, typename... A>
  T* Emplace(T*& slot, A&&... args) {
    return Add(slot, std::make_unique<T>(std::forward<A>(args)...));
  }

  // Points `slot` at a service owned by another one (added before): the slot reads null
  // from the moment the services added after it start to be torn down.
  template <typename T>
  T* Borrow(T*& slot, T* service) {
    slot = service;
    owners_.push_back(std::make_unique<Borrowed<T>>(slot));
    return slot;
  }

  // Destroys every service now, in reverse order (the destructor does it too). Owners call
  // it while the context is still current, so that services torn down reach their peers.
  void Clear();

  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

  // The current context, or null between runs.
  static Context* Current() { return current_; }
  // The current context; asserts that there is one. `who` names the caller in the message.
  static Context& Live(const char* who) {
    ENGINE_ASSERT(current_ != nullptr, who);
    return *current_;
  }
  // As Live, and asserts that the caller is on the context's main thread.
  static Context& Main(const char* who) {
    Context& c = Live(who);
    ENGINE_ASSERT(c.IsMainThread(), who);
    return c;
  }

  // Makes a context current for its lifetime and restores the previous one after. Scopes
  // end in the reverse order of their start.
  class Scope {
   public:
    explicit Scope(Context& context) : context_(&context), previous_(current_) { current_ = &context; }
    ~Scope() {
      ENGINE_ASSERT(current_ == context_, "context scopes end out of order (an outer one before an inner one)");
      current_ = previous_;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Context* context_;
    Context* previous_;
  };

 private:
  struct OwnerBase {
    virtual ~OwnerBase() = default;
  };
  template <typename T>
  struct Owner final : OwnerBase {
    Owner(T*& s, std::unique_ptr<T> p) : slot(s), service(std::move(p)) {}
    // The slot still names the service while it is torn down (its own callbacks may reach
    // it through the facades), and reads null once it is gone.
    ~Owner() override {
      service.reset();
      slot = nullptr;
    }
    T*& slot;
    std::unique_ptr<T> service;
  };

  template <typename T>
  struct Borrowed final : OwnerBase {
    explicit Borrowed(T*& s) : slot(s) {}
    ~Borrowed() override { slot = nullptr; }
    T*& slot;
  };

  std::vector<std::unique_ptr<OwnerBase>> owners_;
  std::thread::id mainThread_;
  static inline Context* current_ = nullptr;
};

}  // namespace Engine
