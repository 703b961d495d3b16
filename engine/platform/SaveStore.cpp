/*
 * Keeps typed save values as JSON documents in memory and writes them to disk one whole file at a
 * time. Reading or changing a key goes through Open, which checks the name and loads the file on
 * first use; a change then marks the document dirty and goes to WriteLocked, or waits in memory
 * while a batch is open. Closing the outermost batch and destroying the store both end in Flush,
 * which writes what is still dirty. One mutex guards this state; it is not recursive, so Open and
 * WriteLocked expect the caller to hold it.
 */
#include "engine/platform/SaveStore.h"

#include <system_error>

#include "engine/platform/DataFolder.h"
#include "engine/platform/DurableFile.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Accepts a text when it parses as a JSON object of sane depth; the parsed object goes to
// `out`. Too deep is refused like corrupt: the backup is the better copy.
DurableFile::Check ParseInto(json& out) {
  // The lambda writes through a reference, so `out` must outlive the read that runs it. An empty
  // answer means accepted; any other text is the reason for refusal.
  return [&out](const std::string& text) -> std::string {
    std::string problem;
    std::optional<json> parsed = ParseJsonText(text, problem);
    if (!parsed) return problem;
    if (!parsed->is_object()) return "not a JSON object";
    out = std::move(*parsed);
    return {};
  };
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace

// One cached file: its disk side and its parsed document, in which Put stores an object with
// "type" and "value" under each key.
struct SaveStore::File {
  File(const fs::path& path, const std::string& owner, const std::string& fileName)
      : name(fileName), disk(path, owner, fileName) {}
  std::string name;
  DurableFile disk;
  json doc = json::object();
  bool dirty = false;  // doc holds changes not yet on disk
};

SaveStore::SaveStore(fs::path folder, std::string owner)
    : _folder(std::move(folder)), _owner(std::move(owner)) {}

SaveStore::~SaveStore() { Flush(); }

SaveStore& SaveStore::Shared() {
  static std::mutex mutex;
  static std::unique_ptr<SaveStore> store;
  static uint64_t generation = 0;
  std::lock_guard lock(mutex);
  if (!store || generation != DataFolder::Generation()) {
    store.reset();  // writes what the old folder's store still holds
    generation = DataFolder::Generation();
    store = std::make_unique<SaveStore>(DataFolder::Path() / "saves");
    if (!DataFolder::Usable()) store->KeepInMemoryOnly();
  }
  return *store;
}

bool SaveStore::IsValidFileName(std::string_view file) {
  if (file.empty() || file == "." || file == "..") return false;
  // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
  if (file.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
  if (file.find("..") != std::string_view::npos) return false;
  return !DurableFile::IsReservedName(file);
}

fs::path SaveStore::PathOf(std::string_view file) const { return _folder / fs::path(std::string(file)); }

SaveStore::File* SaveStore::Open(std::string_view file, const char* operation) {
  if (!IsValidFileName(file)) {
    Log::Error(_owner + ": " + operation + " refused: " + Quote(file) +
               " is not a plain file name (no folders, no '..', no .bak/.tmp/.corrupt ending)");
    return nullptr;
  }
  if (auto it = _files.find(file); it != _files.end()) return it->second.get();
  auto created = std::make_unique<File>(PathOf(file), _owner, std::string(file));
  json parsed;
  // A failed read leaves the empty object, and that is cached too: a missing file is looked for
  // once, and the first save into it starts a new document.
  if (created->disk.Read(ParseInto(parsed))) created->doc = std::move(parsed);
  File* f = created.get();
  _files.emplace(std::string(file), std::move(created));
  return f;
}

void SaveStore::KeepInMemoryOnly() {
  std::lock_guard lock(_mutex);
  _memoryOnly = true;
}

bool SaveStore::WriteLocked(File& f) {
  if (_memoryOnly) return false;
  std::error_code error;
  fs::create_directories(_folder, error);
  if (error) {
    // Every later save would fail the same way: one report until the folder can be made.
    if (!_folderReported) {
      Log::Error(_owner + ": cannot create the save folder '" + _folder.string() + "': " + error.message() +
                 "; saves are kept in memory only");
    }
    _folderReported = true;
    return false;
  }
  _folderReported = false;
  // Compact: the file is for the game, and indenting would multiply a deep file's size.
  if (!f.disk.Write(f.doc.dump())) return false;
  // Cleared only after a successful write, so a failed one stays dirty for Flush to try again.
  f.dirty = false;
  return true;
}

bool SaveStore::Put(std::string_view file, std::string_view key, const std::string& type, json value) {
  std::lock_guard lock(_mutex);
  File* f = Open(file, "save");
  if (!f) return false;
  // An int 7 becomes {"type":"int","value":7}; Lookup compares that type name with the one asked
  // for.
  json entry = {{"type", type}, {"value", std::move(value)}};
  try {
    // Text that is not UTF-8 cannot be written as JSON; refuse it here rather than leave a
    // file that can never be written again.
    (void)json(std::string(key)).dump();
    (void)entry.dump();
  } catch (const json::exception&) {
    Log::Error(_owner + ": cannot save " + Quote(key) + " in " + Quote(file) +
               ": the key or the value holds text that is not UTF-8");
    return false;
  }
  // Reached only once both texts have passed, so a refused save leaves the old entry as it was. An
  // existing key is replaced whole, its type included.
  f->doc[std::string(key)] = std::move(entry);
  f->dirty = true;
  if (_batchDepth > 0) return true;
  // False here means not on disk; the new value stays in memory and later loads see it.
  return WriteLocked(*f);
}

void SaveStore::Lookup(std::string_view file, std::string_view key, const std::string& type,
                       const Reader& read) {
  std::lock_guard lock(_mutex);
  File* f = Open(file, "load");
  if (!f) return;
  auto it = f->doc.find(key);
  if (it == f->doc.end()) return;
  const json& entry = *it;
  const std::string where = Quote(key) + " in " + Quote(file);
  // The order matters: on a const json, operator[] with an absent key is undefined behaviour, so
  // contains comes first, and get_ref below would throw on a type that is not a string.
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() ||
      !entry.contains("value")) {
    Log::Error(_owner + ": " + where +
               " is malformed (expected {\"type\", \"value\"}); answering the default");
    return;
  }
  const std::string& stored = entry["type"].get_ref<const std::string&>();
  if (stored != type) {
    Log::Error(_owner + ": " + where + " holds " + stored + ", read as " + type +
               "; answering the default");
    return;
  }
  // The reader runs with the mutex held, so it must not call back into the store.
  if (!read(entry["value"])) {
    Log::Error(_owner + ": " + where + " has a value that is not a valid " + type +
               "; answering the default");
  }
}

bool SaveStore::HasKey(std::string_view key, std::string_view file) {
  std::lock_guard lock(_mutex);
  File* f = Open(file, "key check");
  return f && f->doc.contains(key);
}

std::string SaveStore::TypeOf(std::string_view key, std::string_view file) {
  std::lock_guard lock(_mutex);
  File* f = Open(file, "type check");
  if (!f) return {};
  auto it = f->doc.find(key);
  if (it == f->doc.end() || !it->is_object()) return {};
  auto type = it->find("type");
  return type != it->end() && type->is_string() ? type->get<std::string>() : std::string();
}

std::vector<std::string> SaveStore::Keys(std::string_view file) {
  std::lock_guard lock(_mutex);
  std::vector<std::string> keys;
  if (File* f = Open(file, "key listing")) {
    // nlohmann's default object is a sorted map, so the keys come in byte order, not in the order
    // they were saved.
    for (auto it = f->doc.begin(); it != f->doc.end(); ++it) keys.push_back(it.key());
  }
  return keys;
}

bool SaveStore::DeleteKey(std::string_view key, std::string_view file) {
  std::lock_guard lock(_mutex);
  File* f = Open(file, "key deletion");
  if (!f || !f->doc.contains(key)) return false;
  f->doc.erase(std::string(key));
  f->dirty = true;
  if (_batchDepth > 0) return true;
  return WriteLocked(*f);
}

bool SaveStore::HasFile(std::string_view file) {
  std::lock_guard lock(_mutex);
  if (!IsValidFileName(file)) return false;
  // Staged or failed changes count as a file even though nothing may be on disk yet.
  if (auto it = _files.find(file); it != _files.end() && it->second->dirty) return true;
  std::error_code error;
  return fs::is_regular_file(PathOf(file), error) ||
         fs::is_regular_file(PathOf(std::string(file) + ".bak"), error);
}

bool SaveStore::DeleteFile(std::string_view file) {
  std::lock_guard lock(_mutex);
  if (!IsValidFileName(file)) {
    Log::Error(_owner + ": file deletion refused: " + Quote(file) + " is not a plain file name");
    return false;
  }
  // Drops the cached document first, unwritten changes included; otherwise a later flush could
  // bring the deleted file back.
  if (auto it = _files.find(file); it != _files.end()) _files.erase(it);
  DurableFile disk(PathOf(file), _owner, std::string(file));
  return disk.Remove();
}

bool SaveStore::DeleteAll() {
  std::lock_guard lock(_mutex);
  _files.clear();
  std::error_code error;
  if (!fs::exists(_folder, error)) return true;
  bool ok = true;
  // Goes one level deep and passes over subfolders. If the folder cannot be opened the iterator
  // starts at its end, so the loop is skipped and `error` is reported below.
  for (const fs::directory_entry& entry : fs::directory_iterator(_folder, error)) {
    std::error_code removeError;
    if (!entry.is_regular_file(removeError)) continue;
    fs::remove(entry.path(), removeError);
    if (removeError) {
      Log::Error(_owner + ": cannot delete '" + entry.path().filename().string() +
                 "': " + removeError.message());
      ok = false;
    }
  }
  if (error) {
    Log::Error(_owner + ": cannot list the save folder '" + _folder.string() + "': " + error.message());
    ok = false;
  }
  return ok;
}

bool SaveStore::Flush() {
  std::lock_guard lock(_mutex);
  bool ok = true;
  for (auto& [name, f] : _files) {
    if (f->dirty && !WriteLocked(*f)) ok = false;
  }
  return ok;
}

void SaveStore::BeginBatch() {
  std::lock_guard lock(_mutex);
  ++_batchDepth;
}

bool SaveStore::EndBatch() {
  {
    std::lock_guard lock(_mutex);
    if (_batchDepth == 0) {
      Log::Error(_owner + ": EndBatch without BeginBatch");
      return false;
    }
    // With two batches open, the first close takes the depth from 2 to 1 and writes nothing; the
    // second reaches 0 and flushes. The block ends before Flush because Flush locks the same
    // mutex.
    if (--_batchDepth > 0) return true;
  }
  return Flush();
}

}  // namespace eng
