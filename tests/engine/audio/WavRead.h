/*
 * ReadWav loads the whole file into memory, walks its RIFF chunks and fills a WavData, whose
 * methods then measure a range of frames. On failure ok stays false and problem says why, so
 * callers check ok before they use the numbers. The sizes in the headers are compared with the
 * real file length, so a header that lags behind the written data is an error.
 */
#pragma once
// Reads back a 16-bit PCM WAV file as the capture writes it, and measures it, so tests can
// say what was heard without trusting the writer's own numbers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace audiotest {

struct WavData {
  bool ok = false;
  std::string problem;
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;  // interleaved

  // channels stays 0 until a format chunk has been read, so an unread file has no frames instead
  // of dividing by zero.
  size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
  // Root mean square over frames [from, to), full scale 1.
  double Rms(size_t from = 0, size_t to = SIZE_MAX) const {
    // The default SIZE_MAX becomes the end of the file here; a range that starts past it measures
    // as 0.
    to = std::min(to, Frames());
    if (from >= to) return 0.0;
    double sum = 0.0;
    for (size_t i = from * channels; i < to * channels; ++i) sum += double(samples[i]) * samples[i];
    // Dividing by 32768 makes a constant sample of 8192 come out as 0.25.
    return std::sqrt(sum / double((to - from) * channels)) / 32768.0;
  }
  double Peak(size_t from = 0, size_t to = SIZE_MAX) const {
    to = std::min(to, Frames());
    int peak = 0;
    // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
    for (size_t i = from * channels; i < to * channels; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    return peak / 32768.0;
  }
};

inline WavData ReadWav(const std::string& path) {
  WavData w;
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24; };
  auto u16 = [&](size_t at) { return int(b[at] | b[at + 1] << 8); };
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    w.problem = "not a RIFF WAVE file";
    return w;
  }
  // The RIFF size leaves out its own first 8 bytes: a 444-byte file must say 436.
  if (u32(4) != b.size() - 8) {
    w.problem = "the RIFF size does not match the file";
    return w;
  }
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const uint32_t size = u32(at + 4);
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
      w.format = u16(at + 8);
      w.channels = u16(at + 10);
      w.rate = int(u32(at + 12));
      w.bits = u16(at + 22);
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (at + 8 + size > b.size()) {
        w.problem = "the data chunk runs past the file";
        return w;
      }
      w.samples.resize(size / 2);
      std::memcpy(w.samples.data(), b.data() + at + 8, w.samples.size() * 2);
      // Reading ends at the data chunk, so a format chunk must come before it; without one, format
      // is still 0 and the file is refused.
      w.ok = w.format == 1 && w.bits == 16;
      if (!w.ok) w.problem = "not 16-bit PCM";
      return w;
    }
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  w.problem = "no data chunk";
  return w;
}

}  // namespace audiotest
