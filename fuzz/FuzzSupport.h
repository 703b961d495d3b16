#pragma once
// Shared by the fuzz targets: a quiet log (the readers under test log every bad input, and
// printing thousands of lines a second would be most of the run) and one scratch folder per
// process, removed at exit. Each target defines LLVMFuzzerTestOneInput; built with clang and
// -fsanitize=fuzzer it is a libFuzzer target (make fuzz), built with ReplayCorpus.cpp it
// replays the checked-in corpus as a plain test.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"

namespace fuzz {

inline void QuietLog() {
  static const bool quiet = [] {
    eng::Log::SetEchoDescriptor(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    return true;
  }();
  (void)quiet;
}

class Scratch {
 public:
  static const std::filesystem::path& Path() {
    static Scratch scratch;
    return scratch._path;
  }

 private:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crowdlock-fuzz-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) _path = made;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  std::filesystem::path _path;
};

inline void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
