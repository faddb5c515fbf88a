/*
 * Turns JSON text into two stores: step lengths in a map by frame, and pointer and touch actions
 * in a vector sorted by frame. Load passes the file's text to FromJsonText, which sends each array
 * element through ReadAction and keeps those that come back. During the run StepOf looks up a
 * frame's length, while Apply moves a cursor through the vector and feeds Input. The cursor does
 * not go back, so frames must be applied in ascending order.
 */
#include "platform/app/InputTimeline.h"

#include <cmath>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/content/JsonText.h"
#include "platform/content/Serial.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace Engine {

static bool ValidButton(int b) { return b >= 0 && b < 3; }

InputTimeline InputTimeline::FromJsonText(const std::string& text, const std::string& shownName) {
  InputTimeline t;
  auto j = JsonText::Parse(text, shownName);
  if (!j || !j->is_array()) {
    Log::Error(shownName + ": an input timeline must be a JSON array of actions; no input is replayed");
    return t;
  }
  for (std::size_t i = 0; i < j->size(); ++i) {
    if (auto act = ReadAction((*j)[i], shownName, i)) {
      // Steps go into a map, so a second step for the same frame replaces the first, while several
      // actions may share a frame.
      if (act->kind == Action::Step) t.steps_[act->frame] = act->dt;
      else t.actions_.push_back(*act);
    }
  }
  // Stability keeps file order within a frame, so a down written before an up of the same frame is
  // still fed first.
  std::stable_sort(t.actions_.begin(), t.actions_.end(),
                   [](const Action& a, const Action& b) { return a.frame < b.frame; });
  return t;
}

// Errors are counted in ctx and any of them drops the entry at the end. Many later checks run only
// while the count is zero, so that one mistake does not bring a string of follow-up messages.
std::optional<InputTimeline::Action> InputTimeline::ReadAction(const nlohmann::json& a, const std::string& shownName,
                                                              std::size_t index) {
  ReadContext ctx;
  ctx.file = shownName + ": action [" + std::to_string(index) + "]";
  auto skipped = [&]() -> std::optional<Action> {
    Log::Error(ctx.file + ": skipped");
    return std::nullopt;
  };
  if (!a.is_object()) {
    ctx.Error("an action must be an object, got " + JsonKind(a));
    return skipped();
  }
  for (auto it = a.begin(); it != a.end(); ++it)
    if (it.key() != "frame" && it.key() != "action" && it.key() != "x" && it.key() != "y" && it.key() != "button" &&
        it.key() != "id" && it.key() != "phase" && it.key() != "dt") {
      ReadContext::FieldScope f(ctx, it.key());
      ctx.Error("unknown key (frame, action, x, y, button, id, phase, dt)");
    }
  // The braces zero every field, so kind starts as Down. A kind that could not be read therefore
  // looks like a down, which is why the checks on kind also ask for zero errors.
  Action act{};
  act.button = 0;
  act.phase = TouchPhase::Began;
  std::string kind;
  // An absent key returns false without an error and leaves the value as preset; the checks
  // further down decide which keys an action cannot do without.
  auto read = [&](const char* key, auto& value) {
    auto it = a.find(key);
    if (it == a.end()) return false;
    ReadContext::FieldScope f(ctx, key);
    return ReadValue(*it, value, ctx);
  };
  if (!a.contains("frame") || !a.contains("action")) ctx.Error("needs a \"frame\" and an \"action\"");
  if (read("frame", act.frame) && act.frame < 0) {
    ReadContext::FieldScope f(ctx, "frame");
    ctx.Error("a frame cannot be negative, got " + std::to_string(act.frame));
  }
  if (read("action", kind)) {
    if (kind == "down") act.kind = Action::Down;
    else if (kind == "move") act.kind = Action::Move;
    else if (kind == "up") act.kind = Action::Up;
    else if (kind == "touch") act.kind = Action::TouchEvent;
    else if (kind == "step") act.kind = Action::Step;
    else ctx.Error("unknown action '" + kind + "' (down, move, up, touch, step)");
  }
  // A step takes neither position, button nor finger, so it is checked and returned here, ahead of
  // the rules for the other actions.
  if (ctx.errors == 0 && act.kind == Action::Step) {
    for (const char* key : {"x", "y", "button", "id", "phase"})
      if (a.contains(key)) {
        ReadContext::FieldScope f(ctx, key);
        ctx.Error("a step has only a \"dt\"");
      }
    // The test negates what is allowed, so NaN is refused along with 0, negative lengths and
    // infinity.
    if (!a.contains("dt")) ctx.Error("a step needs \"dt\"");
    else if (read("dt", act.dt) && !(act.dt > 0.0f && std::isfinite(act.dt))) {
      ReadContext::FieldScope f(ctx, "dt");
      ctx.Error("a step's \"dt\" must be a number of seconds above 0");
    }
    if (ctx.errors > 0) return skipped();
    return act;
  }
  if (a.contains("dt")) {
    ReadContext::FieldScope f(ctx, "dt");
    ctx.Error("only a step has a \"dt\"");
  }
  const bool touch = ctx.errors == 0 && act.kind == Action::TouchEvent;
  // The error count is tested on each pass, so a move with both an "id" and a "phase" is reported
  // for the "id" alone.
  for (const char* key : {"id", "phase"})
    if (ctx.errors == 0 && !touch && a.contains(key)) {
      ReadContext::FieldScope f(ctx, key);
      ctx.Error("only a touch has an \"id\" and a \"phase\"");
    }
  if (touch && a.contains("button")) {
    ReadContext::FieldScope f(ctx, "button");
    ctx.Error("a touch has no button");
  }
  std::string phase;
  read("id", act.fingerId);
  if (read("phase", phase)) {
    // These spellings must match what PhaseName in the recorder writes; a phase missing here would
    // make recorded touches be skipped on replay.
    static constexpr std::pair<const char*, TouchPhase> kPhases[] = {
        {"began", TouchPhase::Began},   {"moved", TouchPhase::Moved},       {"stationary", TouchPhase::Stationary},
        {"ended", TouchPhase::Ended},   {"cancelled", TouchPhase::Canceled}};
    const auto* found = std::find_if(std::begin(kPhases), std::end(kPhases),
                                     [&](const auto& p) { return phase == p.first; });
    if (found != std::end(kPhases)) {
      act.phase = found->second;
    } else {
      ReadContext::FieldScope f(ctx, "phase");
      ctx.Error("unknown phase '" + phase + "' (began, moved, stationary, ended, cancelled)");
    }
  }
  if (read("button", act.button) && !ValidButton(act.button)) {
    ReadContext::FieldScope f(ctx, "button");
    ctx.Error("unknown button " + std::to_string(act.button) + " (0, 1 or 2)");
  }
  // Each key is read in its own call, so a bad "x" does not hide a bad "y". A down or up may leave
  // out both, and then acts without a move before it.
  const bool hasX = read("x", act.x), hasY = read("y", act.y);
  act.hasPosition = hasX && hasY;
  if (ctx.errors == 0 && a.contains("x") != a.contains("y")) ctx.Error("\"x\" and \"y\" come together");
  if (ctx.errors == 0 && act.kind == Action::Move && !act.hasPosition) ctx.Error("a move needs \"x\" and \"y\"");
  if (ctx.errors == 0 && touch && !(a.contains("id") && a.contains("phase") && act.hasPosition))
    ctx.Error("a touch needs \"id\", \"phase\", \"x\" and \"y\"");
  if (ctx.errors > 0) return skipped();
  return act;
}

InputTimeline InputTimeline::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error(path + ": input timeline not found; no input is replayed");
    return {};
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return FromJsonText(buffer.str(), path);
}

std::optional<float> InputTimeline::StepOf(std::int64_t frame) const {
  const auto it = steps_.find(frame);
  if (it == steps_.end()) return std::nullopt;
  return it->second;
}

// Comparing with <= keeps an action of an earlier frame from blocking the cursor. With actions at
// frames 0, 10, 10 and 12, Apply(1) feeds the first, Apply(10) the next two, and the last waits
// for 12.
void InputTimeline::Apply(std::int64_t frame) {
  while (next_ < actions_.size() && actions_[next_].frame <= frame) {
    const Action& a = actions_[next_++];
    if (a.kind == Action::TouchEvent) {
      Input::FeedTouch(a.fingerId, a.phase, {a.x, a.y});
      continue;
    }
    // The move comes before the button, so a press or release happens at the position given with
    // it.
    if (a.hasPosition) Input::FeedMove(a.x, a.y);
    if (a.kind == Action::Down) Input::FeedButton(a.button, true);
    if (a.kind == Action::Up) Input::FeedButton(a.button, false);
  }
}

}  // namespace Engine
