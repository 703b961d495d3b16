#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/platform/Log.h"

namespace eng {
namespace {

struct FolderState {
  std::mutex mutex;
  std::filesystem::path override;
  uint64_t generation = 1;
};

FolderState& State() {
  static FolderState state;
  return state;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::filesystem::path DataFolder::DefaultFor(const std::string& xdgDataHome,
                                             const std::string& home) {
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (!xdgDataHome.empty() && std::filesystem::path(xdgDataHome).is_absolute()) {
    return std::filesystem::path(xdgDataHome) / "crowdlock";
  }
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "crowdlock";
  return std::filesystem::path("crowdlock-data");
}

std::filesystem::path DataFolder::Path() {
  std::filesystem::path folder;
  {
    FolderState& s = State();
    std::lock_guard lock(s.mutex);
    folder = s.override;
  }
  if (folder.empty()) {
    folder = DefaultFor(Env("XDG_DATA_HOME"), Env("HOME"));
    if (folder.is_relative() && Env("HOME").empty()) {
      static bool warned = false;
      if (!warned) {
        warned = true;
        Log::Warning("DataFolder: neither XDG_DATA_HOME nor HOME is set; using '" +
                     folder.string() + "' in the working folder");
      }
    }
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    std::filesystem::create_directories(folder, error);
    if (error) {
      Log::Error("DataFolder: cannot create '" + folder.string() + "': " + error.message());
    }
  }
  return folder;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  FolderState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.override == folder) return;
  s.override = folder;
  ++s.generation;
}

uint64_t DataFolder::Generation() {
  FolderState& s = State();
  std::lock_guard lock(s.mutex);
  return s.generation;
}

}  // namespace eng
