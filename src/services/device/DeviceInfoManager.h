#pragma once
// The run-long reader of the device's screen: measures it once when created (and on
// ReCalculateDeviceInfo), sorts the aspect factor (long side over short side) into a class
// with a base resolution, runs the class's content call list on the first frame, sets the
// target frame rate, can wipe the preference store once per application version
// (resetPlayerPrefAtBegining; off unless content turns it on), and puts the smoothed frame
// time and the time scale on the debug overlay (showFPS, showGameSpeed). The first manager
// becomes Instance and survives scene loads; a later one destroys its object. Main thread only.
#include <string>

#include "platform/camera/Camera.h"
#include "platform/content/CallList.h"
#include "platform/math/Vector.h"
#include "platform/object/SingletonBehaviour.h"
#include "platform/routine/Routine.h"

namespace com::brenhal::gameplay::service {

class DeviceInfoManager : public Engine::SingletonBehaviour<DeviceInfoManager> {
 public:
  static constexpr const char* kSingletonName = "DeviceInfoManager";

  // The aspect classes, first matching row first: 9:16 (factor >= 1.77), 10:17 (>= 1.7),
  // 10:16 (>= 1.6), low end (>= 1.5), none (below).
  enum class AspectClass { None, LowEnd, Android10x16, Android09x16, Android10x17 };
  static AspectClass ClassOf(float aspectFactor);
  // "9:16", "10:17", "10:16", "low end" or "none".
  static const char* AspectClassName(AspectClass aspectClass);
  // The live manager's measure, or the screen's as it is now when there is no manager (the
  // layout components work without one).
  static float CurrentAspectFactor();
  static bool CurrentIsPortrait();
  static float AspectFactorOf(float width, float height);

  Engine::Vector2 BASE_RESOLUTION_FOR_ANDROID_LOW_END{320, 480};
  Engine::Vector2 BASE_RESOLUTION_FOR_ANDROID_10x16{480, 800};
  Engine::Vector2 BASE_RESOLUTION_FOR_ANDROID_09x16{360, 640};
  Engine::Vector2 BASE_RESOLUTION_FOR_ANDROID_10x17{600, 1024};

  bool showFPS = false;
  bool showGameSpeed = false;
  int targetedFramePerSec = 60;  // content range 12 to 60
  bool resetPlayerPrefAtBegining = false;

  Engine::CallList<> OnAndroidLowEndDevicesEvent;
  Engine::CallList<> OnAndroid10x16DevicesEvent;
  Engine::CallList<> OnAndroid09x16DevicesEvent;
  Engine::CallList<> OnAndroid10x17DevicesEvent;

  std::string HAS_RESET_PLAYERPREF = "HAS_RESET_PLAYERPREF_";

  float deltaTime = 0;  // smoothed unscaled frame time, seconds

  bool IsPortraitMode() const { return m_ScreenWidth <= m_ScreenHeight; }
  float GetUIPositionFactor() const { return m_UIPositionFactor; }
  float GetAspectRatioFactor() const { return m_AspectRatioFactor; }
  Engine::Vector2 GetAspectRatio() const { return m_AspectRatio; }
  Engine::Vector2 GetScreenSizeMultiplier() const { return m_ScreenSizeMultiplier; }
  AspectClass GetAspectClass() const { return m_AspectClass; }
  // Twice the main camera's orthographic size by that over the aspect factor, times f, the
  // long side along the screen's long side; (0, 0, 1) without a main camera.
  Engine::Vector3 GetScaledValueForSprite(float t_ScalingFactor) const;
  void ReCalculateDeviceInfo();

  bool IsDevice_iPhone() const { return false; }
  bool IsDevice_iPad() const { return false; }
  bool IsDevice_iPhoneX() const { return false; }

  // The overlay's lines as last posted (empty when neither is shown).
  const std::string& FrameTimeText() const { return m_FrameTimeText; }
  const std::string& GameSpeedText() const { return m_GameSpeedText; }

  template <class D>
  static void Describe(D& d) {
    d.Field("BASE_RESOLUTION_FOR_ANDROID_LOW_END", &DeviceInfoManager::BASE_RESOLUTION_FOR_ANDROID_LOW_END);
    d.Field("BASE_RESOLUTION_FOR_ANDROID_10x16", &DeviceInfoManager::BASE_RESOLUTION_FOR_ANDROID_10x16);
    d.Field("BASE_RESOLUTION_FOR_ANDROID_09x16", &DeviceInfoManager::BASE_RESOLUTION_FOR_ANDROID_09x16);
    d.Field("BASE_RESOLUTION_FOR_ANDROID_10x17", &DeviceInfoManager::BASE_RESOLUTION_FOR_ANDROID_10x17);
    d.Field("showFPS", &DeviceInfoManager::showFPS);
    d.Field("showGameSpeed", &DeviceInfoManager::showGameSpeed);
    d.Field("targetedFramePerSec", &DeviceInfoManager::targetedFramePerSec);
    d.Field("resetPlayerPrefAtBegining", &DeviceInfoManager::resetPlayerPrefAtBegining);
    d.Field("OnAndroidLowEndDevicesEvent", &DeviceInfoManager::OnAndroidLowEndDevicesEvent);
    d.Field("OnAndroid10x16DevicesEvent", &DeviceInfoManager::OnAndroid10x16DevicesEvent);
    d.Field("OnAndroid09x16DevicesEvent", &DeviceInfoManager::OnAndroid09x16DevicesEvent);
    d.Field("OnAndroid10x17DevicesEvent", &DeviceInfoManager::OnAndroid10x17DevicesEvent);
    d.Method("ReCalculateDeviceInfo", &DeviceInfoManager::ReCalculateDeviceInfo);
  }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  Engine::Routine ResetPlayerPrefs(std::string markerKey);
  void PostOverlay();

  Engine::Camera* MainCamera() const;

  Engine::Ref<Engine::Camera> m_MainCameraReference;
  float m_ScreenWidth = 0;
  float m_ScreenHeight = 0;
  Engine::Vector2 m_AspectRatio{0, 0};
  float m_AspectRatioFactor = 0;
  Engine::Vector2 m_ScreenSizeMultiplier{0, 0};
  float m_UIPositionFactor = 0;
  AspectClass m_AspectClass = AspectClass::None;
  std::string m_FrameTimeText;
  std::string m_GameSpeedText;
};

}  // namespace com::brenhal::gameplay::service
