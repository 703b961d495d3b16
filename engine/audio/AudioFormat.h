#pragma once
// The one sample format the whole audio module works in: 32-bit float, interleaved stereo, at
// a fixed rate. Clips are converted to it once when loaded and the device is opened in it
// (SDL converts for hardware that wants something else), so mixing never converts.
#include <cmath>

namespace eng {

inline constexpr int AudioSampleRate = 48000;  // frames per second
inline constexpr int AudioChannels = 2;        // left, right

// Mixer volumes are in decibels; this level and anything below it is silence.
inline constexpr float SilenceDb = -80.0f;
inline constexpr float MaxVolumeDb = 20.0f;

// Linear gain of a level in dB: 0 dB is 1, -6 dB about 0.5, SilenceDb and below exactly 0.
inline float DbToGain(float db) {
  if (!(db > SilenceDb)) return 0.0f;  // also NaN
  return std::pow(10.0f, db / 20.0f);
}

// The inverse, with gains at or below 1e-4 (-80 dB) reading as SilenceDb.
inline float GainToDb(float gain) {
  if (!(gain > 0.0001f)) return SilenceDb;
  return 20.0f * std::log10(gain);
}

}  // namespace eng
