#pragma once
// AudioCapture: writes what the mixer mixes to a 16-bit PCM stereo WAV file at the module's
// rate, so a run can be listened to afterwards and tests can read what was heard. Samples
// outside [-1, 1] are clipped, as a device would. The header's sizes are kept true after
// every append, so a run that dies still leaves a readable file. Main thread only; the
// AudioSystem feeds it.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace eng {

class AudioCapture {
 public:
  AudioCapture() = default;
  ~AudioCapture();
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;

  // Creates (or replaces) the file; false, with the reason logged, when it cannot.
  bool Open(const std::string& path);
  bool IsOpen() const { return _file != nullptr; }
  // Interleaved stereo floats; `frames` frames.
  void Append(const float* samples, int frames);
  // Writes silence, for frames the mix did not reach the capture (a hardware ring overrun).
  void AppendSilence(int frames);
  void Close();

  uint64_t FramesWritten() const { return _frames; }
  const std::string& Path() const { return _path; }

 private:
  void WriteHeader();

  std::FILE* _file = nullptr;
  std::string _path;
  uint64_t _frames = 0;
  bool _failed = false;
  std::vector<int16_t> _buffer;  // reused between appends
};

}  // namespace eng
