// The audio manager on the game's own clips, in a running engine (game time, routines, the
// preference store): which clips it lets play, how its pool grows, is reused and shrinks,
// its preference keys, and its log lines for names it does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/AudioManager.h"
#include "services/ServicesModule.h"
#include "support/RuntimeFixture.h"

using namespace Engine;
using com::brenhal::gameplay::service::AudioClipAttribute;
using com::brenhal::gameplay::service::AudioManager;

namespace {

// Wakes an audio manager in a running engine, plays and stops clips by name, and reads the outcome
// from its pool of sources, the stored preferences and the captured log. Stepping frames moves
// game time, which lets clips finish and brings on the manager's periodic check of expired
// sources. The helpers sum up the pool as object names and as a count of sources playing a clip,
// so a test can tell a new source from a reused one.
class AudioManagerTest : public Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    com::brenhal::gameplay::service::RegisterModule();
    StartRuntime(COMBOFORGE_ASSETS_DIR);
  }
  // The name is left unset, since the manager takes it from the clip when it wakes. The clip is
  // looked up in the current audio system, so the runtime must be started first.
  static AudioClipAttribute Listed(const char* clip, bool music, bool effect, bool dedicated = false) {
    AudioClipAttribute a;
    a.audioClip = AudioSystem::Current()->Clip(clip);
    a.volumn = 0.5f;
    a.IsMusic = music;
    a.IsSoundFX = effect;
    a.usePreloadedAudioSource = dedicated;
    return a;
  }
  // A manager made as content makes it: fields set before it wakes.
  AudioManager* Make(std::vector<AudioClipAttribute> clips, float checkEvery = 5.0f, const char* name = "AudioManager") {
    GameObject* go = GameObject::Create(name);
    // An inactive object does not wake a component added to it, which leaves time to fill in the
    // fields.
    go->SetActive(false);
    auto* m = go->AddComponent<AudioManager>();
    m->audio = std::move(clips);
    m->lifeCycleCheckDuration = checkEvery;
    // The manager wakes inside this call, so the caller gets it with its clips named and its
    // dedicated sources made, before any frame has run.
    go->SetActive(true);
    return m;
  }
  static std::vector<std::string> PoolNames(const AudioManager& m) {
    std::vector<std::string> names;
    // A source object that has been destroyed shows up as a marker in the list, so a comparison
    // fails readably instead of using a dead reference.
    for (const auto& a : m.AudioSourceList()) names.push_back(a.audioSourceObject ? a.audioSourceObject->name() : "<gone>");
    return names;
  }
  // Counts sources, not clips: three overlapping plays of one clip give 3. A source that has
  // finished but is still in the pool is not counted.
  static int Playing(const AudioManager& m, const std::string& clip) {
    int n = 0;
    for (const auto& a : m.AudioSourceList())
      if (a.audioSourceReference && a.audioSourceReference->isPlaying() && a.audioSourceReference->clip().name() == clip) ++n;
    return n;
  }
  // Frames are a sixtieth of a second. Adding a half rounds to the nearest frame, so 1.5 s is 90.5
  // cut to 90, and a product just under a whole number loses no frame.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(AudioManagerTest, AClipPlaysOnlyWhileItsKindIsSwitchedOn) {
  struct Case {
    bool isMusic, isEffect, musicOn, effectsOn, plays;
  };
  // A clip plays when it is music and music is on, or when it is an effect and effects are on; one
  // matching switch is enough for a clip of both kinds.
  const Case cases[] = {
      {true, true, false, true, true},   // music off, but it is an effect too
      {true, true, false, false, false},
      {true, false, true, false, true},
      {true, false, false, true, false},
      {false, true, true, false, false},
      {false, true, false, true, true},
      {false, false, true, false, true},  // neither kind: taken as music
      {false, false, false, true, false},
  };
  AudioManager* m = Make({});
  for (const Case& c : cases) {
    // One manager serves all the cases, so the pool is emptied first; a Merge still playing from
    // the previous case would be counted in this one.
    m->ResetAudioSource();
    m->audio = {Listed("Merge", c.isMusic, c.isEffect)};
    if (!c.isMusic && !c.isEffect) m->audio[0].IsMusic = true;  // what the manager's start does
    // The list is replaced after the manager woke, so the name it would have filled in is set by
    // hand; PlaySound finds clips by it.
    m->audio[0].name = "Merge";
    c.musicOn ? m->EnableMusic() : m->DisableMusic();
    c.effectsOn ? m->EnableSoundFX() : m->DisableSoundFX();
    m->PlaySound("Merge");
    EXPECT_EQ(Playing(*m, "Merge"), c.plays ? 1 : 0)
        << "music " << c.isMusic << " effect " << c.isEffect << " music on " << c.musicOn << " effects on " << c.effectsOn;
  }
}

TEST_F(AudioManagerTest, StartNamesTheClipsMarksKindlessOnesMusicMakesDedicatedSourcesAndAddsAListener) {
  // Two of the four clips ask for a dedicated source. The sources are numbered in the order they
  // are made, so Music, second in the list, gets source 0 and LevelWon, fourth, gets source 1.
  AudioManager* m = Make({Listed("Merge", false, true), Listed("Music", true, false, true), Listed("Hit", false, false),
                          Listed("LevelWon", false, true, true)});
  EXPECT_EQ(AudioManager::Instance.get(), m);
  EXPECT_NE(m->GetComponent<AudioListener>(), nullptr);
  EXPECT_EQ(m->audio[0].name, "Merge");
  EXPECT_EQ(m->audio[1].name, "Music");
  EXPECT_TRUE(m->audio[2].IsMusic);
  EXPECT_EQ(m->NumberOfPreloadedAudio(), 2);
  EXPECT_EQ(PoolNames(*m), (std::vector<std::string>{"Audio Source (0)", "Audio Source (1)"}));
  EXPECT_EQ(m->AudioSourceList()[0].audioSourceReference->clip().name(), "Music");
  EXPECT_EQ(m->AudioSourceList()[1].audioSourceReference->clip().name(), "LevelWon");
  // The sources hang under the manager's object, so they move to another scene and are destroyed
  // along with it.
  EXPECT_EQ(m->AudioSourceList()[0].audioSourceObject->transform()->parent(), m->transform());
  EXPECT_EQ(Playing(*m, "Music"), 0);  // dedicated sources wait to be asked

  // The second argument asks for looping. The play goes to the clip's dedicated source, so the
  // pool stays at two.
  m->PlaySound("Music", true);
  EXPECT_EQ(Playing(*m, "Music"), 1);
  EXPECT_TRUE(m->AudioSourceList()[0].audioSourceReference->loop());
  EXPECT_EQ(m->AudioSourceList().size(), 2u);

  // A second manager (the next level's) leaves the first in charge and goes.
  AudioManager* second = Make({Listed("Merge", false, true)}, 5.0f, "AudioManager (next level)");
  Engine::Ref<GameObject> secondObject(second->gameObject());
  // Destruction takes effect at the end of a frame, so the second object is gone only after a
  // step.
  Step();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(AudioManager::Instance.get(), m);
  // The persistent scene is what lets the first manager outlive a change of level.
  EXPECT_TRUE(GameObject::Find("AudioManager")->scene() == runtime->world().persistentScene());
}

TEST_F(AudioManagerTest, OverlappingPlaysGrowThePoolAndAFinishedSourceIsReused) {
  AudioManager* m = Make({Listed("Hit", false, true)});
  // The three plays fall in the same frame, so no source is free for the second or third and each
  // adds one.
  for (int i = 0; i < 3; ++i) m->PlaySound("Hit");
  EXPECT_EQ(PoolNames(*m), (std::vector<std::string>{"Audio Source (0)", "Audio Source (1)", "Audio Source (2)"}));
  EXPECT_EQ(Playing(*m, "Hit"), 3);
  Seconds(0.5f);  // the clip lasts 0.3 s
  EXPECT_EQ(Playing(*m, "Hit"), 0);
  m->PlaySound("Hit");
  EXPECT_EQ(m->AudioSourceList().size(), 3u);
  // Idle sources are searched from the front of the pool, so the first is taken again and the
  // second stays silent.
  EXPECT_TRUE(m->AudioSourceList()[0].audioSourceReference->isPlaying());
  EXPECT_FALSE(m->AudioSourceList()[1].audioSourceReference->isPlaying());
  // A source expires at the play time plus the clip's length plus a third of the check interval:
  // 0.3 + 5 / 3, about 1.97 s from now.
  EXPECT_FLOAT_EQ(m->AudioSourceList()[0].autoDestructTime, Time::time() + 0.3f + 5.0f / 3);
}

TEST_F(AudioManagerTest, TheCheckRemovesOneExpiredSourceAtATimeAndKeepsALoopingTrackWhileMusicIsOn) {
  // A check interval of 1 s gives a Hit an expiry of 0.3 + 1 / 3, about 0.63 s.
  AudioManager* m = Make({Listed("Hit", false, true), Listed("Music", true, false)}, 1.0f);
  m->PlaySound("Music", true);
  m->PlaySound("Hit");
  m->PlaySound("Hit");
  EXPECT_EQ(m->AudioSourceList().size(), 3u);
  Seconds(1.5f);  // both hits expired at 0.63 s; the check at 1 s removes only the first
  EXPECT_EQ(m->AudioSourceList().size(), 2u);
  // The next check, at 2 s, takes the second hit and leaves the looping track in source 0.
  Seconds(1.0f);
  EXPECT_EQ(PoolNames(*m), (std::vector<std::string>{"Audio Source (0)"}));
  Seconds(20.0f);  // the 8 s track outlives its first expiry: it loops while music is on
  EXPECT_EQ(Playing(*m, "Music"), 1);
  // The track's first expiry was at about 8.3 s and the time is now 22.5 s, so the check must have
  // moved it forward.
  EXPECT_GT(m->AudioSourceList()[0].autoDestructTime, Time::time());

  m->DisableMusic();
  EXPECT_EQ(Playing(*m, "Music"), 0);
  // Switching music off silences the source at once but leaves it in the pool; the next check,
  // less than a second away, removes it.
  EXPECT_EQ(m->AudioSourceList().size(), 1u);
  Seconds(1.0f);
  EXPECT_TRUE(m->AudioSourceList().empty());
  // The stored value is inverted: 1 means switched off and 0 switched on.
  EXPECT_EQ(PlayerPrefs::GetInt("GAME_MUSIC_CONTROLLER"), 1);
}

TEST_F(AudioManagerTest, StoppingALoopingClipClearsItsLoopingForTheSourcesNextUse) {
  AudioManager* m = Make({Listed("Cast", false, true)});
  m->PlaySound("Cast", true);
  AudioSource* source = m->AudioSourceList()[0].audioSourceReference.get();
  EXPECT_TRUE(source->loop());
  m->StopSound("Cast");
  EXPECT_FALSE(source->isPlaying());
  // Sources are shared between plays, so a looping flag left set would make the next single play
  // repeat without end.
  EXPECT_FALSE(source->loop());
  m->PlaySound("Cast");
  // The same source must come back, or the looping check below would say nothing about a reused
  // one.
  EXPECT_EQ(m->AudioSourceList()[0].audioSourceReference.get(), source);
  EXPECT_FALSE(source->loop());
  EXPECT_TRUE(m->IsSoundAlreadyPlayingInAnyAudioSource(AudioSystem::Current()->Clip("Cast")));
  m->ResetAudioSource();
  EXPECT_TRUE(m->AudioSourceList().empty());
  EXPECT_FALSE(m->IsSoundAlreadyPlayingInAnyAudioSource(AudioSystem::Current()->Clip("Cast")));
}

TEST_F(AudioManagerTest, TheSwitchesAreTheTwoPreferenceKeysAndSwitchingEffectsOffStopsThem) {
  AudioManager* m = Make({Listed("Merge", false, true), Listed("Music", true, false, true)});
  EXPECT_TRUE(m->IsMusicEnabled());
  EXPECT_TRUE(m->IsSoundFXEnabled());
  m->PlaySound("Merge");
  m->PlaySound("Music", true);
  m->DisableSoundFX();
  // The default of -1 tells a key that was not written from a stored 0, which means switched on.
  EXPECT_EQ(PlayerPrefs::GetInt("GAME_SOUNDFX_CONTROLLER", -1), 1);
  EXPECT_FALSE(m->IsSoundFXEnabled());
  EXPECT_EQ(Playing(*m, "Merge"), 0);
  EXPECT_EQ(Playing(*m, "Music"), 1);
  m->DisableMusic();
  EXPECT_EQ(PlayerPrefs::GetInt("GAME_MUSIC_CONTROLLER", -1), 1);
  EXPECT_EQ(Playing(*m, "Music"), 0);
  // The default check interval is 5 s, so 6 s brings on one check.
  Seconds(6.0f);
  EXPECT_EQ(m->AudioSourceList().size(), 1u);  // the dedicated source stays; the merge one expired
  m->EnableMusic();
  m->EnableSoundFX();
  EXPECT_EQ(PlayerPrefs::GetInt("GAME_MUSIC_CONTROLLER", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("GAME_SOUNDFX_CONTROLLER", -1), 0);
  EXPECT_TRUE(m->IsMusicEnabled() && m->IsSoundFXEnabled());
}

TEST_F(AudioManagerTest, NamesItDoesNotListAreLoggedAndChangeNothing) {
  AudioManager* m = Make({Listed("Merge", false, true)});
  m->PlaySound("Boing");
  m->StopSound("Boing");
  // Hit is a clip the audio system knows but this manager does not list, so it has no source to be
  // found in.
  EXPECT_FALSE(m->IsSoundAlreadyPlayingInAnyAudioSource(AudioSystem::Current()->Clip("Hit")));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Invalid AudioClip name : Boing"));
  EXPECT_TRUE(capture->Contains(
      LogLevel::Error, "Boing : The following sound clip wasn't added to AudioManager, please add it to audio manager"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Invalid AudioSource"));
  // An unknown name must not leave an empty source behind in the pool.
  EXPECT_TRUE(m->AudioSourceList().empty());
}

}  // namespace
