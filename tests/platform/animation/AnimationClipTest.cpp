// Clips as content: sampling at and between keys, looping and clamping, identity, and the
// content's error rules (file, clip, field in every line; the bad curve left out).
#include <gtest/gtest.h>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "support/MathExpect.h"
#include "AnimationFixture.h"

namespace Engine {
namespace {

using Testing::ExpectNear;

// Loads clips and controllers by name through the fixture's AnimationLibrary and checks the
// content they hold, with no Animator and no frames involved. A time goes through two separate
// steps: LocalTime wraps or clamps it to the clip's length, and the static Sample reads one curve
// at the time it is given. The error tests open a LogCapture before they first ask for a name,
// because the library logs while loading and later hands back the stored result. What is left of a
// faulty file is then checked on the returned object.
class AnimationClipTest : public Testing::AnimationFixture {};

// Looks for each line as a fragment of an error record, so callers may leave out the file and
// object prefix. Extra errors go unnoticed here, and one missing line does not hide the ones after
// it.
void ExpectErrors(const LogCapture& log, std::initializer_list<const char*> lines) {
  for (const char* line : lines) EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
}

// Null means the clip has no curves under exactly this path, so callers assert on the result
// before reading a curve.
const AnimationClip::BoneCurves* Bone(const AnimationClip& clip, const std::string& path) {
  for (const auto& b : clip.bones())
    if (b.path == path) return &b;
  return nullptr;
}

TEST_F(AnimationClipTest, SamplesExactlyAtKeysAndHalfwayBetween) {
  const AnimationClip* wave = library().Clip("Wave");
  ASSERT_NE(wave, nullptr);
  const auto* armCurves = Bone(*wave, "Arm");
  const auto* rootCurves = Bone(*wave, "");
  ASSERT_NE(armCurves, nullptr);
  ASSERT_NE(rootCurves, nullptr);
  // Up to one second the values follow y = 2t and yaw = 90t, while scale climbs to 2 at half a
  // second and comes back. The times -1 and 3 must give the first and last key: Sample clamps and
  // does not extrapolate.
  struct Case {
    float t;
    float y, yaw, scale;
  } cases[] = {{0, 0, 0, 1}, {0.25f, 0.5f, 22.5f, 1.5f}, {0.5f, 1, 45, 2}, {0.75f, 1.5f, 67.5f, 1.5f},
               {1, 2, 90, 1},  {-1, 0, 0, 1},              {3, 2, 90, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("t = " + std::to_string(c.t));
    ExpectNear(AnimationClip::Sample(armCurves->position, c.t), {0, c.y, 0});
    ExpectNear(AnimationClip::Sample(rootCurves->scale, c.t), {c.scale, c.scale, c.scale});
    // Normalised lerp is exact at the keys and the midpoint, within a degree between.
    const bool exact = c.t <= 0 || c.t >= 1 || c.t == 0.5f;
    // A quarter of the way from 0 to 90 degrees, normalised lerp has turned about 21.6 degrees
    // where an even turn gives 22.5, hence the wider tolerance there.
    EXPECT_LT(Quaternion::Angle(AnimationClip::Sample(armCurves->rotation, c.t), Quaternion::Euler(0, c.yaw, 0)),
              exact ? 0.01f : 1.0f);
  }
}

TEST_F(AnimationClipTest, LoopingWrapsAndOtherwiseClamps) {
  // The loop argument decides, not the clip's own flag: this clip is made non-looping, yet 2.5
  // wraps to 0.5 when loop is true. A negative time wraps from the end, so -0.5 gives 1.5, where a
  // plain fmod would leave -0.5.
  AnimationClip clip("Timed", 2, false);
  struct Case {
    float time;
    bool loop;
    float local;
  } cases[] = {{0.5f, false, 0.5f}, {2.5f, false, 2}, {-1, false, 0}, {0.5f, true, 0.5f},
               {2.5f, true, 0.5f},  {4, true, 0},     {-0.5f, true, 1.5f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(clip.LocalTime(c.time, c.loop), c.local) << c.time << " " << c.loop;
  // A clip of no length has nothing to wrap by, and fmod by zero would give NaN, so the answer
  // must be 0 even when looping.
  EXPECT_FLOAT_EQ(AnimationClip("Empty", 0, true).LocalTime(3, true), 0);
}

TEST_F(AnimationClipTest, LoadsOnceByNameAndControllersShowTheirClips) {
  const AnimationClip* first = library().Clip("Rest");
  EXPECT_EQ(library().Clip("Rest"), first);
  EXPECT_TRUE(first->isLooping());
  const AnimatorController* controller = library().Controller("Fighter");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(library().Controller("Fighter"), controller);
  auto clips = controller->animationClips();
  ASSERT_EQ(clips.size(), 4u);
  EXPECT_EQ(clips[0], first);  // the controller's state plays the very clip loaded by name
  const std::pair<const char*, float> expected[] = {{"Rest", 1}, {"Raise", 2}, {"Wave", 1}, {"Swing", 1}};
  for (std::size_t i = 0; i < clips.size(); ++i) {
    EXPECT_EQ(clips[i]->name(), expected[i].first);
    EXPECT_FLOAT_EQ(clips[i]->length(), expected[i].second);
  }
  // Speed belongs to the state, not the clip: this clip still reports a length of 1, although at
  // speed 2 one pass takes half a second.
  EXPECT_FLOAT_EQ(controller->states()[3].speed, 2);
}

TEST_F(AnimationClipTest, WrongTypesAreReportedByFieldAndTheGoodCurvesKept) {
  LogCapture log;
  const AnimationClip* clip = library().Clip("BadTypes");
  ASSERT_NE(clip, nullptr);
  ExpectErrors(log, {
      "clips/BadTypes.json: object 'BadTypes', field 'length': expected a number",
      "clips/BadTypes.json: object 'BadTypes', field 'loop': expected true or false",
      "field 'bones.Arm.position[1]': expected a number, got a string",
      "field 'bones.Arm.rotation[0]': expected a key [time, x, y, z, w]",
      "field 'bones.Arm.wobble': unknown curve",
      "field 'bones.Leg': expected an object of curves, got an integer",
      "field 'properties[0].property': missing",
      "field 'properties[1].keys': expected a non-empty array of keys [time, value], got an object",
  });
  // Only the scale curve of the arm survives; the length falls back to its last key.
  ASSERT_EQ(clip->bones().size(), 1u);
  // The error in key 1 empties the whole position curve, so a partly read curve is never sampled.
  EXPECT_TRUE(clip->bones()[0].position.empty());
  EXPECT_TRUE(clip->bones()[0].rotation.empty());
  ExpectNear(AnimationClip::Sample(clip->bones()[0].scale, 1), {2, 2, 2});
  EXPECT_TRUE(clip->properties().empty());
  EXPECT_FLOAT_EQ(clip->length(), 2);
  EXPECT_FALSE(clip->isLooping());
}

TEST_F(AnimationClipTest, UnsortedKeysAreReportedAndPutInOrder) {
  LogCapture log;
  const AnimationClip* clip = library().Clip("Unsorted");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "clips/Unsorted.json: object 'Unsorted', field 'bones.Arm.position': keys are not in time order"));
  const auto& curve = clip->bones()[0].position;
  for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) ExpectNear(AnimationClip::Sample(curve, t), {2 * t, 0, 0});
}

TEST_F(AnimationClipTest, MissingBrokenOrBadlyNamedFilesGiveNullOnceLogged) {
  LogCapture log;
  struct Case {
    const char* name;
    const char* line;
  } cases[] = {{"NoSuchClip", "animation clip 'NoSuchClip' not found at"},
               {"NotJson", "NotJson.json"},
               {"../animators/Fighter", "animation clip '../animators/Fighter': not a valid content name"},
               {"", "animation clip '': not a valid content name"}};
  for (const Case& c : cases) {
    log.Clear();
    EXPECT_EQ(library().Clip(c.name), nullptr) << c.name;
    EXPECT_EQ(log.Records().size(), 1u) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.line)) << c.name;
    // A failure is remembered just as a loaded clip is: the second request gives null again but
    // adds no record, so code that keeps asking does not flood the log.
    log.Clear();
    EXPECT_EQ(library().Clip(c.name), nullptr);
    EXPECT_TRUE(log.Records().empty()) << "a second load of " << c.name << " logs again";
  }
}

TEST_F(AnimationClipTest, BrokenControllerKeepsWhatIsUsable) {
  LogCapture log;
  const AnimatorController* c = library().Controller("Broken");
  ASSERT_NE(c, nullptr);
  ExpectErrors(log, {
      "animators/Broken.json: object 'Broken', field 'states[2]': a second state 'Rest' is ignored",
      "field 'states[3]': expected a state name or object, got an integer",
      "field 'defaultState': no state 'Nowhere'; the first state is the default",
      "field 'transitions[0]': no state 'Gone'; the transition is ignored",
      "field 'transitions[1]': a transition needs a trigger or an exit time",
  });
  // Entries 2 and 3 are dropped, leaving two states. The indices in the messages count the file's
  // entries, not the states that were kept.
  ASSERT_EQ(c->states().size(), 2u);
  EXPECT_EQ(c->defaultState(), 0);
  EXPECT_TRUE(c->transitions().empty());
}

}  // namespace
}  // namespace Engine
