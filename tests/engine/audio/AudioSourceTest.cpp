/*
 * Checks playback of audio sources against the world's clock, on the null device so that no sound
 * card's timing is involved. The tests start sounds, step the world by known frame lengths, then
 * ask the source what still plays and the system how many voices are taken. Because sounding time
 * comes from stepped time, an ending can be pinned to one exact frame. Beyond plain playback they
 * cover pauses, one-shots, refused calls, a clip destroyed while it is heard and more commands
 * than the ring holds.
 */
#include <gtest/gtest.h>

#include "AudioTestUtil.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/TestWorld.h"

namespace {

using eng::AudioSource;
using eng::AudioSystem;

struct NullDeviceWorld : ::testing::Test {
  eng::TestWorld world;
  AudioSystem* audio = world.AddSystem<AudioSystem>(eng::AudioDeviceChoice::Null);
  AudioSource* source = world.CreateNode("speaker")->AddComponent<AudioSource>();
};

TEST_F(NullDeviceWorld, OneSecondClipPlaysForOneSecondAndNotAfter) {
  auto clip = audiotest::ConstantClip(1.0f);
  source->SetClip(clip.get());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // 59 frames are 0.983 s, one frame short of the end; the sixtieth completes the second.
  world.Step(59, 1.0f / 60.0f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 59.0f / 60.0f, 1e-3f);
  world.Step(1, 1.0f / 60.0f);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(audio->VoicesInUse(), 0);  // the voice went back to the pool
}

TEST_F(NullDeviceWorld, ClipStartedInsideAFramePlaysItsWholeLengthAfterIt) {
  // Calls Play from inside a frame, as game code would, instead of between two steps.
  struct Starter : eng::Component {
    AudioSource* source = nullptr;
    void OnFrame() override {
      // The exact match starts the clip once; a later frame would restart it otherwise.
      if (GetScene().GetClock().frameCount == 10) source->Play();
    }
  };
  auto clip = audiotest::ConstantClip(0.5f);
  source->SetClip(clip.get());
  world.CreateNode("starter")->AddComponent<Starter>()->source = source;
  world.Step(10, 0.05f);  // played during frame 10
  // The clip lasts ten frames of 0.05 s. If the frame that started it counted as well, it would
  // already be over after these nine.
  world.Step(9, 0.05f);   // 0.45 s after it
  EXPECT_TRUE(source->IsPlaying());
  world.Step(1, 0.05f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(NullDeviceWorld, LoopPitchAndPauseFollowTheClock) {
  auto clip = audiotest::ConstantClip(1.0f);
  source->SetClip(clip.get());

  source->SetLoop(true);
  source->Play();
  world.Step(150, 1.0f / 60.0f);  // 2.5 s of a 1 s loop
  EXPECT_TRUE(source->IsPlaying());
  // Two whole rounds of the loop are dropped from 2.5 s, which leaves 0.5 s.
  EXPECT_NEAR(source->Time(), 0.5f, 1e-3f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());

  source->SetLoop(false);
  source->SetPitch(2.0f);  // twice as fast: half a second
  source->Play();
  world.Step(29, 1.0f / 60.0f);
  EXPECT_TRUE(source->IsPlaying());
  world.Step(1, 1.0f / 60.0f);
  EXPECT_FALSE(source->IsPlaying());

  source->SetPitch(1.0f);
  source->Play();
  world.Step(30, 1.0f / 60.0f);
  source->Pause();
  // A paused source does not count as playing; IsPaused is what sets it apart from a stopped one.
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  world.Step(120, 1.0f / 60.0f);  // a pause holds the position
  source->Resume();
  EXPECT_TRUE(source->IsPlaying());
  // 30 frames were heard before the pause, so 29 more still fall one short of the clip's 60. The
  // 120 paused frames add nothing.
  world.Step(29, 1.0f / 60.0f);
  EXPECT_TRUE(source->IsPlaying());
  world.Step(1, 1.0f / 60.0f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(NullDeviceWorld, OneShotsOverlapAndStopOrDisableSilencesAll) {
  auto longClip = audiotest::ConstantClip(2.0f);
  auto shortClip = audiotest::ConstantClip(0.25f);
  source->PlayOneShot(shortClip.get());
  source->PlayOneShot(longClip.get());
  world.Step(30, 1.0f / 60.0f);
  EXPECT_TRUE(source->IsPlaying());  // the long one still sounds
  // Half a second has passed, so the 0.25 s clip has ended and given its voice back.
  EXPECT_EQ(audio->VoicesInUse(), 1);
  source->Stop();
  world.Step(1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(audio->VoicesInUse(), 0);

  source->PlayOneShot(longClip.get());
  source->SetEnabled(false);
  world.Step(1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(audio->VoicesInUse(), 0);
}

TEST_F(NullDeviceWorld, ApplicationPauseHoldsWithoutChangingTheGamesPause) {
  auto clip = audiotest::ConstantClip(1.0f);
  source->SetClip(clip.get());
  source->Play();
  world.Step(30, 1.0f / 60.0f);
  world.SetPaused(true);
  // Ten seconds, ten times the clip's length: had the position moved during the pause, the clip
  // would be over.
  world.Step(600, 1.0f / 60.0f);
  world.SetPaused(false);
  // IsPaused reports the source's own pause, not the one set on the world.
  EXPECT_FALSE(source->IsPaused());
  EXPECT_TRUE(source->IsPlaying());
  world.Step(30, 1.0f / 60.0f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(NullDeviceWorld, BadCallsAreReportedAndChangeNothing) {
  eng::LogCapture log;
  source->Play();  // no clip
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "speaker: Play with no clip"));
  source->SetPitch(0.0f);
  source->SetPitch(-1.0f);
  // Zero and negative pitches are refused, so the earlier value stays.
  EXPECT_EQ(source->Pitch(), 1.0f);
  source->SetVolume(3.0f);
  EXPECT_EQ(source->Volume(), 1.0f);
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->IsPlaying());

  auto clip = audiotest::ConstantClip(1.0f);
  source->SetClip(clip.get());
  // The source has a clip by now, so the warning below is about the inactive node alone.
  source->GetNode().SetActive(false);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "inactive source"));
}

TEST_F(NullDeviceWorld, ClipDestroyedWhilePlayingLeavesTheVoiceIntact) {
  auto clip = audiotest::ConstantClip(0.5f);
  source->PlayOneShot(clip.get());
  clip.reset();  // the asset goes; its samples stay with the voice
  std::vector<float> out(2 * 256);
  audio->MixInto(out.data(), 256);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  // Half a second is 30 frames, so 31 take the voice past its end.
  world.Step(31, 1.0f / 60.0f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(NullDeviceWorld, CommandsBeyondTheRingWaitAndAreNotLost) {
  auto clip = audiotest::ConstantClip(10.0f);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 100; ++i) {
    auto* s = world.CreateNode("s" + std::to_string(i))->AddComponent<AudioSource>();
    s->SetClip(clip.get());
    s->Play();
    // The last pitch is 1.11, which still leaves a 10 s clip about 9 s long, so the voices end
    // through Stop and not by running out.
    for (int k = 0; k < 12; ++k) s->SetPitch(1.0f + 0.01f * static_cast<float>(k));  // 1300 commands
    sources.push_back(s);
  }
  world.Step(1);
  for (auto* s : sources) s->Stop();
  world.Step(2);
  // A single lost stop would leave its voice in use here.
  EXPECT_EQ(audio->VoicesInUse(), 0);
}

}  // namespace
