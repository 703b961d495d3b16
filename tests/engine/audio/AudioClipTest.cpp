/*
 * Checks how audio clips come into being: from WAV files of several rates and channel counts, from
 * raw samples, and through the resource folder into an audio source. The input files are written
 * at run time into a temporary folder, so the expected lengths and levels follow from the numbers
 * handed to the writer. A refused input must give both a null clip and a logged error that names
 * it. The resource test swaps the global resource root, so it unloads all assets around the swap
 * and puts the old root back at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "AudioTestUtil.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/platform/MainThread.h"
#include "engine/scene/Node.h"
#include "engine/scene/TestWorld.h"
#include "engine/platform/Log.h"

namespace {

TEST(AudioClip, WavIsConvertedOnceToFloatStereoAtTheMixRate) {
  struct Case {
    int rate, channels, frames;
  };
  // The files hold 16384, half of 32768, so each case should settle at 0.5. The lengths are 0.1 s,
  // 0.5 s and 1 s, and the mono cases must reach both channels at that same level.
  for (Case c : {Case{48000, 2, 4800}, Case{24000, 1, 12000}, Case{44100, 1, 44100}}) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
    auto path = audiotest::WriteWav("clip.wav", c.rate, c.channels, c.frames, 16384);
    auto clip = eng::AudioClip::LoadWav(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "clip");
    const float seconds = static_cast<float>(c.frames) / static_cast<float>(c.rate);
    EXPECT_NEAR(clip->LengthSeconds(), seconds, 1.0f / 48000.0f);
    const auto& samples = *clip->SampleData();
    ASSERT_EQ(samples.size(), 2u * clip->FrameCount());
    // Away from the edges the resampler has settled: both channels at half scale.
    const size_t mid = samples.size() / 2 & ~size_t{1};
    // mid was rounded down to an even index, so this is a left sample and mid + 1 is the right
    // sample of the same frame.
    EXPECT_NEAR(samples[mid], 0.5f, 0.02f);
    EXPECT_NEAR(samples[mid + 1], 0.5f, 0.02f);
    // The resampler must not drop the tail: the last frames still carry the signal.
    EXPECT_NEAR(samples[samples.size() - 40], 0.5f, 0.05f);
  }
}

TEST(AudioClip, UnreadableFilesAreErrorsNamingTheFile) {
  const auto garbage = (audiotest::TempDir() / "garbage.wav").string();
  std::ofstream(garbage) << "this is not a wave file";
  // Zero frames still give a well-formed header with an empty data chunk, so this file must fail
  // for its missing samples and not for its format.
  const auto empty = audiotest::WriteWav("empty.wav", 48000, 2, 0, 0);
  for (const std::string& path : {garbage, empty, (audiotest::TempDir() / "missing.wav").string()}) {
    SCOPED_TRACE(path);
    eng::LogCapture log;
    EXPECT_FALSE(eng::AudioClip::LoadWav(path));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, path));
    if (path == empty) {
      EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "holds no samples"));
    }
  }
  eng::LogCapture log;
  // Samples are interleaved stereo, so three floats cannot make whole frames.
  EXPECT_FALSE(eng::AudioClip::FromSamples("odd", std::vector<float>(3, 0.0f)));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "odd"));
}

TEST(AudioClip, WavFilesLoadThroughTheResourceFolderAndIntoSources) {
  const std::string saved = eng::Resources::Root();
  const auto root = audiotest::TempDir() / "Resources";
  std::filesystem::create_directories(root / "Sounds");
  std::filesystem::rename(audiotest::WriteWav("hit.wav", 48000, 2, 2400, 8000), root / "Sounds/Hit.wav");
  std::ofstream(root / "Sounds/Broken.wav") << "RIFF nonsense";
  std::ofstream(root / "Speaker.prefab") << R"({"components": [{"type": "AudioSource", "_clip": "Sounds/Hit.wav"}]})";
  eng::Resources::UnloadAll();
  eng::Resources::SetRoot(root.string());
  {
    eng::TestWorld world;
    eng::LogCapture log;
    eng::Ref<eng::AudioClip> hit = eng::Resources::Load<eng::AudioClip>("Sounds/Hit");  // extension found
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->LengthSeconds(), 0.05f, 1e-4f);
    eng::Ref<eng::Template> speaker = eng::Resources::Load<eng::Template>("Speaker.prefab");
    ASSERT_TRUE(speaker);
    eng::Node* node = eng::Clone(*speaker.Get(), nullptr);
    // The prefab says "Sounds/Hit.wav" and the load above said "Sounds/Hit"; both must lead to the
    // same clip object, not to two copies.
    EXPECT_EQ(node->GetComponent<eng::AudioSource>()->Clip(), hit.Get());
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    // A failed load hands over a null asset, and broken is null before the answer too, so this
    // flag tells the two apart.
    bool answered = false;
    eng::Ref<eng::Asset> broken;
    eng::Resources::LoadAsync("Sounds/Broken.wav", [&](eng::Ref<eng::Asset> a) {
      answered = true;
      broken = a;
    });
    for (int i = 0; i < 500 && !answered; ++i) {  // the worker decodes; wait up to 5 s
      world.Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(answered);
    EXPECT_FALSE(broken);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Sounds/Broken.wav"));
  }
  // The world and the clip references went with the scope above, so nothing here still uses the
  // assets or the folder.
  eng::Resources::UnloadAll();
  eng::Resources::SetRoot(saved);
  std::filesystem::remove_all(root);
}

}  // namespace
