/*
 * Picks the folder for the player's files, from the override or else the environment, and makes
 * sure it exists and can be written. Path does that work on every call until a folder proves
 * unusable, and Usable reads the result. The shared state sits behind one mutex, and its
 * generation number tells stores when the override has changed.
 */
#include "engine/platform/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/platform/Log.h"

namespace eng {
namespace {

struct FolderState {
  std::mutex mutex;
  std::filesystem::path override;
  uint64_t generation = 1;
  std::filesystem::path unusable;  // the folder found unusable (and reported), if any
};

// Never destroyed: stores flushed from other statics' destructors still ask for the folder.
FolderState& State() {
  static FolderState* state = new FolderState;
  return *state;
}

// Empty when the folder exists (made if missing) and can be written, else the reason.
std::string Problem(const std::filesystem::path& folder) {
  // The error_code overloads report failure through the variable instead of throwing, so a bad
  // folder ends up as a message.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot be created (" + error.message() + ")";
  }
  // Adding files to a folder takes both write and search permission on it.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::string("cannot be written (") + std::strerror(errno) + ")";
  return {};
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

// With "/data" as the first value the result is "/data/crowdlock"; with only a home of "/home/u"
// it is "/home/u/.local/share/crowdlock". With neither, a path relative to the working folder is
// returned.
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
    // This lock must end with the block: the same mutex is taken again below, and std::mutex
    // cannot be locked twice by one thread.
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
  FolderState& s = State();
  std::lock_guard lock(s.mutex);
  // A folder once found unusable is not tested again while it stays the chosen one, even if it is
  // repaired meanwhile.
  if (!s.unusable.empty() && s.unusable == folder) return folder;  // said once is enough
  if (std::string problem = Problem(folder); !problem.empty()) {
    s.unusable = folder;
    Log::Error("DataFolder: '" + folder.string() + "' " + problem +
               "; playing on without saving (progress lasts until the game closes)");
  }
  return folder;
}

bool DataFolder::Usable() {
  // Path runs before the lock is taken because it locks the same mutex, and because its check
  // fills in the state compared below.
  std::filesystem::path folder = Path();
  FolderState& s = State();
  std::lock_guard lock(s.mutex);
  return s.unusable.empty() || s.unusable != folder;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  FolderState& s = State();
  std::lock_guard lock(s.mutex);
  // Setting the same folder again leaves the generation alone, so stores do not rebind for
  // nothing.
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
