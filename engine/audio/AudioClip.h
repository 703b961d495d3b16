#pragma once
// A sound: samples in the module's format (AudioFormat.h), loaded from a WAV or an Ogg
// Vorbis file and converted once. The samples are shared with the mixer's voices, so a clip destroyed while
// it plays leaves the playing voice intact until it ends. ".wav" files in the resource folder
// and ".ogg" files load as clips through Resources (an AudioSource's "_clip": "Sounds/Hit.wav").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/content/Asset.h"

namespace eng {

class AudioClip : public Asset {
 public:
  using Samples = std::vector<float>;  // interleaved stereo at AudioSampleRate

  // Any WAV SDL reads (PCM 8/16/32-bit, float, IMA ADPCM, mono to 7.1, any rate). Logs an
  // error naming the file and returns nullptr when it cannot be read or holds no samples.
  static std::unique_ptr<AudioClip> LoadWav(const std::string& path);
  // Any Ogg Vorbis file (mono or stereo, any rate), decoded whole; nullptr as for LoadWav.
  static std::unique_ptr<AudioClip> LoadOgg(const std::string& path);
  // From samples already in the module's format; an odd count is an error (nullptr).
  static std::unique_ptr<AudioClip> FromSamples(std::string name, Samples interleavedStereo);

  uint32_t FrameCount() const { return _frames; }
  float LengthSeconds() const { return static_cast<float>(_frames) / static_cast<float>(AudioSampleRate); }
  const std::shared_ptr<const Samples>& SampleData() const { return _samples; }

 private:
  std::shared_ptr<const Samples> _samples;
  uint32_t _frames = 0;
};

}  // namespace eng
