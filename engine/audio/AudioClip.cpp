/*
 * Decodes WAV and Ogg Vorbis files into clips of interleaved float stereo at the module's rate.
 * Both load functions decode the file, pass the raw samples through Convert, free the decoder's
 * buffer and hand the result to FromSamples, which builds the clip. An empty result from Convert
 * means a failure that is already logged, and the load functions turn it into nullptr. Both are
 * registered with Resources by file extension during static initialisation.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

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
  // Must come before the move below, which empties the vector. An empty vector passes the check
  // above and gives a clip of 0 frames.
  clip->_frames = static_cast<uint32_t>(interleavedStereo.size() / AudioChannels);
  clip->_samples = std::make_shared<const Samples>(std::move(interleavedStereo));
  return clip;
}

namespace {

// The folder goes first, so a dot in a folder name is not taken for the extension. Only the last
// dot counts: "Sounds/Hit.wav" gives "Hit" and "a.b.wav" gives "a.b", while ".wav" stays whole
// because its dot is at position 0.
std::string ClipNameOf(const std::string& path) {
  std::string name = path;
  if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
  if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

// Converts decoded samples of any SDL format, channel count and rate to the module's format;
// `what` names the file in errors. Empty on failure (logged).
AudioClip::Samples Convert(const std::string& what, SDL_AudioFormat format, int channels, int freq,
                           const Uint8* data, Uint32 length, Uint8 silenceByte) {
  AudioClip::Samples samples;
  if (length == 0 || channels <= 0 || freq <= 0) {
    Log::Error("AudioClip " + what + ": the file holds no samples");
    return samples;
  }
  SDL_AudioStream* stream =
      SDL_NewAudioStream(format, static_cast<Uint8>(channels), freq, AUDIO_F32SYS, AudioChannels, AudioSampleRate);
  if (!stream) {
    Log::Error("AudioClip " + what + ": cannot convert its format: " + SDL_GetError());
    return samples;
  }
  // The resampler holds back the last few milliseconds until more input comes; trailing
  // silence pushes them out, and the result is cut back to the clip's true length.
  const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  const auto sourceFrames = static_cast<uint64_t>(length) / static_cast<uint64_t>(frameBytes > 0 ? frameBytes : 1);
  // Rounded up so that the last part of a frame is kept. If the module's rate were 48000, 1000
  // frames at 22050 Hz would come to 2176.87 and count as 2177. The 64-bit product leaves room for
  // long files.
  const uint64_t expectedFrames =
      (sourceFrames * AudioSampleRate + static_cast<uint64_t>(freq) - 1) / static_cast<uint64_t>(freq);
  std::vector<Uint8> silence(static_cast<size_t>(frameBytes) * 4096, silenceByte);
  // The steps run in order and stop at the first failure. With equal rates nothing is resampled,
  // so no silence is added.
  bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 &&
            (freq == AudioSampleRate ||
             SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0) &&
            SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    int available = SDL_AudioStreamAvailable(stream);
    samples.resize(static_cast<size_t>(available) / sizeof(float));
    int got = SDL_AudioStreamGet(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
    ok = got >= 0;
    // The stream may hand over less than asked for; the zeros left over from the first resize must
    // not count as sound.
    if (ok) samples.resize(static_cast<size_t>(got) / sizeof(float));
  }
  if (!ok) Log::Error("AudioClip " + what + ": conversion failed: " + SDL_GetError());
  SDL_FreeAudioStream(stream);
  if (!ok) return {};
  // Drops an incomplete frame first, then whatever goes past the true length, which is the added
  // silence. Taking the smaller size means this can only shorten the clip, not pad it.
  samples.resize(std::min<size_t>(samples.size() - samples.size() % AudioChannels,
                                  static_cast<size_t>(expectedFrames) * AudioChannels));
  if (samples.empty()) Log::Error("AudioClip " + what + ": the file holds no samples");
  return samples;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &data, &length)) {
    Log::Error("AudioClip " + path + ": cannot read the WAV file: " + SDL_GetError());
    return nullptr;
  }
  // Convert once, here, so the mixer only ever adds floats.
  Samples samples = Convert(path, wav.format, wav.channels, wav.freq, data, length, wav.silence);
  SDL_FreeWAV(data);
  if (samples.empty()) return nullptr;
  return FromSamples(ClipNameOf(path), std::move(samples));
}

std::unique_ptr<AudioClip> AudioClip::LoadOgg(const std::string& path) {
  int channels = 0;
  int rate = 0;
  short* decoded = nullptr;
  // The whole stream at once: looping tracks are short and a decoded clip mixes like any other.
  const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &decoded);
  if (frames < 0 || !decoded) {
    Log::Error("AudioClip " + path + ": cannot read the Ogg Vorbis file");
    std::free(decoded);
    return nullptr;
  }
  // stb_vorbis counts samples per channel, so the channel count has to be multiplied in: 1000
  // stereo frames are 1000 * 2 * 2 = 4000 bytes.
  const auto bytes = static_cast<Uint32>(static_cast<size_t>(frames) * static_cast<size_t>(channels) * sizeof(short));
  Samples samples = Convert(path, AUDIO_S16SYS, channels, rate, reinterpret_cast<const Uint8*>(decoded), bytes, 0);
  std::free(decoded);
  if (samples.empty()) return nullptr;
  return FromSamples(ClipNameOf(path), std::move(samples));
}

namespace {

// ".wav" and ".ogg" files in the resource folder load as clips ("Sounds/Hit.wav", or
// "Sounds/Hit"): the decode and conversion run on the background worker for background loads.
void RegisterClipLoader(const char* extension, std::unique_ptr<AudioClip> (*load)(const std::string&),
                        const char* problem) {
  Resources::RegisterLoader(
      extension, {[load, problem](const std::string& file, std::string& error) -> std::shared_ptr<void> {
                    // The result travels as a shared void pointer, which cannot give up ownership,
                    // so the clip's unique_ptr is itself wrapped in a shared one. If the second
                    // step never runs, the clip is deleted along with the wrapper.
                    auto clip = std::make_shared<std::unique_ptr<AudioClip>>(load(file));
                    if (!*clip) {
                      error = problem;
                      return nullptr;
                    }
                    return clip;
                  },
                  [](std::shared_ptr<void> data, const std::string&) -> std::unique_ptr<Asset> {
                    // Moves the clip out and leaves null in the wrapper, so this yields a clip
                    // once per loaded result. The cast must name exactly the type the first step
                    // stored, as a void pointer carries no type to check.
                    return std::move(*static_cast<std::unique_ptr<AudioClip>*>(data.get()));
                  }});
}

[[maybe_unused]] const bool registered = [] {
  RegisterClipLoader(".wav", &AudioClip::LoadWav, "not a readable WAV file with samples");
  RegisterClipLoader(".ogg", &AudioClip::LoadOgg, "not a readable Ogg Vorbis file with samples");
  return true;
}();

}  // namespace
}  // namespace eng
