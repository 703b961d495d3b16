/*
 * Builds audio clips from interleaved float samples, either given directly or decoded from a WAV
 * file. LoadWav reads the file through SDL, converts it in one pass to the engine's rate and
 * channel count, trims the result and hands it to FromSamples, which does the final frame check. A
 * failure is logged and gives null. The loader registered at the bottom connects this path to the
 * resource system.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/content/Resources.h"
#include "engine/platform/Log.h"

namespace eng {

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, Samples interleavedStereo) {
  if (interleavedStereo.size() % AudioChannels != 0) {
    Log::Error("AudioClip " + name + ": " + std::to_string(interleavedStereo.size()) +
               " samples is not a whole number of stereo frames");
    return nullptr;
  }
  auto clip = std::unique_ptr<AudioClip>(new AudioClip());
  clip->SetName(std::move(name));
  // A frame is one sample per channel, so 6 stereo samples make 3 frames.
  clip->_frames = static_cast<uint32_t>(interleavedStereo.size() / AudioChannels);
  clip->_samples = std::make_shared<const Samples>(std::move(interleavedStereo));
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  // On success SDL allocates the data, which must be released with SDL_FreeWAV on every path from
  // here.
  if (!SDL_LoadWAV(path.c_str(), &wav, &data, &length)) {
    Log::Error("AudioClip " + path + ": cannot read the WAV file: " + SDL_GetError());
    return nullptr;
  }

  if (length == 0) {
    Log::Error("AudioClip " + path + ": the file holds no samples");
    SDL_FreeWAV(data);
    return nullptr;
  }

  // Convert once, here, so the mixer only ever adds floats.
  SDL_AudioStream* stream =
      SDL_NewAudioStream(wav.format, wav.channels, wav.freq, AUDIO_F32SYS, AudioChannels, AudioSampleRate);
  if (!stream) {
    Log::Error("AudioClip " + path + ": cannot convert its format: " + SDL_GetError());
    SDL_FreeWAV(data);
    return nullptr;
  }
  // The resampler holds back the last few milliseconds until more input comes; trailing
  // silence pushes them out, and the result is cut back to the clip's true length.
  const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
  // A 16-bit stereo frame takes 16 / 8 * 2 = 4 bytes, so 400 bytes are 100 frames.
  const auto sourceFrames = static_cast<uint64_t>(length) / static_cast<uint64_t>(frameBytes > 0 ? frameBytes : 1);
  // Rounded up so that a last partial frame is kept: 100 frames at 44100 Hz would be 108.8 at
  // 48000 Hz, so 109. The product is taken in 64 bits because it can exceed 32 on long files.
  const uint64_t expectedFrames = (sourceFrames * AudioSampleRate + static_cast<uint64_t>(wav.freq) - 1) /
                                  static_cast<uint64_t>(wav.freq > 0 ? wav.freq : 1);
  // Filled with the format's own silence value, since unsigned 8-bit audio rests at 128 rather
  // than 0.
  std::vector<Uint8> silence(static_cast<size_t>(frameBytes) * 4096, wav.silence);
  bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 &&
            (wav.freq == AudioSampleRate ||
             SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0) &&
            SDL_AudioStreamFlush(stream) == 0;
  SDL_FreeWAV(data);
  Samples samples;
  if (ok) {
    int available = SDL_AudioStreamAvailable(stream);
    samples.resize(static_cast<size_t>(available) / sizeof(float));
    int got = SDL_AudioStreamGet(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
    ok = got >= 0;
    if (ok) samples.resize(static_cast<size_t>(got) / sizeof(float));
  }
  if (!ok) Log::Error("AudioClip " + path + ": conversion failed: " + SDL_GetError());
  SDL_FreeAudioStream(stream);
  if (!ok) return nullptr;
  // Drops any partial frame and then the converted padding; a result shorter than expected keeps
  // its length.
  samples.resize(std::min<size_t>(samples.size() - samples.size() % AudioChannels,
                                  static_cast<size_t>(expectedFrames) * AudioChannels));
  if (samples.empty()) {
    Log::Error("AudioClip " + path + ": the file holds no samples");
    return nullptr;
  }

  std::string name = path;
  if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
  // "Sounds/Hit.wav" becomes "Hit"; a leading dot is kept, so the name is not emptied.
  if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return FromSamples(std::move(name), std::move(samples));
}

namespace {

// ".wav" files in the resource folder load as clips ("Sounds/Hit.wav", or "Sounds/Hit"): the
// decode and conversion run on the background worker for background loads.
[[maybe_unused]] const bool registered = [] {
  Resources::RegisterLoader(
      ".wav", {[](const std::string& file, std::string& error) -> std::shared_ptr<void> {
                 // The unique pointer is boxed because the two loader steps pass their data as a
                 // shared void pointer.
                 auto clip = std::make_shared<std::unique_ptr<AudioClip>>(AudioClip::LoadWav(file));
                 if (!*clip) {
                   error = "not a readable WAV file with samples";
                   return nullptr;
                 }
                 return clip;
               },
               [](std::shared_ptr<void> data, const std::string&) -> std::unique_ptr<Asset> {
                 // Moves the clip out of its box, so one decoded result can yield one asset.
                 return std::move(*static_cast<std::unique_ptr<AudioClip>*>(data.get()));
               }});
  return true;
}();

}  // namespace
}  // namespace eng
