#pragma once
// Small helpers for the audio tests: clips made in code and WAV files written at run time.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"

namespace audiotest {

// A constant-level stereo clip, so any mixed sample shows its gain directly.
inline std::unique_ptr<eng::AudioClip> ConstantClip(float seconds, float level = 0.5f, const char* name = "tone") {
  const auto frames = static_cast<size_t>(std::lround(seconds * eng::AudioSampleRate));
  return eng::AudioClip::FromSamples(name, std::vector<float>(frames * 2, level));
}

inline std::filesystem::path TempDir() {
  auto dir = std::filesystem::temp_directory_path() / ("crowdlock-audio-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

// A 16-bit PCM WAV file of `frames` frames, every sample `value`.
inline std::string WriteWav(const std::string& name, int rate, int channels, int frames, int16_t value) {
  const auto path = (TempDir() / name).string();
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
  f.write("RIFF", 4);
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  f.write("data", 4);
  u32(dataBytes);
  for (int i = 0; i < frames * channels; ++i) u16(static_cast<uint16_t>(value));
  return path;
}

}  // namespace audiotest
