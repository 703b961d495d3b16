/*
 * Checks how mixer group volumes in decibels become the loudness of the sources routed to them.
 * The fixture builds a small tree, Stingers under Music with Sfx beside it, and plays a looping
 * clip of constant level 0.5, so the peak of a mixed block is 0.5 times the gains along the way. A
 * volume change reaches the mix with the next world step and then ramps, so the tests measure
 * through SettledPeak. Lookups and refused calls are tested on a bare mixer with no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/TestWorld.h"

namespace {

using eng::AudioMixer;
using eng::AudioSource;

float Peak(const std::vector<float>& block) {
  float peak = 0.0f;
  for (float s : block) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(AudioMixerGain, DecibelsToGain) {
  struct Case {
    float db, gain;
  };
  // Gain is 10^(dB/20), so 20 dB gives 10 and -20 dB gives 0.1. From -80 down the expected gain is
  // zero, and NaN counts as silence too.
  for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{20, 10}, Case{-80, 0}, Case{-200, 0},
                 Case{NAN, 0}}) {
    SCOPED_TRACE(c.db);
    EXPECT_NEAR(eng::DbToGain(c.db), c.gain, 1e-4f);
  }
  // Zero gain has no finite decibel value, so it maps to the floor.
  EXPECT_EQ(eng::GainToDb(0.0f), eng::SilenceDb);
  EXPECT_NEAR(eng::GainToDb(0.5f), -6.0206f, 1e-3f);
}

struct MixerWorld : ::testing::Test {
  eng::TestWorld world;
  eng::AudioSystem* audio = world.AddSystem<eng::AudioSystem>(eng::AudioDeviceChoice::Null);
  AudioMixer mixer;
  eng::AudioMixerGroup* music = mixer.AddGroup("Music");
  // Members are initialised in declaration order, so music must stay above this line to serve as
  // the parent.
  eng::AudioMixerGroup* stingers = mixer.AddGroup("Stingers", music);
  eng::AudioMixerGroup* sfx = mixer.AddGroup("Sfx");
  std::unique_ptr<eng::AudioClip> clip = audiotest::ConstantClip(5.0f, 0.5f);
  std::vector<float> block = std::vector<float>(2 * 512);

  MixerWorld() {
    mixer.ExposeVolume("MusicVolume", *music);
    mixer.ExposeVolume("Master", mixer.Master());
  }

  // Looping keeps the source sounding for as long as a test runs, so silence in a block comes from
  // gain and not from the clip ending.
  AudioSource* SourceOn(eng::AudioMixerGroup* group) {
    auto* s = world.CreateNode("source")->AddComponent<AudioSource>();
    s->SetClip(clip.get());
    s->SetOutputGroup(group);
    s->SetLoop(true);
    s->Play();
    return s;
  }
  // Mixes two blocks after the frame that sends the new gains; the first one ramps.
  float SettledPeak() {
    world.Step(1);
    audio->MixInto(block.data(), 512);
    audio->MixInto(block.data(), 512);
    return Peak(block);
  }
};

TEST_F(MixerWorld, GroupAtMinus80SilencesItsSourcesAndOnlyThem) {
  AudioSource* song = SourceOn(music);
  EXPECT_NEAR(SettledPeak(), 0.5f, 1e-6f);

  ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
  EXPECT_EQ(SettledPeak(), 0.0f);
  EXPECT_TRUE(song->IsPlaying());  // silent, not stopped

  AudioSource* effect = SourceOn(sfx);
  EXPECT_NEAR(SettledPeak(), 0.5f, 1e-6f);  // another group is untouched
  // With both playing the peaks would add up; stopping the effect leaves the song alone, 0.5 x 0.5
  // = 0.25.
  effect->Stop();

  mixer.SetFloat("MusicVolume", -6.0206f);
  EXPECT_NEAR(SettledPeak(), 0.25f, 1e-4f);
}

TEST_F(MixerWorld, GainMultipliesDownTheTreeAndWithTheSourceVolume) {
  AudioSource* s = SourceOn(stingers);
  s->SetVolume(0.5f);
  stingers->SetVolumeDb(-6.0206f);
  // Clip 0.5, source volume 0.5 and group gain 0.5 multiply to 0.125; Music, in between, is still
  // at 0 dB.
  EXPECT_NEAR(SettledPeak(), 0.125f, 1e-4f);

  mixer.SetFloat("Master", -80.0f);  // the root silences every group under it
  EXPECT_EQ(SettledPeak(), 0.0f);
  mixer.SetFloat("Master", 0.0f);
  EXPECT_NEAR(SettledPeak(), 0.125f, 1e-4f);
}

TEST_F(MixerWorld, SourceOfAMixerThatIsGonePlaysUnrouted) {
  auto temporary = std::make_unique<AudioMixer>();
  auto* group = temporary->AddGroup("Quiet");
  group->SetVolumeDb(-80.0f);
  SourceOn(group);
  // Silence is shown first, so the 0.5 below can only come from the group's gain no longer
  // applying.
  EXPECT_EQ(SettledPeak(), 0.0f);
  temporary.reset();
  EXPECT_NEAR(SettledPeak(), 0.5f, 1e-6f);
}

TEST(AudioMixerParameters, LookupsAndBadCalls) {
  AudioMixer mixer;
  auto* additional = mixer.AddGroup("Additional");
  auto* main = mixer.AddGroup("Main");
  auto* nested = mixer.AddGroup("Additional", main);  // names may repeat
  // A bare name finds the first group made with it; the nested one is reached by its full path
  // from the root.
  EXPECT_EQ(mixer.FindGroup("Additional"), additional);  // the first made
  EXPECT_EQ(mixer.FindGroup("Master/Main/Additional"), nested);
  EXPECT_EQ(mixer.FindGroup("Nope"), nullptr);
  EXPECT_EQ(nested->Path(), "Master/Main/Additional");

  eng::LogCapture log;
  EXPECT_TRUE(mixer.ExposeVolume("Volume", *main));
  // A parameter name belongs to one group, so the second claim is refused.
  EXPECT_FALSE(mixer.ExposeVolume("Volume", *additional));
  EXPECT_FALSE(mixer.SetFloat("Missing", 0.0f));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no exposed parameter \"Missing\""));
  EXPECT_FALSE(mixer.SetFloat("Volume", NAN));
  // The refused NaN left the earlier value, 0 dB, in place.
  EXPECT_EQ(mixer.GetFloat("Volume"), 0.0f);
  EXPECT_FALSE(mixer.GetFloat("Missing").has_value());

  mixer.SetFloat("Volume", -500.0f);  // clamped to silence
  EXPECT_EQ(mixer.GetFloat("Volume"), eng::SilenceDb);
  mixer.SetFloat("Volume", 500.0f);
  EXPECT_EQ(mixer.GetFloat("Volume"), eng::MaxVolumeDb);

  AudioMixer other;
  // A parent has to belong to the same mixer.
  EXPECT_EQ(mixer.AddGroup("Foreign", &other.Master()), nullptr);
}

}  // namespace
