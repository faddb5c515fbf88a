/*
 * Measures the screen, derives an aspect class and scale factors from it, and posts frame timing
 * to the debug overlay. Awake sets the frame rate, claims the instance and takes the measure;
 * Start then runs the call list of the class found, so the measure has to come first. Each frame
 * Update smooths the frame time and LateUpdate posts it. The instance getters return the stored
 * measure, which changes only when ReCalculateDeviceInfo runs.
 */
#include "services/device/DeviceInfoManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/app/Application.h"
#include "platform/debug/OverlayLabels.h"
#include "platform/log/Log.h"
#include "platform/object/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/window/Screen.h"

namespace com::brenhal::gameplay::service {

namespace {

// Fixed-point text rounded half away from zero, as the custom formats "0.0" and "0." do.
std::string Fixed(double value, int decimals) {
  if (!std::isfinite(value)) return value > 0 ? "Infinity" : (value < 0 ? "-Infinity" : "NaN");
  const double scale = std::pow(10.0, decimals);
  // Rounded before printing because printf usually takes exact ties to the even digit: 2.5 with no
  // decimals would print as 2, while this gives 3.
  const double rounded = std::round(value * scale) / scale;
  char buf[64];
  // Turns negative zero into plain zero, so -0.04 with one decimal prints "0.0" and not "-0.0".
  std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded == 0.0 ? 0.0 : rounded);
  return buf;
}

// The shortest text that reads back as the same float ("1", "0.5").
std::string Shortest(float value) {
  std::array<char, 32> buf{};
  // to_chars writes no terminating zero, so the string is built from the returned end pointer.
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return ec == std::errc() ? std::string(buf.data(), end) : std::string("0");
}

}  // namespace

DeviceInfoManager::AspectClass DeviceInfoManager::ClassOf(float aspectFactor) {
  if (aspectFactor >= 1.77f) return AspectClass::Android09x16;
  if (aspectFactor >= 1.7f) return AspectClass::Android10x17;
  if (aspectFactor >= 1.6f) return AspectClass::Android10x16;
  if (aspectFactor >= 1.5f) return AspectClass::LowEnd;
  return AspectClass::None;
}

const char* DeviceInfoManager::AspectClassName(AspectClass aspectClass) {
  switch (aspectClass) {
    case AspectClass::Android09x16: return "9:16";
    case AspectClass::Android10x17: return "10:17";
    case AspectClass::Android10x16: return "10:16";
    case AspectClass::LowEnd: return "low end";
    case AspectClass::None: break;
  }
  return "none";
}

float DeviceInfoManager::AspectFactorOf(float width, float height) {
  const float longSide = std::max(width, height);
  const float shortSide = std::min(width, height);
  // A zero-sized screen gives 1 instead of a division by zero, so callers can divide by the
  // factor.
  return shortSide > 0 ? std::max(longSide / shortSide, 1.0f) : 1.0f;
}

float DeviceInfoManager::CurrentAspectFactor() {
  if (const DeviceInfoManager* m = Instance.get()) return m->GetAspectRatioFactor();
  return AspectFactorOf(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
}

bool DeviceInfoManager::CurrentIsPortrait() {
  if (const DeviceInfoManager* m = Instance.get()) return m->IsPortraitMode();
  // A square screen counts as portrait, as it does in IsPortraitMode.
  return Engine::Screen::width() <= Engine::Screen::height();
}

void DeviceInfoManager::Awake() {
  if (resetPlayerPrefAtBegining) {
    // The version is part of the key, so a new application version finds no marker and wipes once
    // more.
    const std::string marker = HAS_RESET_PLAYERPREF + Engine::Application::version();
    if (Engine::PlayerPrefs::GetInt(marker, 0) == 0) StartRoutine(ResetPlayerPrefs(marker));
  }
  if (targetedFramePerSec < 12 || targetedFramePerSec > 60) {
    // For example, 120 becomes 60 and 5 becomes 12.
    const int clamped = std::clamp(targetedFramePerSec, 12, 60);
    Engine::Log::Warning("DeviceInfoManager : targetedFramePerSec " + std::to_string(targetedFramePerSec) +
                         " is outside 12 to 60; " + std::to_string(clamped) + " is used");
    targetedFramePerSec = clamped;
  }
  Engine::Time::set_targetFrameRate(targetedFramePerSec);
  ClaimInstance();
  ReCalculateDeviceInfo();
}

Engine::Routine DeviceInfoManager::ResetPlayerPrefs(std::string markerKey) {
  // Said in the log, since it throws away everything the player has saved.
  Engine::Log::Warning("DeviceInfoManager : resetPlayerPrefAtBegining is on; every preference is deleted once for version " +
                       Engine::Application::version());
  Engine::PlayerPrefs::DeleteAll();
  co_await Engine::Seconds{1.0f};
  // Written after the wipe, because DeleteAll would remove the marker too and the next start would
  // wipe again.
  Engine::PlayerPrefs::SetInt(markerKey, 1);
}

Engine::Camera* DeviceInfoManager::MainCamera() const { return m_MainCameraReference.get(); }

void DeviceInfoManager::ReCalculateDeviceInfo() {
  m_MainCameraReference = Engine::Camera::main();
  m_ScreenWidth = static_cast<float>(Engine::Screen::width());
  m_ScreenHeight = static_cast<float>(Engine::Screen::height());
  m_AspectRatioFactor = AspectFactorOf(m_ScreenWidth, m_ScreenHeight);
  m_AspectClass = ClassOf(m_AspectRatioFactor);
  Engine::Vector2 base{0, 0};
  switch (m_AspectClass) {
    case AspectClass::Android09x16: m_AspectRatio = {9, 16}; base = BASE_RESOLUTION_FOR_ANDROID_09x16; break;
    case AspectClass::Android10x17: m_AspectRatio = {10, 17}; base = BASE_RESOLUTION_FOR_ANDROID_10x17; break;
    case AspectClass::Android10x16: m_AspectRatio = {10, 16}; base = BASE_RESOLUTION_FOR_ANDROID_10x16; break;
    case AspectClass::LowEnd: m_AspectRatio = {2, 3}; base = BASE_RESOLUTION_FOR_ANDROID_LOW_END; break;
    // Nothing is assigned for None: the ratio and the size multiplier keep their earlier values,
    // which are zero before any class has matched.
    case AspectClass::None: break;
  }
  if (m_AspectClass != AspectClass::None) {
    // A 1080x1920 screen is 9:16 with base 360x640, so the multiplier is (3, 3) and the position
    // factor below is 3. A base side of zero set in content gives 0 for that axis.
    m_ScreenSizeMultiplier = {base.x != 0 ? m_ScreenWidth / base.x : 0, base.y != 0 ? m_ScreenHeight / base.y : 0};
  }
  m_UIPositionFactor = (m_ScreenSizeMultiplier.x + m_ScreenSizeMultiplier.y) / 2;
}

// With an orthographic size of 5 on a 1080x1920 screen, a is 10 and b is 10 / 1.78, about 5.63, so
// a factor of 1 returns about (5.63, 10, 1).
Engine::Vector3 DeviceInfoManager::GetScaledValueForSprite(float t_ScalingFactor) const {
  const Engine::Camera* camera = MainCamera();
  if (!camera) return {0, 0, 1};
  const float a = camera->orthographicSize() * 2;
  const float b = a / m_AspectRatioFactor;
  if (IsPortraitMode()) return {b * t_ScalingFactor, a * t_ScalingFactor, 1};
  return {a * t_ScalingFactor, b * t_ScalingFactor, 1};
}

// Runs one list at most, for the class measured in Awake. A later ReCalculateDeviceInfo can change
// the class but runs no list.
void DeviceInfoManager::Start() {
  switch (m_AspectClass) {
    case AspectClass::Android09x16: OnAndroid09x16DevicesEvent.Invoke(); break;
    case AspectClass::Android10x17: OnAndroid10x17DevicesEvent.Invoke(); break;
    case AspectClass::Android10x16: OnAndroid10x16DevicesEvent.Invoke(); break;
    case AspectClass::LowEnd: OnAndroidLowEndDevicesEvent.Invoke(); break;
    case AspectClass::None: break;
  }
}

// Moves a tenth of the way to the latest frame time, so one slow frame barely shifts the reading.
// It starts from 0: with steady 16 ms frames it reads 1.6 ms, then 3.04 ms, and climbs from there.
// Unscaled time keeps it independent of the time scale.
void DeviceInfoManager::Update() { deltaTime += (Engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

void DeviceInfoManager::LateUpdate() { PostOverlay(); }

void DeviceInfoManager::PostOverlay() {
  // Both texts are cleared first, so one that has been switched off does not keep its last value.
  m_FrameTimeText.clear();
  m_GameSpeedText.clear();
  if (showFPS) {
    const double ms = static_cast<double>(deltaTime) * 1000.0;
    // A smoothed time of 0 makes this infinite, which Fixed prints as "Infinity". At 16.67 ms the
    // line reads "16.7 ms (60 fps)".
    const double fps = 1.0 / static_cast<double>(deltaTime);
    m_FrameTimeText = Fixed(ms, 1) + " ms (" + Fixed(fps, 0) + " fps)";
  }
  if (showGameSpeed) m_GameSpeedText = Shortest(Engine::Time::timeScale());
  if (!showFPS && !showGameSpeed) return;

  const int width = Engine::Screen::width();
  // Two percent of the height in whole pixels, multiplied before dividing to keep precision: 1920
  // gives 38. It serves as both row height and font size.
  const int line = Engine::Screen::height() * 2 / 100;
  const Engine::Color green{0, 1, 0, 1};
  const auto post = [&](int row, const std::string& text) {
    Engine::Debug::OverlayLabel label;
    label.rect = {0, static_cast<float>(row * line), static_cast<float>(width), static_cast<float>(line)};
    label.text = text;
    label.fontSize = line;
    label.colour = green;
    Engine::Debug::OverlayLabels::Label(std::move(label));
  };
  if (showFPS) post(0, m_FrameTimeText);
  // Stays on the second row even when the frame time is hidden, so it does not jump when showFPS
  // changes.
  if (showGameSpeed) post(1, m_GameSpeedText);
}

}  // namespace com::brenhal::gameplay::service
