// libFuzzer target: any bytes as an input timeline, read and replayed to the end.
#include <cstdint>
#include <limits>
#include <string>

#include "platform/app/EngineServices.h"
#include "platform/app/InputTimeline.h"
#include "platform/context/Context.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetConsole(false);
  // One engine context for the whole run: the timeline feeds its input state.
  static Engine::Context context;
  static Engine::Context::Scope current(context);
  Engine::EngineServices::AddAll(context);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Engine::InputTimeline timeline = Engine::InputTimeline::FromJsonText(text, "fuzz.json");
  Engine::Input::Reset();
  Engine::Input::BeginFrame();
  timeline.Apply(std::numeric_limits<std::int64_t>::max());
  return 0;
}
