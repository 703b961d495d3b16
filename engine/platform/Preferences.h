#pragma once
// Preferences: the small store of settings-like values (ints, floats, strings) in its own
// file, "preferences.json" in the data folder, with the save store's durability (atomic
// replace, backup, recovery). Each Set is on disk when it returns. Reading a key as another
// kind answers the default and logs an error. Used for values the game keeps outside its
// save files (the wheel's lose streak, progress-bar examples).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class SaveStore;

class Preferences {
 public:
  static constexpr std::string_view FileName = "preferences.json";

  // The file lives in `folder`.
  explicit Preferences(std::filesystem::path folder);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // The process's preferences in DataFolder::Path(); rebuilt when the data folder changes.
  static Preferences& Shared();

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  // True once the value is on disk.
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key);
  bool DeleteKey(std::string_view key);
  // Forgets every preference (the file and its backup are removed).
  bool DeleteAll();

  std::filesystem::path FilePath() const;

 private:
  std::unique_ptr<SaveStore> _store;
};

}  // namespace eng
