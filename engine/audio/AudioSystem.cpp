#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/audio/AudioCapture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixCore.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace eng {

// The device thread's side of a capture: its output, copied into a single-producer,
// single-consumer ring that the main thread empties each frame.
struct CaptureRing {
  static constexpr size_t Capacity = size_t{1} << 19;  // floats: about 5 s of stereo
  std::vector<float> data;  // made by the first capture, before the device thread may write
  alignas(64) std::atomic<size_t> head{0};  // written by the device thread
  alignas(64) std::atomic<size_t> tail{0};  // written by the main thread
  std::atomic<uint64_t> droppedFrames{0};   // frames the ring had no room for
};

struct AudioDeviceState {
  SDL_AudioDeviceID id = 0;
  AudioMixCore* core = nullptr;
  CaptureRing ring;
  std::atomic<bool> capturing{false};
};

namespace {

AudioDeviceChoice defaultChoice = AudioDeviceChoice::Auto;

void Callback(void* user, Uint8* stream, int bytes) {
  auto* state = static_cast<AudioDeviceState*>(user);
  const int frames = bytes / static_cast<int>(sizeof(float) * AudioChannels);
  auto* out = reinterpret_cast<float*>(stream);
  state->core->Render(out, frames);
  if (!state->capturing.load(std::memory_order_acquire)) return;
  CaptureRing& ring = state->ring;
  const size_t head = ring.head.load(std::memory_order_relaxed);
  const size_t room = CaptureRing::Capacity - (head - ring.tail.load(std::memory_order_acquire));
  const size_t wanted = static_cast<size_t>(frames) * AudioChannels;
  const size_t taken = std::min(room - room % AudioChannels, wanted);
  for (size_t i = 0; i < taken; ++i) ring.data[(head + i) & (CaptureRing::Capacity - 1)] = out[i];
  ring.head.store(head + taken, std::memory_order_release);
  if (taken < wanted) ring.droppedFrames.fetch_add((wanted - taken) / AudioChannels, std::memory_order_relaxed);
}

// The hardware device, or nullptr (with the reason in the log) for the null device.
std::unique_ptr<AudioDeviceState> OpenDevice(AudioMixCore& core) {
  auto state = std::make_unique<AudioDeviceState>();
  state->core = &core;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && std::strcmp(driver, "dummy") == 0) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("Audio: no audio device (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  const char* current = SDL_GetCurrentAudioDriver();
  if (!current || std::strcmp(current, "dummy") == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = AudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioChannels;
  want.samples = 1024;  // about 21 ms per callback at 48 kHz
  want.callback = &Callback;
  want.userdata = state.get();
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants, the mix stays in our format.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    Log::Info(std::string("Audio: cannot open the audio device (") + SDL_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  state->id = id;
  SDL_PauseAudioDevice(id, 0);
  return state;
}

}  // namespace

// Read when a system is constructed, so it has no effect on systems that already exist.
void AudioSystem::SetDefaultDeviceChoice(AudioDeviceChoice choice) { defaultChoice = choice; }

AudioSystem::AudioSystem() : AudioSystem(defaultChoice) {}

AudioSystem::AudioSystem(AudioDeviceChoice choice)
    : _core(std::make_unique<AudioMixCore>()), _slots(AudioMixCore::MaxVoices) {
  _pending.reserve(256);
  _sources.reserve(64);
  // Opened last, because the callback may start before OpenDevice returns and needs a complete
  // core.
  if (choice == AudioDeviceChoice::Auto) _device = OpenDevice(*_core);
}

AudioSystem::~AudioSystem() {
  // The callback reads the core and the clips' samples: stop it before either goes.
  if (_device) {
    SDL_CloseAudioDevice(_device->id);
    DrainDeviceCapture();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  for (AudioSource* s : _sources) s->DetachFromSystem();
  _capture.reset();
}

AudioSystem& AudioSystem::Of(Scene& scene) { return *scene.GetOrAddSystem<AudioSystem>(); }

void AudioSystem::MixInto(float* out, int frames) {
  if (frames <= 0) return;
  // The callback is already the ring's single consumer, and a second Render from this thread would
  // race with it. The buffer is cleared so the caller gets silence.
  if (_device) {
    Log::Error("AudioSystem::MixInto: the hardware device owns the mix; use the null device to mix by hand");
    std::memset(out, 0, sizeof(float) * AudioChannels * static_cast<size_t>(frames));
    return;
  }
  // Flushing first makes commands issued before this call audible in this block; reclaiming
  // afterwards frees voices that ended in it.
  Flush();
  _core->Render(out, frames);
  Reclaim();
}

bool AudioSystem::StartCapture(const std::string& path) {
  StopCapture();
  auto capture = std::make_unique<AudioCapture>();
  if (!capture->Open(path)) return false;
  _capture = std::move(capture);
  if (_device) {
    // The device thread touches the ring only while capturing, so it may be made here.
    if (_device->ring.data.empty()) _device->ring.data.resize(CaptureRing::Capacity);
    _device->ring.droppedFrames.store(0, std::memory_order_relaxed);
    _device->capturing.store(true, std::memory_order_release);
  }
  return true;
}

void AudioSystem::StopCapture() {
  if (!_capture) return;
  if (_device) {
    _device->capturing.store(false, std::memory_order_release);
    DrainDeviceCapture();
  }
  _capture.reset();
}

bool AudioSystem::Capturing() const { return _capture != nullptr; }

void AudioSystem::DrainDeviceCapture() {
  if (!_device || !_capture) return;
  CaptureRing& ring = _device->ring;
  size_t tail = ring.tail.load(std::memory_order_relaxed);
  const size_t head = ring.head.load(std::memory_order_acquire);
  while (tail != head) {
    // The ring wraps: copy out the part up to its end, then the rest.
    const size_t at = tail & (CaptureRing::Capacity - 1);
    const size_t run = std::min(head - tail, CaptureRing::Capacity - at);
    _capture->Append(ring.data.data() + at, static_cast<int>(run / AudioChannels));
    tail += run;
  }
  ring.tail.store(tail, std::memory_order_release);
  // What the full ring turned away came after what it held.
  if (const uint64_t dropped = ring.droppedFrames.exchange(0, std::memory_order_relaxed)) {
    Log::Warning("Audio capture: the game fell behind the device; " + std::to_string(dropped) +
                 " frames are written as silence");
    _capture->AppendSilence(static_cast<int>(dropped));
  }
}

int AudioSystem::VoicesInUse() const {
  return static_cast<int>(std::count_if(_slots.begin(), _slots.end(), [](const Slot& s) { return s.busy; }));
}

VoiceHandle AudioSystem::StartVoice(const AudioClip& clip, float gain, float pitch, bool loop, bool paused,
                                    const AudioSource& who) {
  Reclaim();
  auto it = std::find_if(_slots.begin(), _slots.end(), [](const Slot& s) { return !s.busy; });
  if (it == _slots.end()) {
    Log::Warning(who.Who() + ": all " + std::to_string(AudioMixCore::MaxVoices) + " voices are busy; " +
                 clip.Name() + " was not played");
    return {};
  }
  Slot& slot = *it;
  slot.busy = true;
  ++slot.generation;
  slot.keepAlive = clip.SampleData();
  VoiceHandle handle{static_cast<int>(it - _slots.begin()), slot.generation};
  VoiceCommand c;
  c.type = VoiceCommand::Type::Start;
  c.slot = static_cast<uint16_t>(handle.slot);
  c.generation = handle.generation;
  c.samples = slot.keepAlive ? slot.keepAlive->data() : nullptr;
  c.frames = clip.FrameCount();
  c.gain = gain;
  c.pitch = pitch;
  c.loop = loop;
  c.paused = paused;
  Send(c);
  return handle;
}

namespace {
VoiceCommand For(VoiceHandle voice, VoiceCommand::Type type) {
  VoiceCommand c;
  c.type = type;
  c.slot = static_cast<uint16_t>(voice.slot);
  c.generation = voice.generation;
  return c;
}
}  // namespace

void AudioSystem::StopVoice(VoiceHandle voice) {
  if (VoiceAlive(voice)) Send(For(voice, VoiceCommand::Type::Stop));
}

void AudioSystem::SetVoiceGain(VoiceHandle voice, float gain) {
  if (!VoiceAlive(voice)) return;
  VoiceCommand c = For(voice, VoiceCommand::Type::SetGain);
  c.gain = gain;
  Send(c);
}

void AudioSystem::SetVoicePitch(VoiceHandle voice, float pitch) {
  if (!VoiceAlive(voice)) return;
  VoiceCommand c = For(voice, VoiceCommand::Type::SetPitch);
  c.pitch = pitch;
  Send(c);
}

void AudioSystem::SetVoiceLoop(VoiceHandle voice, bool loop) {
  if (!VoiceAlive(voice)) return;
  VoiceCommand c = For(voice, VoiceCommand::Type::SetLoop);
  c.loop = loop;
  Send(c);
}

void AudioSystem::SetVoicePaused(VoiceHandle voice, bool paused) {
  if (!VoiceAlive(voice)) return;
  VoiceCommand c = For(voice, VoiceCommand::Type::SetPaused);
  c.paused = paused;
  Send(c);
}

bool AudioSystem::VoiceAlive(VoiceHandle voice) const {
  if (voice.slot < 0 || voice.slot >= static_cast<int>(_slots.size())) return false;
  const Slot& slot = _slots[static_cast<size_t>(voice.slot)];
  // The generation test rejects handles from an earlier use, and the DoneGeneration test catches a
  // voice that has ended but is not yet reclaimed. A stopped voice stays alive until the core
  // applies the Stop.
  return slot.busy && slot.generation == voice.generation && _core->DoneGeneration(voice.slot) != voice.generation;
}

float AudioSystem::VoiceTime(VoiceHandle voice) const {
  if (!VoiceAlive(voice)) return 0.0f;
  // The core publishes the position once per mixed block, so time advances in steps; frame 24000
  // reads as 0.5 s.
  return static_cast<float>(_core->Position(voice.slot)) / static_cast<float>(AudioSampleRate);
}

void AudioSystem::Register(AudioSource* source) {
  // A source listed twice would be refreshed twice per frame.
  if (std::find(_sources.begin(), _sources.end(), source) == _sources.end()) _sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
  _sources.erase(std::remove(_sources.begin(), _sources.end(), source), _sources.end());
}

void AudioSystem::Send(const VoiceCommand& command) {
  // The hardware mix takes commands at once. The null device takes them at fixed points of
  // the frame (OnInputPhase, OnFrameEnd), so its timeline is exact. Either way order is kept:
  // once something waits, everything after it waits too.
  if (_device && _pending.empty() && _core->Push(command)) return;
  // Also taken when the ring is full; the next Flush tries again.
  _pending.push_back(command);
}

void AudioSystem::Flush() {
  size_t sent = 0;
  while (sent < _pending.size() && _core->Push(_pending[sent])) ++sent;
  // Removes just the accepted front part, keeping the rest in order: with 1100 waiting and an
  // empty, undrained ring, 1024 go and 76 stay.
  _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(sent));
}

void AudioSystem::Reclaim() {
  for (size_t i = 0; i < _slots.size(); ++i) {
    Slot& slot = _slots[i];
    // Reading the generation with acquire guarantees the mixer has finished with the samples.
    // Dropping the reference here also keeps any freeing of memory off the audio thread.
    if (slot.busy && _core->DoneGeneration(static_cast<int>(i)) == slot.generation) {
      slot.busy = false;
      slot.keepAlive.reset();
    }
  }
}

void AudioSystem::OnInputPhase(Scene&) {
  // Commands issued between frames start with this frame's step (see OnFrameEnd).
  Flush();
  Reclaim();
}

void AudioSystem::OnFrameEnd(Scene& scene) {
  // Sounds started before this frame play through this frame's real step; those started
  // during it begin after, so a 1 s clip started at frame F has ended by F + 1 s.
  if (!_device) {
    _nullFrames += static_cast<double>(scene.GetClock().realDeltaTime) * AudioSampleRate;
    const auto whole = static_cast<int>(std::floor(_nullFrames + 1e-6));
    if (whole > 0) {
      _nullFrames = std::max(0.0, _nullFrames - whole);
      if (_capture) {
        _captureScratch.resize(static_cast<size_t>(whole) * AudioChannels);
        _core->Render(_captureScratch.data(), whole);
        _capture->Append(_captureScratch.data(), whole);
      } else {
        _core->Render(nullptr, whole);
      }
    }
  } else {
    DrainDeviceCapture();
  }
  for (size_t i = 0; i < _sources.size(); ++i) _sources[i]->RefreshVoices();
  Flush();
  Reclaim();
}

}  // namespace eng
