#pragma once
// DataFolder: where the player's files live (save files, preferences, analytics buffers):
// $XDG_DATA_HOME/crowdlock, else ~/.local/share/crowdlock, unless the app's --data-dir (or a
// test) overrides it. The folder is created on first use. Stores bound to the shared folder
// (SaveStore::Shared, Preferences::Shared) rebind when the folder changes.
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

class DataFolder {
 public:
  // The folder, created if missing. A folder that cannot be created or written is reported
  // once (the game plays on without saving) and Usable() answers false for it.
  static std::filesystem::path Path();
  // False when the folder cannot hold the player's files; the shared stores then keep what
  // they are given in memory without trying the disk again.
  static bool Usable();

  // Used instead of the default from now on; an empty path restores the default.
  static void SetOverride(const std::filesystem::path& folder);
  static void ClearOverride() { SetOverride({}); }

  // The default folder for an environment (XDG_DATA_HOME, HOME values; empty = unset).
  static std::filesystem::path DefaultFor(const std::string& xdgDataHome, const std::string& home);

  // Changes every time the folder changes, so shared stores know to rebind.
  static uint64_t Generation();
};

}  // namespace eng
