/*
 * Turns blocks of float samples into 16-bit ones and appends them to a WAV file, rewriting the
 * header at the front after each block. Open starts the file with a header for zero frames; Append
 * converts, writes, adds to the frame count and has the header written again from that count. A
 * failed write or a full file sets a flag that makes later appends do nothing until the next Open.
 */
#include "engine/audio/AudioCapture.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioFormat.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {

// A WAV data chunk holds at most 4 GiB; the capture stops growing there.
constexpr uint64_t MaxDataBytes = 0xFFFFFFFFull - 36;

void PutU32(unsigned char* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutU16(unsigned char* at, uint16_t v) {
  at[0] = static_cast<unsigned char>(v);
  at[1] = static_cast<unsigned char>(v >> 8);
}

}  // namespace

AudioCapture::~AudioCapture() { Close(); }

bool AudioCapture::Open(const std::string& path) {
  Close();
  _file = std::fopen(path.c_str(), "wb");
  if (!_file) {
    Log::Error("Audio capture: cannot write " + path + ": " + std::strerror(errno));
    return false;
  }
  _path = path;
  _frames = 0;
  _failed = false;
  WriteHeader();
  return !_failed;
}

void AudioCapture::WriteHeader() {
  constexpr uint16_t bytesPerFrame = AudioChannels * 2;
  const auto dataBytes = static_cast<uint32_t>(std::min<uint64_t>(_frames * bytesPerFrame, MaxDataBytes));
  unsigned char h[44];
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out the first 8 of the 44 header bytes, hence 36 plus the data: 480
  // stereo frames are 1920 bytes of data and give 1956 here.
  PutU32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  PutU32(h + 16, 16);
  PutU16(h + 20, 1);  // PCM
  PutU16(h + 22, AudioChannels);
  PutU32(h + 24, AudioSampleRate);
  PutU32(h + 28, AudioSampleRate * bytesPerFrame);
  PutU16(h + 32, bytesPerFrame);
  PutU16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  PutU32(h + 40, dataBytes);
  // The first call finds the position at 0 and leaves it at 44, where the samples start. Later
  // calls must go back to the end, or the next append would overwrite earlier samples.
  const long end = std::ftell(_file);
  if (std::fseek(_file, 0, SEEK_SET) != 0 || std::fwrite(h, sizeof h, 1, _file) != 1 ||
      (end > 0 && std::fseek(_file, end, SEEK_SET) != 0) || std::fflush(_file) != 0) {
    if (!_failed) Log::Error("Audio capture: cannot write " + _path + ": " + std::strerror(errno));
    _failed = true;
  }
}

void AudioCapture::Append(const float* samples, int frames) {
  if (!_file || _failed || frames <= 0) return;
  if ((_frames + static_cast<uint64_t>(frames)) * AudioChannels * 2 > MaxDataBytes) {
    Log::Warning("Audio capture: " + _path + " is as long as a WAV file can be; the rest is not written");
    _failed = true;
    return;
  }
  const size_t count = static_cast<size_t>(frames) * AudioChannels;
  _buffer.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const float s = samples ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 keeps both ends within 16 bits: 1 gives 32767 and -1 gives -32767.
    _buffer[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
  }
  if (std::fwrite(_buffer.data(), sizeof(int16_t), count, _file) != count) {
    Log::Error("Audio capture: cannot write " + _path + ": " + std::strerror(errno));
    _failed = true;
    return;
  }
  // Counted only after a full write, so the header does not claim samples that a failed write left
  // out.
  _frames += static_cast<uint64_t>(frames);
  WriteHeader();
}

void AudioCapture::AppendSilence(int frames) { Append(nullptr, frames); }

void AudioCapture::Close() {
  if (!_file) return;
  WriteHeader();
  std::fclose(_file);
  _file = nullptr;
  if (!_failed)
    Log::Info("Audio capture: wrote " + _path + " (" + std::to_string(_frames / AudioSampleRate) + " s)");
}

}  // namespace eng
