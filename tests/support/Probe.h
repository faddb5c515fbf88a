/*
 * The life-cycle hooks of Probe append their label and name to one process-wide list, so a test
 * can compare calls from several components as plain text in the order they came. Nothing here
 * empties that list, so a test that counts entries has to clear it first. The Describe templates
 * hand member names and pointers to whatever descriptor they are given, and RegisterTestTypes
 * enters the components and the asset in the registry by name. Pair is not registered and is
 * reached through Holder's field.
 */
#pragma once
// Components that record every life-cycle call into one shared journal.
#include <string>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/content/TypeRegistry.h"
#include "platform/content/CallList.h"
#include "platform/object/GameObject.h"

namespace EngineTest {

// The list is built on first use, and because the function is inline every source file that
// includes this header shares it. The reference lets a caller clear it.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Probe : public Engine::Behaviour {
 public:
  std::string label = "probe";
  int order = 0;
  int ExecutionOrder() const override { return order; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& what) { Journal().push_back(label + "." + what); }
  void Mark(std::string text) { Journal().push_back(label + ".Mark(" + text + ")"); }
  // The scale is written as whole tenths, cut toward zero, which keeps float formatting out of the
  // text: Hit(3, 1.5f) on a default probe gives "probe.Hit(3,15)".
  void Hit(int amount, float scale) { Journal().push_back(label + ".Hit(" + std::to_string(amount) + "," + std::to_string(static_cast<int>(scale * 10)) + ")"); }
  template <class D>
  static void Describe(D& d) {
    d.Field("label", &Probe::label);
    d.Field("order", &Probe::order);
    d.Method("Mark", &Probe::Mark);
    d.Method("Hit", &Probe::Hit);
  }
};

// Overrides no per-frame hook: it must never be walked.
class Quiet : public Engine::Behaviour {};

class TestAsset : public Engine::DataAsset {
 public:
  int number = 0;
  float ratio = 0;
  std::string text;
  Engine::Vector3 where;
  std::vector<int> list;
  // A reference to its own type, so assets can form chains or cycles.
  Engine::Ref<TestAsset> other;
  template <class D>
  static void Describe(D& d) {
    d.Field("number", &TestAsset::number);
    d.Field("ratio", &TestAsset::ratio);
    d.Field("text", &TestAsset::text);
    d.Field("where", &TestAsset::where);
    d.Field("list", &TestAsset::list);
    d.Field("other", &TestAsset::other);
  }
};

struct Pair {
  int a = 0;
  std::string b;
  template <class D>
  static void Describe(D& d) {
    d.Field("a", &Pair::a);
    d.Field("b", &Pair::b);
  }
};

class Holder : public Engine::Behaviour {
 public:
  Engine::Ref<Probe> probe;
  Engine::Ref<Engine::GameObject> target;
  Engine::Ref<TestAsset> asset;
  Pair pair;
  Engine::CallList<> onPoke;
  Engine::CallList<int, float> onHit;
  template <class D>
  static void Describe(D& d) {
    d.Field("probe", &Holder::probe);
    d.Field("target", &Holder::target);
    d.Field("asset", &Holder::asset);
    d.Field("pair", &Holder::pair);
    d.Field("onPoke", &Holder::onPoke);
    d.Field("onHit", &Holder::onHit);
  }
};

inline void RegisterTestTypes() {
  Engine::TypeRegistry::RegisterComponent<Probe>("Probe");
  Engine::TypeRegistry::RegisterComponent<Quiet>("Quiet");
  Engine::TypeRegistry::RegisterComponent<Holder>("Holder");
  Engine::TypeRegistry::RegisterAsset<TestAsset>("TestAsset");
}

}  // namespace EngineTest
