#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "AudioTestUtil.h"
#include "WavRead.h"
#include "engine/audio/AudioCapture.h"
#include "engine/audio/AudioMixCore.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Resources.h"
#include "engine/platform/Log.h"
#include "engine/scene/TestWorld.h"

namespace {

using eng::AudioSource;
using eng::AudioSystem;

struct CaptureWorld : ::testing::Test {
  eng::TestWorld world;
  AudioSystem* audio = world.AddSystem<AudioSystem>(eng::AudioDeviceChoice::Null);
  AudioSource* source = world.CreateNode("speaker")->AddComponent<AudioSource>();
  std::string path = (audiotest::TempDir() / "capture.wav").string();
};

TEST_F(CaptureWorld, WritesWhatIsMixedFrameByFrameAsSixteenBitPcm) {
  auto clip = audiotest::ConstantClip(0.5f, 0.5f);
  ASSERT_TRUE(audio->StartCapture(path));
  world.Step(10, 0.01f);  // 0.1 s of silence
  source->SetClip(clip.get());
  source->SetVolume(0.5f);
  source->Play();
  world.Step(100, 0.01f);  // the half-second clip and half a second after it
  audio->StopCapture();

  audiotest::WavData wav = audiotest::ReadWav(path);
  ASSERT_TRUE(wav.ok) << wav.problem;
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.rate, eng::AudioSampleRate);
  // Every frame's real step, nothing more (a fraction of a frame may still be owed).
  ASSERT_NEAR(double(wav.Frames()), 110.0 * 480.0, 1.0);
  // The clip starts with the eleventh frame's step, to within a frame of the float steps.
  EXPECT_EQ(wav.Peak(0, 4798), 0.0);
  // Level 0.5 at volume 0.5.
  EXPECT_NEAR(wav.Rms(4802, 4798 + 24000), 0.25, 1e-3);
  EXPECT_EQ(wav.Peak(4802 + 24000), 0.0);
}

TEST_F(CaptureWorld, TheFileIsReadableWhileTheCaptureStillRuns) {
  auto clip = audiotest::ConstantClip(1.0f, 0.3f);
  ASSERT_TRUE(audio->StartCapture(path));
  source->SetClip(clip.get());
  source->Play();
  world.Step(30, 0.01f);
  // A run that dies here still leaves a whole file.
  audiotest::WavData wav = audiotest::ReadWav(path);
  ASSERT_TRUE(wav.ok) << wav.problem;
  EXPECT_NEAR(double(wav.Frames()), 30.0 * 480.0, 1.0);
  EXPECT_TRUE(audio->Capturing());
}

TEST_F(CaptureWorld, AFileThatCannotBeMadeIsRefusedWithTheReason) {
  eng::LogCapture log;
  const std::string bad = (audiotest::TempDir() / "no-such-folder" / "a.wav").string();
  EXPECT_FALSE(audio->StartCapture(bad));
  EXPECT_FALSE(audio->Capturing());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, bad));
  world.Step(5, 0.01f);  // and the mix goes on
}

TEST(AudioMixLimiter, SoundsThatAddUpPastFullScaleAreTurnedDownNotClipped) {
  eng::AudioMixCore core;
  std::vector<float> loud(48000 * 2, 0.8f);
  std::vector<float> out(960 * 2);
  for (uint16_t slot = 0; slot < 2; ++slot) {
    eng::VoiceCommand c;
    c.type = eng::VoiceCommand::Type::Start;
    c.slot = slot;
    c.generation = 1;
    c.samples = loud.data();
    c.frames = 48000;
    c.loop = true;
    ASSERT_TRUE(core.Push(c));
  }
  core.Render(out.data(), 960);
  // 1.6 when simply added: brought to full scale, the same on every sample (no clipped edges).
  EXPECT_NEAR(out[0], 1.0f, 1e-5f);
  EXPECT_NEAR(out[1919], 1.0f, 1e-5f);
  EXPECT_LT(core.LimiterGain(), 1.0f);

  // One voice left at 0.8: the gain comes back up gradually and never past full scale.
  eng::VoiceCommand stop;
  stop.type = eng::VoiceCommand::Type::Stop;
  stop.slot = 1;
  stop.generation = 1;
  ASSERT_TRUE(core.Push(stop));
  float last = 0.0f;
  for (int block = 0; block < 40; ++block) {
    core.Render(out.data(), 960);
    EXPECT_GE(out[0], last - 1e-6f);
    last = out[1918];
  }
  EXPECT_NEAR(last, 0.8f, 1e-5f);
  EXPECT_EQ(core.LimiterGain(), 1.0f);
}

TEST(AudioClip, OggVorbisFilesDecodeWholeAndLoadThroughTheResourceFolder) {
  eng::Resources::UnloadAll();
  eng::Ref<eng::AudioClip> clip = eng::Resources::Load<eng::AudioClip>("Sounds/Music/menu_music.ogg");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "menu_music");
  // Eight bars at 84 beats a minute, to the frame the encoder was given.
  EXPECT_NEAR(clip->LengthSeconds(), 32 * 60.0f / 84.0f, 1e-3f);
  const auto& s = *clip->SampleData();
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.2f);
  eng::Resources::UnloadAll();

  eng::LogCapture log;
  const auto garbage = (audiotest::TempDir() / "garbage.ogg").string();
  std::ofstream(garbage) << "OggS but not really";
  EXPECT_FALSE(eng::AudioClip::LoadOgg(garbage));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, garbage));
}

}  // namespace

namespace {

// SDL's disk driver is a real device with its own mixing thread (it writes to a file at the
// pace of a sound card), so the hardware path of the capture runs as it does for a player.
TEST(AudioCaptureDevice, TheDeviceThreadsOutputReachesTheFile) {
  const auto dir = audiotest::TempDir();
  const std::string deviceFile = (dir / "device.raw").string();
  const char* savedDriver = std::getenv("SDL_AUDIODRIVER");
  const std::string restore = savedDriver ? savedDriver : "";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", deviceFile.c_str(), 1);
  const std::string path = (dir / "device-capture.wav").string();
  {
    eng::TestWorld world;
    auto* audio = world.AddSystem<AudioSystem>(eng::AudioDeviceChoice::Auto);
    if (audio->UsingNullDevice()) {
      if (savedDriver) setenv("SDL_AUDIODRIVER", restore.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
      GTEST_SKIP() << "this SDL has no disk audio driver";
    }
    auto clip = audiotest::ConstantClip(5.0f, 0.4f);
    auto* source = world.CreateNode("speaker")->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    ASSERT_TRUE(audio->StartCapture(path));
    source->Play();
    // Real time passes for the device: about a third of a second of frames.
    for (int i = 0; i < 20; ++i) {
      world.Step(1, 1.0f / 60.0f);
      SDL_Delay(17);
    }
    audio->StopCapture();
  }
  if (savedDriver) setenv("SDL_AUDIODRIVER", restore.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  audiotest::WavData wav = audiotest::ReadWav(path);
  ASSERT_TRUE(wav.ok) << wav.problem;
  EXPECT_GT(wav.Frames(), 4800u);  // at least a tenth of a second came through
  // What the device played: the clip's level, from its first mixed block on.
  const size_t last = wav.Frames();
  EXPECT_NEAR(wav.Rms(last / 2, last), 0.4, 1e-3);
}

}  // namespace
