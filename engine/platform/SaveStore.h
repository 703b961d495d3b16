#pragma once
// SaveStore: the player's progress as typed values under string keys, in a default file
// ("SaveFile.es3") or in named files, all inside one folder (the shared store uses
// <data folder>/saves). Files are parsed once and kept in memory; every write goes to disk
// at once through DurableFile (atomic replace, previous version kept as a backup), unless a
// Batch is open, which writes once when it closes. The store never loses a write it has
// accepted: a write that fails stays in memory, is reported, and is retried by Flush().
//
// Files are written compact. A file that is not a JSON object, nests deeper than
// MaxJsonDepth or is over DurableFile's size limit is refused like a damaged one: its
// backup is used, or the defaults.
//
// Reads never fail: an absent key, an absent file or a bad file name answer the caller's
// default; a key stored with another type answers the default and logs an error. A file name
// is a plain name (non-ASCII letters welcome, stored under exactly its UTF-8 bytes), never a
// path. Thread-safe, though the game calls it from the main thread.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/SaveCodec.h"

namespace eng {

class DurableFile;

class SaveStore {
 public:
  static constexpr std::string_view DefaultFile = "SaveFile.es3";

  // `folder` is created on the first write; `owner` starts its log lines.
  explicit SaveStore(std::filesystem::path folder, std::string owner = "SaveStore");
  // Writes whatever is still pending.
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // The process's store, in DataFolder::Path()/"saves". It is rebuilt when the data folder
  // changes, so take it afresh rather than keeping the reference. An unusable data folder
  // gives a store that keeps everything in memory.
  static SaveStore& Shared();

  // Stores `value` under `key`; true once it is on disk (or staged in an open batch).
  template <class T>
  bool Save(std::string_view key, const T& value, std::string_view file = DefaultFile) {
    using Stored = SaveStoredType<T>;
    nlohmann::json encoded;
    SaveCodec<Stored>::Write(Stored(value), encoded);
    return Put(file, key, SaveCodec<Stored>::TypeName(), std::move(encoded));
  }

  // The value under `key`, or `defaultValue` when it is absent or unreadable as a T.
  template <class T>
  T Load(std::string_view key, const T& defaultValue, std::string_view file = DefaultFile) {
    T result = defaultValue;
    Lookup(file, key, SaveCodec<T>::TypeName(), [&](const nlohmann::json& stored) {
      T value{};
      if (!SaveCodec<T>::Read(stored, value)) return false;
      result = std::move(value);
      return true;
    });
    return result;
  }
  std::string Load(std::string_view key, const char* defaultValue,
                   std::string_view file = DefaultFile) {
    return Load<std::string>(key, std::string(defaultValue), file);
  }

  bool HasKey(std::string_view key, std::string_view file = DefaultFile);
  // The stored type name of a key ("int", "list<string>", ...), empty when absent.
  std::string TypeOf(std::string_view key, std::string_view file = DefaultFile);
  std::vector<std::string> Keys(std::string_view file = DefaultFile);
  // True when the key was there and its removal is on disk.
  bool DeleteKey(std::string_view key, std::string_view file = DefaultFile);

  bool HasFile(std::string_view file = DefaultFile);
  // Removes the file and its backup.
  bool DeleteFile(std::string_view file = DefaultFile);
  // Removes every save file in the folder, with their backups.
  bool DeleteAll();

  // Writes every file with changes not yet on disk; true when all are written.
  bool Flush();

  // Groups many writes into one write per file. Nested batches write when the outer closes.
  class Batch {
   public:
    explicit Batch(SaveStore& store) : _store(store) { _store.BeginBatch(); }
    ~Batch() { _store.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SaveStore& _store;
  };
  void BeginBatch();
  // Closing the outermost batch flushes; false when a write failed.
  bool EndBatch();

  // Writes stay in memory from now on and the disk is not tried again: the folder cannot
  // be used and whoever chose it has told the player so. Saves then answer false.
  void KeepInMemoryOnly();

  const std::filesystem::path& Folder() const { return _folder; }
  std::filesystem::path PathOf(std::string_view file) const;

  // A plain file name: not empty, no '/', '\\' or NUL, not "." or "..", no "..", and not
  // ending in a suffix the store uses for its own copies (".bak", ".tmp", ".corrupt").
  static bool IsValidFileName(std::string_view file);

 private:
  struct File;
  using Reader = std::function<bool(const nlohmann::json&)>;

  bool Put(std::string_view file, std::string_view key, const std::string& type, nlohmann::json value);
  void Lookup(std::string_view file, std::string_view key, const std::string& type, const Reader& read);
  // The cached file, loaded on first use; null (and logged) for a bad name.
  File* Open(std::string_view file, const char* operation);
  bool WriteLocked(File& f);

  std::filesystem::path _folder;
  std::string _owner;
  std::mutex _mutex;
  std::map<std::string, std::unique_ptr<File>, std::less<>> _files;
  int _batchDepth = 0;
  bool _memoryOnly = false;
  bool _folderReported = false;  // the folder could not be made; said once until it can
};

}  // namespace eng
