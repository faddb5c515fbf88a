/*
 * Fills a Context with the services of a run and registers the component types with the type
 * registry. The steps build on one another: AddBase supplies the services that need no content,
 * AddWorld adds the content, physics, UI, sounds and world, and AddBackends adds the window,
 * renderer and audio device. They share nothing but the Context, whose slots later steps read, so
 * they are called in that order. A backend that cannot be opened is replaced by its null
 * counterpart, which leaves the window, renderer and audio slots filled in every case.
 */
#include "platform/app/EngineServices.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/TypeRegistry.h"
#include "platform/context/Context.h"
#include "platform/debug/DebugOverlay.h"
#include "platform/debug/OverlayLabels.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/object/ObjectTable.h"
#include "platform/object/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/StickmanRenderer.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlScenePass.h"
#include "platform/render/gl/GlUiPass.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/MarlowenSdk.h"
#include "platform/text/TextLabel.h"
#include "platform/thread/MainThreadQueue.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RoundedShape.h"
#include "platform/video/VideoPlayer.h"
#include "platform/window/NullWindow.h"
#include "platform/window/SdlWindow.h"
#include "platform/web/WebSystem.h"

namespace Engine {

// The built-ins go first and the physics types last, through a function of their own, which is why
// no physics component is listed here. The string is the name a type is registered under; types
// from the UI namespace are given without it, as in "Image" for UI::Image.
void EngineServices::RegisterTypes() {
  TypeRegistry::RegisterBuiltins();
  TypeRegistry::RegisterComponent<NavMeshSurface>("NavMeshSurface");
  TypeRegistry::RegisterComponent<NavMeshSource>("NavMeshSource");
  TypeRegistry::RegisterComponent<NavMeshAgent>("NavMeshAgent");
  TypeRegistry::RegisterComponent<BezierPath>("BezierPath");
  TypeRegistry::RegisterComponent<Camera>("Camera");
  TypeRegistry::RegisterComponent<CameraBrain>("CameraBrain");
  TypeRegistry::RegisterComponent<VirtualCamera>("VirtualCamera");
  TypeRegistry::RegisterComponent<CameraNoise>("CameraNoise");
  TypeRegistry::RegisterComponent<Animator>("Animator");
  TypeRegistry::RegisterComponent<Canvas>("Canvas");
  TypeRegistry::RegisterComponent<CanvasScaler>("CanvasScaler");
  TypeRegistry::RegisterComponent<UI::Image>("Image");
  TypeRegistry::RegisterComponent<UI::RoundedShape>("RoundedShape");
  TypeRegistry::RegisterComponent<UI::Button>("Button");
  TypeRegistry::RegisterComponent<UI::EventTrigger>("EventTrigger");
  TypeRegistry::RegisterComponent<UI::EventSystem>("EventSystem");
  TypeRegistry::RegisterComponent<UI::GridLayoutGroup>("GridLayoutGroup");
  TypeRegistry::RegisterComponent<UI::HorizontalLayoutGroup>("HorizontalLayoutGroup");
  TypeRegistry::RegisterComponent<TextLabel>("TextLabel");
  TypeRegistry::RegisterComponent<MeshRenderer>("MeshRenderer");
  TypeRegistry::RegisterComponent<MeshFilter>("MeshFilter");
  TypeRegistry::RegisterComponent<StickmanRenderer>("StickmanRenderer");
  TypeRegistry::RegisterComponent<ParticleSystem>("ParticleSystem");
  TypeRegistry::RegisterComponent<AudioSource>("AudioSource");
  TypeRegistry::RegisterComponent<AudioListener>("AudioListener");
  TypeRegistry::RegisterComponent<VideoPlayer>("VideoPlayer");
  Physics::RegisterTypes();
}

// The order of these lines is the order of dependency, and teardown relies on it as well. A new
// service belongs after everything it uses and before everything that uses it.
void EngineServices::AddBase(Context& context) {
  context.Emplace(context.objects);
  context.Emplace(context.mainThread);
  // The web service is handed the main-thread queue by reference, so the queue has to exist before
  // this line and outlive the service.
  context.Emplace(context.web, *context.mainThread);
  context.Emplace(context.time);
  context.Emplace(context.input);
  context.Emplace(context.application);
  PlayerPrefs::Install(context);
  MarlowenSdk::Install(context);
  context.Emplace(context.tweens);
  context.Emplace(context.animation);
  context.Emplace(context.scenes);
  context.Emplace(context.navigation);
  context.Emplace(context.cameras);
  context.Emplace(context.overlayLabels);
}

// A null contentRoot leaves the content slot empty and gives the sounds an empty path; the
// physics, UI and world are built either way. The pointer is only read during the call.
void EngineServices::AddWorld(Context& context, const std::filesystem::path* contentRoot) {
  if (contentRoot) context.Emplace(context.content, *contentRoot);
  context.Emplace(context.physics);
  context.Emplace(context.ui);
  // Sound files are looked for in the audio folder under the content root: with a root of "assets"
  // the path is "assets/audio".
  context.Emplace(context.sounds, contentRoot ? *contentRoot / "audio" : std::filesystem::path());
  context.Emplace(context.world);
  // Layer names come from the content, so this waits until both the content and the world exist.
  // Without content, or when it defines no names, the world keeps the layers it was built with.
  if (context.content && context.content->layerNames()) context.world->layers().SetNames(*context.content->layerNames());
  // The routines are part of the world, so the context only borrows the pointer. It is valid as
  // long as the world is, and can be taken only after the world was added.
  context.Borrow(context.routines, &context.world->routines());
}

namespace {
// A window with a native handle decides first, and the offscreen option counts only without one.
// When neither applies, the null renderer is the intended result and nothing is logged; when a GL
// context was wanted but could not be made, the same renderer is returned with an error in the
// log.
std::unique_ptr<Renderer> MakeRenderer(const Window& window, const BackendOptions& options) {
  std::unique_ptr<Gl::GlContext> gl;
  // Drawing goes to the window itself here. The offscreen context below takes its size from the
  // window object instead, so even a run without a visible window needs one to give the width and
  // height.
  if (window.nativeHandle()) gl = Gl::GlContext::OnWindow(window.nativeHandle());
  else if (options.offscreenRenderer) gl = Gl::GlContext::Offscreen(window.width(), window.height());
  else return std::make_unique<NullRenderer>();
  if (!gl) {
    Log::Error("Renderer: no OpenGL context (see above); nothing is drawn and no screenshot can be taken");
    return std::make_unique<NullRenderer>();
  }
  // The description has to be read here, before the context is moved into the renderer below.
  Log::Info("Renderer: OpenGL " + gl->description() + (gl->offscreen() ? ", offscreen" : ""));
  Gl::GlPasses scene, ui;
  scene.push_back(Gl::MakeScenePass());
  ui.push_back(Gl::MakeUiPass());
  std::unique_ptr<Gl::GlPass> overlay;
  // Without --overlay it draws only the labels code posts (and starts nothing until one comes).
  overlay = std::make_unique<Debug::DebugOverlay>(options.overlay);
  return std::make_unique<Gl::GlRenderer>(std::move(gl), std::move(scene), std::move(ui), std::move(overlay),
                                          options.assets);
}
}  // namespace

// Call it after AddWorld: the sounds are connected to the audio device at the end, and only if
// they are already in the context. Each backend falls back separately, so a run may have a window
// and no sound, or the reverse.
void EngineServices::AddBackends(Context& context, const BackendOptions& options) {
  std::unique_ptr<Window> window;
  if (options.window) {
    std::string why;
    // A missing display is an expected case, so the reason is logged as information and not as an
    // error, and the pointer stays empty for the fallback below.
    window = SdlWindow::Create({}, &why);
    if (!window) Log::Info("The window cannot open (" + why + "); running headless");
  }
  if (!window) window = std::make_unique<NullWindow>();
  // The window goes into the context before the renderer is made, because MakeRenderer takes its
  // handle and size from there.
  context.Add(context.window, std::move(window));
  context.Add(context.renderer, MakeRenderer(*context.window, options));
  std::unique_ptr<AudioDevice> device;
  if (options.soundCard) device = SdlAudioDevice::Open();
  if (!device) device = std::make_unique<NullAudioDevice>();
  context.Add(context.audio, std::move(device));
  // The device pulls its sound from this mix. Without AddWorld there are no sounds, and the device
  // is left without a mix.
  if (context.sounds) context.audio->SetMix(context.sounds);
}
}  // namespace Engine
