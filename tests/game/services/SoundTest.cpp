// The sound service with the shipped sounds and its template, heard through the null device's
// capture: what plays, what the switches and holds silence, how stops fade, how the pool grows.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "engine/render/Camera.h"
#include "game/core/GameStateManager.h"
#include "game/services/GameStateMusic.h"
#include "game/services/Sound3dSfxSource.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundSettings.h"
#include "tests/engine/audio/AudioTestUtil.h"
#include "tests/engine/audio/WavRead.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace game {
namespace {

using testing::ServicesTest;

// Below this a capture is silence (16-bit rounding of nothing at all is 0).
constexpr double Silent = 1e-4;

// Adds a null audio device to the services world, so sounds are mixed and can be captured without
// sound hardware. Tests judge what is heard by the captured samples and not just by the state of
// the units.
class Sound : public ServicesTest {
 protected:
  Sound() { world.AddSystem<eng::AudioSystem>(eng::AudioDeviceChoice::Null); }

  SoundManager& Manager() { return SoundManager::Instance(); }
  eng::AudioSystem& Audio() { return *world.FindSystem<eng::AudioSystem>(); }

  // What the mixer mixes over the next frames.
  audiotest::WavData Hear(int frames) {
    // The capture goes into the test's own data folder, and each call uses the same file name, so
    // a result has to be read before the next capture starts.
    const std::string path = (folder.Path() / "heard.wav").string();
    EXPECT_TRUE(Audio().StartCapture(path));
    // Listening moves the world on by this many frames. Fades and clips advance meanwhile, which
    // matters to any test that counts frames around a call to Hear or Heard.
    world.Step(frames);
    Audio().StopCapture();
    audiotest::WavData wav = audiotest::ReadWav(path);
    EXPECT_TRUE(wav.ok) << wav.problem;
    return wav;
  }
  // The level is taken over the whole capture, so a sound that stops partway through may still
  // count as heard.
  bool Heard(int frames = 10) { return Hear(frames).Rms() > Silent; }
};

TEST_F(Sound, TheSwitchesSetTheMixersMasterAtOnceAndAreStored) {
  struct Case {
    const char* what;
    // A pointer to the switching method, so that one loop body covers both switches.
    void (SoundManager::*flip)();
    std::string_view key;
    bool music;
  } cases[] = {
      {"music", &SoundManager::SwitchTracksAvailability, SoundManager::IsAudioEnabledKey, true},
      {"effects", &SoundManager::SwitchSfxAvailability, SoundManager::IsSfxEnabledKey, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundManager& sound = Manager();
    auto master = [&] {
      eng::AudioMixer* mixer = c.music ? sound.Pool().AudioTrackMixer() : sound.Pool().SfxMixer();
      // If the mixer has no such parameter the answer is 99, which matches neither 0 nor -80, so
      // the checks fail instead of passing by chance.
      return mixer->GetFloat("Master").value_or(99.0f);
    };
    EXPECT_EQ(master(), 0.0f);
    (sound.*c.flip)();
    // No frame is stepped between the flip and this check: the mixer must have changed within the
    // call itself.
    EXPECT_EQ(master(), -80.0f);
    // The default passed to Load is the opposite of what is expected, here and below. A switch
    // that was never stored would return the default and fail the check.
    EXPECT_FALSE(eng::SaveStore::Shared().Load<bool>(c.key, true));
    (sound.*c.flip)();
    EXPECT_EQ(master(), 0.0f);
    EXPECT_TRUE(eng::SaveStore::Shared().Load<bool>(c.key, false));
  }
}

TEST_F(Sound, AStoredSwitchIsAppliedWhenTheServiceStarts) {
  // Saved before the first call to Manager, because the service reads its switches when it is
  // created.
  eng::SaveStore::Shared().Save<bool>(SoundManager::IsSfxEnabledKey, false);
  SoundManager& sound = Manager();
  EXPECT_EQ(sound.Pool().SfxMixer()->GetFloat("Master"), -80.0f);
  EXPECT_EQ(sound.Pool().AudioTrackMixer()->GetFloat("Master"), 0.0f);
  sound.PlaySfx("siren", PlaybackSettings::DefaultLoop());
  EXPECT_FALSE(Heard());
}

TEST_F(Sound, MutingEffectsSilencesEffectsButNotMusic) {
  struct Case {
    const char* what;
    bool musicOn, sfxOn, playMusic, playEffect, heard;
  } cases[] = {
      {"music with effects off", true, false, true, false, true},
      {"an effect with effects off", true, false, false, true, false},
      {"an effect with music off", false, true, false, true, true},
      {"music with music off", false, true, true, false, false},
      {"both with both off", false, false, true, true, false},
      {"both with both on", true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundManager& sound = Manager();
    // The service lives on from row to row and its switches can only be flipped, so the current
    // state is compared first. Going from the second row to the third, for example, flips both.
    if (sound.IsAudioEnabled() != c.musicOn) sound.SwitchTracksAvailability();
    if (sound.IsSfxEnabled() != c.sfxOn) sound.SwitchSfxAvailability();
    if (c.playMusic) sound.PlayMainAudio("level_music", PlaybackSettings::DefaultLoop());
    if (c.playEffect) sound.PlaySfx("siren", PlaybackSettings::DefaultLoop());
    EXPECT_EQ(Heard(), c.heard);
    sound.StopMainAudio();
    sound.StopEveryControllableSfx();
    // A fading stop takes five frames, so six leave the next row starting from silence.
    world.Step(6);
  }
}

TEST_F(Sound, SwitchingEffectsOffSilencesAPlayingEffectAtOnce) {
  SoundManager& sound = Manager();
  sound.PlaySfx("siren", PlaybackSettings::DefaultLoop());
  // The loop must be audible first, or the silence afterwards would prove nothing.
  ASSERT_TRUE(Heard(2));
  sound.SwitchSfxAvailability();
  audiotest::WavData wav = Hear(4);
  // The frame's mix was already under way; the next one ramps down, then nothing at all.
  EXPECT_GT(wav.Peak(0, 800), 0.0);
  // A frame's mix is taken as 800 samples. The first 800 may still sound, samples 800 to 1599 hold
  // the ramp, and from 1600 on each sample must be exactly zero, not merely below the Silent
  // threshold.
  EXPECT_EQ(wav.Peak(1600), 0.0);
  sound.SwitchSfxAvailability();
  EXPECT_TRUE(Heard(2));  // the loop went on underneath
}

TEST_F(Sound, APausedGameAnAdAndALostFocusAreSilent) {
  struct Case {
    const char* what;
    // Both functions take the scene and the service, so a row can hold the sound through whichever
    // of the two it concerns.
    std::function<void(eng::Scene&, SoundManager&)> hold, release;
  } cases[] = {
      {"the application paused", [](eng::Scene& s, SoundManager&) { s.SetPaused(true); },
       [](eng::Scene& s, SoundManager&) { s.SetPaused(false); }},
      {"an ad showing", [](eng::Scene&, SoundManager& m) { m.PauseAll(); },
       [](eng::Scene&, SoundManager& m) { m.ResumeAll(); }},
      {"the window without focus", [](eng::Scene& s, SoundManager&) { s.SetFocused(false); },
       [](eng::Scene& s, SoundManager&) { s.SetFocused(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundManager& sound = Manager();
    sound.PlayMainAudio("level_music", PlaybackSettings::DefaultLoop());
    sound.PlaySfx("siren", PlaybackSettings::DefaultLoop());
    ASSERT_TRUE(Heard(2));
    c.hold(world, sound);
    // The mix already under way when the hold begins may still sound. This frame lets it pass
    // before silence is demanded.
    world.Step(1);
    EXPECT_FALSE(Heard(30));
    // An effect asked for meanwhile waits with the rest.
    sound.PlaySfx("coin_pickup");
    EXPECT_FALSE(Heard(5));
    c.release(world, sound);
    EXPECT_TRUE(Heard(2));
    sound.StopMainAudio();
    sound.StopEveryControllableSfx();
    // Leaves time for the fades and for the coin effect, which does not loop, before the next row
    // listens.
    world.Step(60);
  }
}

TEST_F(Sound, FocusComingBackDuringAnAdKeepsTheAdsSilence) {
  SoundManager& sound = Manager();
  sound.PlayMainAudio("level_music", PlaybackSettings::DefaultLoop());
  sound.PauseAll();
  // Focus and PauseAll are separate holds. Getting the focus back ends only its own, so the sound
  // stays paused until ResumeAll is called.
  world.SetFocused(false);
  world.SetFocused(true);
  EXPECT_TRUE(sound.IsPaused());
  EXPECT_FALSE(Heard());
  sound.ResumeAll();
  EXPECT_TRUE(Heard());
}

TEST_F(Sound, AStopFadesOverFiveFramesAndFreesTheUnit) {
  SoundManager& sound = Manager();
  AudioSourceUnit* unit = sound.PlaySfx("siren", PlaybackSettings(true, 0.5f));
  ASSERT_NE(unit, nullptr);
  world.Step(2);
  sound.StopSfx(unit, true);
  // The first reading is taken before any frame has passed and is already 0.4, so the stop call
  // itself takes the first fifth off 0.5.
  std::vector<float> volumes{unit->AudioSource()->Volume()};
  // Four frames complete the fade: the readings go 0.4, 0.3, 0.2, 0.1, and then 0.5 as the unit is
  // freed. The limit of five keeps a stop that never ends from looping for ever.
  for (int frame = 0; frame < 5 && unit->IsStopping(); ++frame) {
    world.Step(1);
    volumes.push_back(unit->AudioSource()->Volume());
  }
  EXPECT_FALSE(unit->IsStopping());
  EXPECT_TRUE(unit->IsFree());
  // Fifths of the volume it had, then back to that volume for the next sound.
  ASSERT_EQ(volumes.size(), 5u);
  EXPECT_NEAR(volumes[0], 0.4f, 1e-5f);
  EXPECT_NEAR(volumes[3], 0.1f, 1e-5f);
  EXPECT_NEAR(volumes[4], 0.5f, 1e-5f);
  EXPECT_FALSE(Heard());
}

TEST_F(Sound, AFadeEndsInItsFramesWhileAPositionalSourceKeepsDrivingTheUnit) {
  world.AddSystem<eng::PhysicsWorld>();
  auto* camera = world.CreateNode("Listener")->AddComponent<eng::Camera>();
  camera->SetMain(true);
  eng::Node* node = world.CreateNode("Speaker");
  node->SetPosition({3.0f, 0.0f, 0.0f});
  auto* collider = node->AddComponent<eng::SphereCollider>();
  collider->SetRadius(10.0f);
  auto* positional = node->AddComponent<Sound3dSfxSource>();
  positional->SetSounds({"siren"}, true);
  world.Step(3);  // first frame, then the loop starts
  AudioSourceUnit* unit = positional->Unit();
  ASSERT_NE(unit, nullptr);
  // The speaker is 3 away from the listener and its radius is 10, so the volume is 1 - 3/10 = 0.7.
  EXPECT_NEAR(unit->AudioSource()->Volume(), 0.7f, 1e-4f);

  // The unit is stopped from outside while the positional source still holds it. That source sets
  // the unit's volume from the distance, and this must not prolong the fade or bring the sound
  // back.
  Manager().StopSfx(unit, true);
  world.Step(AudioSourceUnit::FadeFrames);
  EXPECT_TRUE(unit->IsFree());
  EXPECT_EQ(positional->Unit(), nullptr);  // and the source let it go
  EXPECT_FALSE(Heard());
}

TEST_F(Sound, APositionalSourceIsLouderAsTheListenerComesCloser) {
  world.AddSystem<eng::PhysicsWorld>();
  auto* camera = world.CreateNode("Listener")->AddComponent<eng::Camera>();
  camera->SetMain(true);
  eng::Node* node = world.CreateNode("Speaker");
  node->AddComponent<eng::SphereCollider>()->SetRadius(10.0f);
  auto* positional = node->AddComponent<Sound3dSfxSource>();
  positional->SetSounds({"siren"}, true);
  world.Step(3);
  ASSERT_NE(positional->Unit(), nullptr);
  // The audible range comes from the radius of the collider on the same node.
  EXPECT_NEAR(positional->Size(), 10.0f, 1e-4f);
  const struct {
    // The volume falls evenly with distance, as 1 - distance/10: 2.5 gives 0.75 and 5 gives 0.5.
    // Past the radius it stays at zero, so 14 gives 0 and not -0.4.
    float distance, volume;
  } rows[] = {{0.0f, 1.0f}, {2.5f, 0.75f}, {5.0f, 0.5f}, {10.0f, 0.0f}, {14.0f, 0.0f}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.distance);
    camera->GetNode().SetPosition({0.0f, 0.0f, r.distance});
    world.Step(1);
    // The unit is fetched again in each row and used without a check, so the source has to keep it
    // even where the volume is zero.
    EXPECT_NEAR(positional->Unit()->AudioSource()->Volume(), r.volume, 1e-4f);
  }
}

TEST_F(Sound, NewMusicWaitsForTheOldOneToFadeOnTheSameUnit) {
  SoundManager& sound = Manager();
  AudioSourceUnit* main = sound.PlayMainAudio("menu_music", PlaybackSettings::DefaultLoop());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Name(), "menu_music");
  world.Step(10);
  // The same unit is returned at once although it is still playing the old track. The new one is
  // held back until the fade is over, so the unit's name is the sign of which track it is on.
  EXPECT_EQ(sound.PlayMainAudio("level_music", PlaybackSettings::DefaultLoop()), main);
  // Stops two frames short of the fade's length, when the old track must still be there. The two
  // frames after that bring the change.
  world.Step(AudioSourceUnit::FadeFrames - 2);
  EXPECT_TRUE(main->IsStopping());
  EXPECT_EQ(main->Name(), "menu_music");
  world.Step(2);
  EXPECT_FALSE(main->IsStopping());
  EXPECT_EQ(main->Name(), "level_music");
  EXPECT_TRUE(main->IsPlaying());
  EXPECT_EQ(main, sound.Pool().TrackUnitFirst());
}

TEST_F(Sound, TheMusicFollowsTheGameState) {
  // The service is created before the state changes, so that it is there to follow them.
  SoundManager& sound = Manager();
  AudioSourceUnit* main = sound.Pool().TrackUnitFirst();
  GameStateManager::Instance().SetGameState(GameState::Menu);
  world.Step(2);
  EXPECT_EQ(main->Name(), "menu_music");
  GameStateManager::Instance().SetGameState(GameState::Game);
  // The menu track has to fade out before the level track starts, hence the fade's length and two
  // frames more. The menu track above needed just two, as nothing was playing before it.
  world.Step(AudioSourceUnit::FadeFrames + 2);
  EXPECT_EQ(main->Name(), "level_music");
  EXPECT_TRUE(main->IsPlaying());
  // A state without a track keeps what plays.
  GameStateManager::Instance().SetGameState(GameState::Shop);
  // As long a wait as for a real change of track, so a switch begun by mistake would have shown by
  // now.
  world.Step(AudioSourceUnit::FadeFrames + 2);
  EXPECT_EQ(main->Name(), "level_music");
  EXPECT_TRUE(main->IsPlaying());
}

TEST_F(Sound, NamesWithoutClipsPlayNothing) {
  eng::LogCapture log;
  SoundManager& sound = Manager();
  // An empty name means that no sound is wanted: the answer is null and no error is logged. A name
  // that is not in the database also gives null from PlaySfx, but with an error.
  EXPECT_EQ(sound.PlaySfx(""), nullptr);
  EXPECT_EQ(sound.PlayMainAudio(""), nullptr);
  EXPECT_EQ(sound.PlayAudioInParallel(""), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  EXPECT_EQ(sound.PlaySfx("no_such_sound"), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Missing sound no_such_sound"));
  // A track without a clip: the main unit, playing nothing.
  AudioSourceUnit* main = sound.PlayMainAudio("no_such_track");
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->IsPlaying());
  EXPECT_FALSE(Heard());
}

// A pool of its own, with small limits and a clip made in code.
class SoundPool : public Sound {
 protected:
  AudioSourcePool& MakePool(int sfxLimit, int sfxCeiling) {
    auto* pool = world.CreateNode("Pool")->AddComponent<AudioSourcePool>();
    // The second and fourth arguments are the limit and the ceiling for effects. They are set
    // before Initialize, which prepares the pool.
    pool->SetLimits(1, sfxLimit, 1, sfxCeiling);
    pool->Initialize();
    return *pool;
  }
  AudioSourceUnit* PlayOn(AudioSourcePool& pool, bool loop = false) {
    AudioSourceUnit* unit = pool.SxfUnit();
    // The pool gives no unit when it is at its ceiling and can take none over. The null is passed
    // on for the test to see.
    if (unit) unit->Play(clip.get(), PlaybackSettings(loop, 1.0f));
    return unit;
  }
  std::unique_ptr<eng::AudioClip> clip = audiotest::ConstantClip(2.0f, 0.1f);
};

TEST_F(SoundPool, BeyondItsLimitThePoolWarnsOnceAndGrowsByOne) {
  AudioSourcePool& pool = MakePool(4, 48);
  eng::LogCapture log;
  // No frames pass, so none of the sounds ends. The first four take the units within the limit and
  // the fifth makes the pool grow from 4 to 5, with one warning.
  for (int i = 0; i < 5; ++i) ASSERT_NE(PlayOn(pool), nullptr);
  EXPECT_EQ(pool.SfxUnits().size(), 5u);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Sfx pool limit is reached. Instantiating new units in runtime"));
}

TEST_F(SoundPool, AtItsCeilingTheOldestOneShotGivesWayAndNothingGrowsFurther) {
  AudioSourcePool& pool = MakePool(2, 3);
  std::vector<AudioSourceUnit*> units;
  for (int i = 0; i < 3; ++i) {
    units.push_back(PlayOn(pool));
    // A frame between the starts gives the three sounds different ages, so there is an oldest one
    // to give way.
    world.Step(1);
  }
  // With all three units busy and no growth allowed, each of these plays has to take over a
  // one-shot that is still sounding.
  for (int i = 0; i < 20; ++i) ASSERT_NE(PlayOn(pool), nullptr);
  EXPECT_EQ(pool.SfxUnits().size(), 3u);

  // Held sounds (loops, paused units) are never taken over: then nothing plays.
  for (auto& ref : pool.SfxUnits()) ref->Stop(false);
  PlayOn(pool, true);
  // This one is held twice over, by its loop and by the pause; the other two are held by their
  // loops alone.
  PlayOn(pool, true)->Pause();
  PlayOn(pool, true);
  eng::LogCapture log;
  EXPECT_EQ(PlayOn(pool), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "nothing more plays"));
  EXPECT_EQ(pool.SfxUnits().size(), 3u);
}

TEST_F(SoundPool, APausedUnitIsNotHandedOutUntilResumedAndFinished) {
  AudioSourcePool& pool = MakePool(1, 4);
  AudioSourceUnit* first = PlayOn(pool);
  first->Pause();
  world.Step(150);  // longer than the clip: a pause holds it
  EXPECT_FALSE(first->IsFree());
  // The only unit is paused and not free, so the pool grows and hands out another.
  EXPECT_NE(pool.SxfUnit(), first);
  first->Resume();
  EXPECT_FALSE(first->IsFree());
  // The pause came before any frame had passed, so the clip still has its whole two seconds to
  // play. 121 frames are enough for that.
  world.Step(121);
  EXPECT_TRUE(first->IsFree());
  EXPECT_EQ(pool.SxfUnit(), first);
}

// Every sound name the content, the settings and other code ask for has a clip that loads.
TEST_F(Sound, EveryNamedSoundHasAClip) {
  std::set<std::string> names = {"turret_shot", "ui_click", "revive_timer_tick", "show_transition",
                                 "hide_transition", "win_show", "lose_show", "coin_collect", "death"};
  const SoundSettings& settings = SoundSettings::Instance();
  for (const auto& n : settings.PickUpCharacterSounds()) names.insert(n);
  for (const auto& n : settings.AttackSounds()) names.insert(n);
  // The addresses of the settings' own strings are listed, which avoids copying them and works
  // because these getters return references.
  for (const std::string* n : {&settings.PlayerPickUpWeaponSound(), &settings.ReviveTimerChangeValueSound(),
                               &settings.FillingSound(), &settings.OpenedPinSound(), &settings.OpenedLockSound(),
                               &settings.ShowTransition(), &settings.HideTransition()})
    names.insert(*n);
  // Fields of templates and settings whose names say they hold sound names.
  const std::regex field(R"re("_\w*[Ss]ounds?\w*"\s*:\s*(\[[^\]]*\]|"[^"]*"))re");
  // Works on what the field pattern captured, either a single quoted name or a whole bracketed
  // list. From ["a", "b"] it takes a and b, and from "" nothing, since it needs at least one
  // character.
  const std::regex quoted(R"re("([^"]+)")re");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(eng::Resources::Root())) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".prefab" && ext != ".asset") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // The matches below point into this string, so it has to be a variable that outlives them and
    // not a temporary made from the stream.
    const std::string s = text.str();
    for (std::sregex_iterator m(s.begin(), s.end(), field), end; m != end; ++m) {
      // Kept as a copy because the inner loop's iterators point into it.
      const std::string value = (*m)[1];
      // Paths are references to objects ("Finish/Beacon"), not sound names.
      for (std::sregex_iterator q(value.begin(), value.end(), quoted); q != end; ++q)
        if ((*q)[1].str().find('/') == std::string::npos) names.insert((*q)[1]);
    }
  }
  // A settings field may be left blank, and an empty name stands for no sound, so it needs no
  // clip.
  names.erase("");

  SoundManager& sound = Manager();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(sound.Database().Has(ClipType::Sfx, name));
  }
  for (ClipType type : {ClipType::AudioTrack, ClipType::Sfx}) {
    const auto& list = type == ClipType::AudioTrack ? sound.Database().AvailableTrackNames()
                                                    : sound.Database().AvailableEffectsNames();
    // Both lists start with an empty name, so more than one entry means that there is at least one
    // real sound. The loop starts at 1 to pass over the empty one.
    ASSERT_GT(list.size(), 1u);
    EXPECT_EQ(list.front(), "");
    for (size_t i = 1; i < list.size(); ++i) {
      SCOPED_TRACE(list[i]);
      eng::AudioClip* clip = sound.Database().GetAudio(type, list[i]);
      ASSERT_NE(clip, nullptr);
      // A file can load and still hold next to nothing, so a least length is asked for as well.
      EXPECT_GT(clip->LengthSeconds(), 0.04f);
    }
  }
  for (const char* track : {"menu_music", "level_music"}) EXPECT_TRUE(sound.Database().Has(ClipType::AudioTrack, track));
}

}  // namespace
}  // namespace game
