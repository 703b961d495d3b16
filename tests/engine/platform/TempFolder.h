/*
 * Ties a scratch directory to the lifetime of an object and adds two helpers that read and write
 * whole files byte for byte, for seeding it and inspecting it.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// test ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace eng::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crowdlock-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, hence the writable string, and returns null
    // on failure, in which case the path stays empty.
    if (char* made = ::mkdtemp(pattern.data())) _path = made;
  }
  ~TempFolder() {
    std::error_code error;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(_path, error);
  }
  // A copy would be a second owner deleting the same folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace eng::testing
