/*
 * Checks the references that read either their own constant or a shared variable asset, as chosen
 * by UseConstant, and the variables behind them. Some tests build both by hand; others load assets
 * or the scene "Refs", so that a change made to one asset shows in every component that refers to
 * it. The later tests look at the descriptions instead of the values: the order of described
 * fields, the methods the type registry offers for binding, and the argument types that compile.
 */
#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/variables/BoolReference.h"
#include "support/CoreFixture.h"
#include "core/variables/FloatReference.h"
#include "core/variables/IntReference.h"
#include "core/variables/LayerNames.h"
#include "core/variables/ModuleVariables.h"
#include "core/variables/LayerReference.h"
#include "core/variables/RangeReference.h"
#include "core/variables/SceneReference.h"
#include "core/variables/StringReference.h"
#include "core/variables/TagReference.h"
#include "platform/content/ContentDatabase.h"
#include "platform/content/Serial.h"
#include "platform/content/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"

using namespace com::brenhal::core;

namespace {

// A component with reference fields, placed in the scene "Refs".
class RefHolder : public Engine::Behaviour {
 public:
  IntReference _count;
  RangeReference _range;
  // The scene data is matched to the members through the names given here, so renaming one means
  // changing the content of "Refs" as well.
  template <class D>
  static void Describe(D& d) {
    d.Field("_count", &RefHolder::_count);
    d.Field("_range", &RefHolder::_range);
  }
};

class SharedReferenceTest : public CoreTest::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Has to happen before a test loads "Refs", or the scene would name a component type the
    // registry doesn't know.
    Engine::TypeRegistry::RegisterComponent<RefHolder>("RefHolder");
  }
  // Gives the loaded asset itself, not a copy: changing it through this pointer changes what the
  // references in a scene read.
  template <typename T>
  static T* Asset(const std::string& name) {
    return Engine::Resources::Load<T>(name);
  }
};

TEST_F(SharedReferenceTest, MissingVariableWarnsOncePerReadAndUsesTheConstant) {
  const char* kWarning = "Variable is not assigned, returning the constant value";
  struct Case {
    const char* type;
    std::function<bool()> readsConstant;  // one read
  };
  FloatReference f(1.5f);
  IntReference i(7);
  BoolReference b(true);
  StringReference s("text");
  TagReference t("Player");
  LayerReference l("Water");
  SceneReference sc("B");
  // Equal ends leave a random draw only one result, so this reference can be compared exactly like
  // the others.
  RangeReference r(Engine::Vector2{2, 2});
  // Turning the constant off while Variable is still unset is what forces the fallback; the
  // constants given above are then the expected results.
  f.UseConstant = i.UseConstant = b.UseConstant = s.UseConstant = t.UseConstant = l.UseConstant = sc.UseConstant =
      r.UseConstant = false;
  const Case cases[] = {
      {"FloatReference", [&] { return f.Value() == 1.5f; }},
      {"IntReference", [&] { return i.Value() == 7; }},
      {"BoolReference", [&] { return b.Value(); }},
      {"StringReference", [&] { return s.Value() == "text"; }},
      {"TagReference", [&] { return t.Value() == "Player"; }},
      {"LayerReference", [&] { return l.Value() == 3; }},
      {"SceneReference", [&] { return sc.SceneName() == "B"; }},
      {"RangeReference", [&] { return r.Value() == 2.0f; }},
  };
  for (const Case& c : cases) {
    capture->Clear();
    EXPECT_TRUE(c.readsConstant()) << c.type;
    EXPECT_TRUE(c.readsConstant()) << c.type;
    // Two reads must give two warnings, so the warning isn't limited to the first read. The second
    // count covers warnings of any text and shows that nothing else was logged besides these.
    EXPECT_EQ(capture->Count(std::string(c.type) + " : " + kWarning), 2u) << c.type;
    EXPECT_EQ(capture->Texts(Engine::LogLevel::Warning).size(), 2u) << c.type;
  }
  // The implicit conversion of a range skips the warning.
  capture->Clear();
  EXPECT_EQ(static_cast<float>(r), 2.0f);
  EXPECT_TRUE(capture->Texts().empty());
}

TEST_F(SharedReferenceTest, ReadersOfOneVariableSeeOneValue) {
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Refs"));
  EXPECT_EQ(capture->Texts(Engine::LogLevel::Error), std::vector<std::string>{});
  RefHolder* left = Engine::GameObject::Find("Left")->GetComponent<RefHolder>();
  RefHolder* right = Engine::GameObject::Find("Right")->GetComponent<RefHolder>();
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->_count.Value(), 5);
  // The change is made on the asset alone, 5 + 3 = 8, and neither holder is touched; both see 8
  // because they read the variable at each call.
  Asset<IntVariables>("SharedCount")->ApplyChange(3);
  EXPECT_EQ(left->_count.Value(), 8);
  EXPECT_EQ(static_cast<int>(right->_count), 8);
  // Fields read from content as nested records.
  EXPECT_EQ(left->_range.ConstantValue, (Engine::Vector2{2, 5}));
  EXPECT_EQ(left->_range.MinRange(), -10.0f);
  EXPECT_EQ(right->_range.MaxRange(), 1.0f);  // default bound
}

TEST_F(SharedReferenceTest, RangeValueBoundsAndInterpolation) {
  RangeReference range(Engine::Vector2{2, 5});
  // The extremes start at the opposite ends, so the draws have to move them. A draw outside 2 to 5
  // would push one past its limit and fail the checks below.
  float low = 5, high = 2;
  for (int k = 0; k < 2000; ++k) {
    const float v = range.Value();
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_GE(low, 2.0f);
  EXPECT_LE(high, 5.0f);
  // The lowest 0.1 is 1/30 of the range. If draws are uniform, 2000 of them all miss it with a
  // chance of (29/30)^2000, about 1 in 10^29, so this doesn't fail by bad luck.
  EXPECT_LT(low, 2.1f);
  EXPECT_GT(high, 4.9f);

  // The point is clamped to 0..1 before use: 0.5 gives 2 + 0.5 * 3 = 3.5, -1 counts as 0 and 7 as
  // 1. NaN ends at the lower bound instead of spreading into the result.
  const struct {
    float point, expected;
  } cases[] = {{0.5f, 3.5f}, {-1.0f, 2.0f}, {7.0f, 5.0f}, {0.0f, 2.0f}, {1.0f, 5.0f}, {NAN, 2.0f}};
  for (auto c : cases) EXPECT_EQ(range.InterpolatedValue(c.point), c.expected) << c.point;
}

TEST_F(SharedReferenceTest, RangeBoundsPreferTheVariableWhateverUseConstantSays) {
  RangeReference range(Engine::Vector2{2, 5});
  EXPECT_EQ(range.MinRange(), 0.0f);
  EXPECT_EQ(range.MaxRange(), 1.0f);
  range.Variable = Asset<RangeVariable>("WideRange");
  ASSERT_TRUE(range.Variable);
  // UseConstant is still true here, so Value draws from the constant's 2 to 5 while the bounds
  // already come from the variable's 10 and 20. Only after it is switched off does interpolation
  // follow the variable: 10 + 0.5 * 10 = 15.
  ASSERT_TRUE(range.UseConstant);
  for (int k = 0; k < 200; ++k) {
    const float v = range.Value();
    ASSERT_TRUE(v >= 2.0f && v <= 5.0f) << v;
  }
  EXPECT_EQ(range.Min(), 10.0f);
  EXPECT_EQ(range.Max(), 20.0f);
  EXPECT_EQ(range.MinRange(), 10.0f);
  EXPECT_EQ(range.MaxRange(), 20.0f);
  range.UseConstant = false;
  EXPECT_EQ(range.InterpolatedValue(0.5f), 15.0f);
  EXPECT_TRUE(capture->Texts(Engine::LogLevel::Warning).empty());
}

TEST_F(SharedReferenceTest, VariableOperations) {
  StringVariable text;
  text.SetValue("ab");
  text.ApplyChange("cd");
  EXPECT_EQ(text.Value, "abcd");
  // Source and target are the same object, so the append must cope with its argument changing
  // under it; the text is doubled once.
  text.ApplyChange(text);
  EXPECT_EQ(text.Value, "abcdabcd");

  IntVariables count;
  // Plain signed overflow is undefined in C++, so the addition has to wrap by another route to
  // give INT_MIN dependably.
  count.SetValue(INT_MAX);
  count.ApplyChange(1);  // wraps instead of overflowing
  EXPECT_EQ(count.Value, INT_MIN);

  RangeVariable span;
  span.SetValue(Engine::Vector2{1, 2});
  // Both components are added separately: {1, 2} + {10, 20} = {11, 22}.
  span.ApplyChange(*Asset<RangeVariable>("WideRange"));
  EXPECT_EQ(span.Value, (Engine::Vector2{11, 22}));
  EXPECT_EQ(span.Min(), 11.0f);

  FloatVariable speed;
  speed.SetValue(2.0f);
  FloatReference ref;
  ref.UseConstant = false;
  // A variable on the stack works as well as an asset here, and it is declared before the
  // reference, so it outlives it.
  ref.Variable = &speed;
  speed.ApplyChange(0.5f);
  EXPECT_EQ(static_cast<float>(ref), 2.5f);
}

TEST_F(SharedReferenceTest, LayersResolveByName) {
  LayerReference missing("NoSuchLayer");
  EXPECT_EQ(missing.Value(), -1);
  EXPECT_EQ(LayerReference("Water").Value(), 3);
  EXPECT_EQ(LayerReference("").Value(), -1);

  LayerReference viaVariable;
  viaVariable.UseConstant = false;
  viaVariable.Variable = Asset<LayerVariable>("UiLayer");
  EXPECT_EQ(viaVariable.NameOfLayer(), "UI");
  EXPECT_EQ(static_cast<int>(viaVariable), 4);

  // Replaces the whole table, so "UI" is gone and "Fighters" has index 1. The existing reference
  // changes from 4 to -1, which shows that the name is looked up on each read and no index is
  // kept.
  LayerNames::SetNames({"Default", "Fighters"});
  EXPECT_EQ(viaVariable.Value(), -1);
  EXPECT_EQ(LayerReference("Fighters").Value(), 1);
  runtime.reset();  // the end of the run restores the default table
  EXPECT_EQ(LayerNames::NameToLayer("UI"), 4);
}

// Runs the type's own Describe against a describer that notes each entry, so the names come back
// in the order of the Field calls. No object of type R is needed.
template <typename R>
std::vector<std::string> RecordFields() {
  Engine::detail::RecordDescriber<R> d;
  R::Describe(d);
  std::vector<std::string> names;
  for (auto& e : d.entries) names.push_back(e.name);
  return names;
}

TEST_F(SharedReferenceTest, EachReferenceListsItsFieldsInItsOwnOrder) {
  using Names = std::vector<std::string>;
  const Names constantFirst{"ConstantValue", "UseConstant", "Variable"};
  const Names useConstantFirst{"UseConstant", "ConstantValue", "Variable"};
  const struct {
    const char* type;
    Names fields, expected;
  } cases[] = {
      {"BoolReference", RecordFields<BoolReference>(), constantFirst},
      {"FloatReference", RecordFields<FloatReference>(), useConstantFirst},
      {"IntReference", RecordFields<IntReference>(), useConstantFirst},
      {"StringReference", RecordFields<StringReference>(), constantFirst},
      {"TagReference", RecordFields<TagReference>(), useConstantFirst},
      {"RangeReference", RecordFields<RangeReference>(), {"UseConstant", "ConstantValue", "Variable", "min", "max"}},
      {"SceneReference", RecordFields<SceneReference>(), {"sceneName", "UseConstant", "Variable"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fields, c.expected) << c.type;
}

TEST_F(SharedReferenceTest, EachVariableIsRegisteredWithItsFieldsAndTheMethodsContentMayBind) {
  using Names = std::vector<std::string>;
  const struct {
    const char* type;
    Names fields;
    // The type SetValue must declare as its single parameter, compared by exact type identity.
    std::type_index parameter;
    bool hasApplyChange;
  } cases[] = {
      {"BoolVariable", {"Value"}, typeid(bool), false},
      {"FloatVariable", {"Value"}, typeid(float), true},
      {"IntVariables", {"Value"}, typeid(int), true},
      {"StringVariable", {"Value"}, typeid(std::string), true},
      {"TagVariable", {"Value"}, typeid(std::string), false},
      {"RangeVariable", {"Value", "min", "max"}, typeid(Engine::Vector2), true},
  };
  for (const auto& c : cases) {
    const Engine::TypeInfo* info = Engine::TypeRegistry::Find(c.type);
    ASSERT_NE(info, nullptr) << c.type;
    EXPECT_EQ(info->kind, Engine::TypeKind::DataAsset) << c.type;
    Names fields;
    for (auto& f : info->fields) fields.push_back(f.name);
    EXPECT_EQ(fields, c.fields) << c.type;
    const Engine::MethodInfo* set = info->FindMethod("SetValue");
    ASSERT_NE(set, nullptr) << c.type;
    EXPECT_EQ(set->params, std::vector<std::type_index>{c.parameter}) << c.type;
    EXPECT_EQ(info->FindMethod("ApplyChange") != nullptr, c.hasApplyChange) << c.type;
  }
  // Tags and texts both hold a std::string, so looking them up by C++ type shows that they are
  // still registered as two separate types.
  EXPECT_EQ(Engine::TypeRegistry::Find(typeid(TagVariable))->name, "TagVariable");
  EXPECT_EQ(Engine::TypeRegistry::Find(typeid(StringVariable))->name, "StringVariable");

  // A bound call reaches the shared asset itself.
  IntVariables* shared = Asset<IntVariables>("SharedCount");
  ASSERT_NE(shared, nullptr);
  // Comparing with the value found here keeps the check independent of the count the asset starts
  // with.
  const int before = shared->Value;
  // The literal makes the std::any hold an int, the parameter type listed above for IntVariables;
  // invoke gets a pointer to this single argument.
  std::any amount = 3;
  Engine::TypeRegistry::Find("IntVariables")->FindMethod("ApplyChange")->invoke(shared, &amount);
  EXPECT_EQ(shared->Value, before + 3);
}

// A variable takes only a variable of its own kind (a tag is no text), and only the kinds
// that add have ApplyChange.
template <class V, class A>
concept SetsFrom = requires(V variable, const A& value) { variable.SetValue(value); };
// An expression that doesn't compile makes the concept false instead of breaking the build, which
// lets the assertions below also state which calls must be rejected.
template <class V, class A>
concept ChangesBy = requires(V variable, const A& amount) { variable.ApplyChange(amount); };
static_assert(SetsFrom<StringVariable, StringVariable> && !SetsFrom<TagVariable, StringVariable>);
// Number variables don't convert into each other either, although a plain float would convert to
// int.
static_assert(!SetsFrom<IntVariables, FloatVariable>);
static_assert(ChangesBy<IntVariables, int> && ChangesBy<StringVariable, StringVariable>);
static_assert(!ChangesBy<BoolVariable, bool> && !ChangesBy<TagVariable, std::string>);

}  // namespace

// The runner framework's names are the toolkit's classes themselves.
static_assert(std::is_same_v<Module::Variables::SceneReference, com::brenhal::core::SceneReference>);
// Identity, not inheritance, is required: a derived class would fail here.
static_assert(std::is_same_v<Module::Variables::SceneTransitionController, com::brenhal::core::SceneTransitionController>);
