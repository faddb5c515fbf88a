#include "platform/window/NullWindow.h"

namespace Engine {

NullWindow::NullWindow(const WindowSettings& settings) : width_(settings.width), height_(settings.height) {}

// Nothing to take from the platform: a headless run's pointer comes from its input timeline.
void NullWindow::PollEvents() { ++polls_; }

}  // namespace Engine
