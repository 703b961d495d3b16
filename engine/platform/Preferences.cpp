/*
 * Gives typed access to one fixed file in a SaveStore, to which the getters and setters pass their
 * work. Shared keeps a process-wide instance tied to the current generation of the data folder.
 */
#include "engine/platform/Preferences.h"

#include <mutex>

#include "engine/platform/DataFolder.h"
#include "engine/platform/SaveStore.h"

namespace eng {

Preferences::Preferences(std::filesystem::path folder)
    : _store(std::make_unique<SaveStore>(std::move(folder), "Preferences")) {}

// Defined here because unique_ptr needs the complete SaveStore to delete it, and the header only
// declares that class.
Preferences::~Preferences() = default;

Preferences& Preferences::Shared() {
  static std::mutex mutex;
  static std::unique_ptr<Preferences> prefs;
  static uint64_t generation = 0;
  std::lock_guard lock(mutex);
  // A changed generation replaces the instance, so a reference from an earlier call must not be
  // kept across a change of data folder.
  if (!prefs || generation != DataFolder::Generation()) {
    // The old store is destroyed before the new one is built, so the two never exist together.
    prefs.reset();
    generation = DataFolder::Generation();
    prefs = std::make_unique<Preferences>(DataFolder::Path());
    if (!DataFolder::Usable()) prefs->_store->KeepInMemoryOnly();
  }
  return *prefs;
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) {
  return _store->Load<int32_t>(key, defaultValue, FileName);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  return _store->Load<float>(key, defaultValue, FileName);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  return _store->Load<std::string>(key, std::string(defaultValue), FileName);
}

bool Preferences::SetInt(std::string_view key, int32_t value) { return _store->Save(key, value, FileName); }

bool Preferences::SetFloat(std::string_view key, float value) { return _store->Save(key, value, FileName); }

bool Preferences::SetString(std::string_view key, std::string_view value) {
  // Copied to std::string because SaveCodec has no form for string_view.
  return _store->Save(key, std::string(value), FileName);
}

bool Preferences::HasKey(std::string_view key) { return _store->HasKey(key, FileName); }

bool Preferences::DeleteKey(std::string_view key) { return _store->DeleteKey(key, FileName); }

bool Preferences::DeleteAll() { return _store->DeleteFile(FileName); }

std::filesystem::path Preferences::FilePath() const { return _store->PathOf(FileName); }

}  // namespace eng
