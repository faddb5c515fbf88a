/*
 * Steers a runner with one simulated finger, from what the scene's labels and transforms show.
 * Observe finds the runner, lets ChooseTarget turn the labels ahead into a sideways offset, and
 * stores it in steer_ as pixels. Feed then turns steer_ into one touch event per call, following
 * the press, move and lift states. The text parsers are static and touch no scene, and Observe
 * also watches for the result text, which it prints once.
 */
#include "bot/RunnerBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <vector>

#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/TextLabel.h"
#include "platform/window/Screen.h"

namespace Game::Bot {
namespace {

constexpr float kPixelsPerUnit = 60;  // how hard the finger pushes per unit of sideways error
// Reached at a sideways error of 0.5 units, as 0.5 * 60 is 30.
constexpr float kMaxPixelsPerFrame = 30;
constexpr float kLookAhead = 22;  // units ahead of the runner that the bot reads
constexpr float kRowDepth = 2;    // labels this close one behind the other form one row

// Accepts a null parent, so lookups can be nested and a missing link anywhere ends in null.
Engine::GameObject* FindChild(Engine::GameObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (auto& child : parent->children())
    if (child->name() == name) return child.get();
  return nullptr;
}

Engine::GameObject* FindRoot(const std::string& name) {
  Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
  if (!scene) return nullptr;
  for (Engine::GameObject* go : scene->GetRootGameObjects())
    if (go->name() == name) return go;
  return nullptr;
}

std::vector<Engine::TextLabel*> Labels() {
  std::vector<Engine::TextLabel*> out;
  Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
  if (!scene) return out;
  for (Engine::GameObject* go : scene->GetRootGameObjects()) {
    auto found = go->GetComponentsInChildren<Engine::TextLabel>();
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

}  // namespace

// random_ is declared before choiceGate_ and so is ready for this draw.
RunnerBot::RunnerBot(std::uint64_t seed) : random_(seed), choiceGate_(random_.Chance(0.5) ? "A" : "B") {}

std::optional<double> RunnerBot::GainInDays(const std::string& label, double ageDays) {
  // Anchored at both ends, with the line break required, so other texts yield no gain. Being
  // static, the pattern is compiled once.
  static const std::regex pattern(R"(^([+\-*/])(\d+)\n(Days|Months|Years)$)");
  std::smatch m;
  if (!std::regex_match(label, m, pattern)) return std::nullopt;
  const double amount = std::stod(m[2].str());
  const std::string unit = m[3].str();
  // Years of 360 days and months of 30 match AgeInDays, which keeps gains and ages comparable.
  const double days = amount * (unit == "Years" ? 360.0 : unit == "Months" ? 30.0 : 1.0);
  switch (m[1].str()[0]) {
    case '+': return days;
    case '-': return -days;
    // The unit plays no part in multiplying or dividing. At 1080 days, *2 gains 1080 and /2 loses
    // 540; dividing by zero is taken as no change.
    case '*': return (amount - 1) * ageDays;
    default: return amount > 0 ? -(ageDays - ageDays / amount) : 0.0;
  }
}

std::optional<double> RunnerBot::AgeInDays(const std::string& text) {
  static const std::regex pattern(R"(^Age (\d+) years (\d+) months (\d+) days$)");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return std::nullopt;
  // Age 12 years 4 months 3 days is 4320 + 120 + 3 = 4443.
  return std::stod(m[1].str()) * 360 + std::stod(m[2].str()) * 30 + std::stod(m[3].str());
}

float RunnerBot::ChooseTarget(const Engine::GameObject& body) {
  const Engine::Vector3 at = body.transform()->position();
  // Ahead and sideways are measured along the parent's axes, so they stay right when the track
  // turns; without a parent the world axes serve.
  const Engine::Transform* carrier = body.transform()->parent();
  const Engine::Vector3 forward = carrier ? carrier->forward() : Engine::Vector3::forward();
  const Engine::Vector3 right = carrier ? carrier->right() : Engine::Vector3::right();
  const std::vector<Engine::TextLabel*> labels = Labels();
  double age = 0;
  // The age is needed before any gate can be judged, hence a pass of its own. If no label shows
  // one it stays 0, and then * and / gates gain nothing.
  for (Engine::TextLabel* label : labels)
    if (auto a = AgeInDays(label->text())) age = *a;

  struct Seen {
    float ahead, side;
    double gain;
    std::int64_t id;
  };
  std::vector<Seen> gates;
  std::optional<Seen> choice;
  for (Engine::TextLabel* label : labels) {
    if (!label->isActiveAndEnabled()) continue;
    const Engine::Vector3 offset = label->transform()->position() - at;
    const float ahead = Engine::Vector3::Dot(offset, forward);
    // A gate counts until the runner is wholly through it (its label stands just before it).
    if (ahead < -0.5f || ahead > kLookAhead) continue;
    const float side = Engine::Vector3::Dot(offset, right);
    // A gate already passed by the runner fades its label: it no longer counts.
    if (label->color().a < 1) continue;
    if (auto gain = GainInDays(label->text(), age))
      gates.push_back({ahead, side, *gain, label->GetInstanceID()});
    else if (label->text() == choiceGate_)
      choice = Seen{ahead, side, 0, label->GetInstanceID()};
  }
  // A choice gate in range outweighs all age gates, even nearer ones.
  if (choice) return choice->side;
  if (gates.empty()) return 0;
  // Only the closest row is weighed: with the nearest label at 5, those up to 7 belong to it.
  // Later rows wait until this one is passed.
  const float nearest = std::min_element(gates.begin(), gates.end(), [](const Seen& a, const Seen& b) {
                          return a.ahead < b.ahead;
                        })->ahead;
  const Seen* best = nullptr;
  float sides = 0;
  int inRow = 0;
  for (const Seen& g : gates) {
    if (g.ahead > nearest + kRowDepth) continue;
    sides += g.side;
    ++inRow;
    // The strict comparison keeps the first of equal gains, so the aim does not flip between equal
    // panels while the label order holds.
    if (!best || g.gain > best->gain) best = &g;
  }
  if (!best || best->gain <= 0) return sides / static_cast<float>(inRow);  // the gap between the panels
  // The same gate is chosen frame after frame; remembering its id counts it once until the aim
  // changes.
  if (best->id != lastAimed_) {
    lastAimed_ = best->id;
    ++gatesAimedAt_;
  }
  return best->side;
}

void RunnerBot::Observe(std::int64_t) {
  // Cleared first, so the finger stays still when the runner cannot be found.
  steer_ = 0;
  Engine::GameObject* body = FindChild(FindChild(FindRoot("Runner"), "Carrier"), "Body");
  // An offset of 0.2 units gives 12 pixels; an offset of -1 gives -60, held to -30.
  if (body) steer_ = std::clamp(ChooseTarget(*body) * kPixelsPerUnit, -kMaxPixelsPerFrame, kMaxPixelsPerFrame);
  if (!resultSeen_) {
    for (Engine::TextLabel* label : Labels()) {
      const std::string& t = label->text();
      if (label->gameObject()->name() == "ResultText" && !t.empty()) {
        resultSeen_ = true;
        std::printf("RunnerBot: the run ended at %s, after aiming at %d gates\n", t.c_str(), gatesAimedAt_);
        std::fflush(stdout);
      }
    }
  }
}

void RunnerBot::Feed(std::int64_t) {
  const float width = static_cast<float>(std::max(Engine::Screen::width(), 1));
  const float height = static_cast<float>(std::max(Engine::Screen::height(), 1));
  // Set by an earlier move that crossed the outer tenth of the screen. This call only ends the
  // touch; the next one presses again in the middle, so two touch events never share a call.
  if (lift_) {
    Engine::Input::FeedTouch(0, Engine::TouchPhase::Ended, finger_);
    pressed_ = lift_ = false;
    return;
  }
  if (!pressed_) {
    finger_ = {width / 2, height * 0.25f};
    Engine::Input::FeedTouch(0, Engine::TouchPhase::Began, finger_);
    pressed_ = true;
    return;
  }
  // Under half a pixel counts as on target, which stops the finger trembling around it.
  if (std::fabs(steer_) < 0.5f) {
    Engine::Input::FeedTouch(0, Engine::TouchPhase::Stationary, finger_);
    return;
  }
  finger_.x += steer_;
  Engine::Input::FeedTouch(0, Engine::TouchPhase::Moved, finger_);
  // A thumb at the edge lets go and takes hold again in the middle.
  if (finger_.x < width * 0.1f || finger_.x > width * 0.9f) lift_ = true;
}

void RunnerBot::Finish() {
  if (!resultSeen_) std::printf("RunnerBot: the run did not end; aimed at %d gates\n", gatesAimedAt_);
  std::fflush(stdout);
}

}  // namespace Game::Bot
