#pragma once
// DurableFile: one small file of player data that survives crashes and bad writes. A write
// goes to "<name>.tmp" in the same folder, is flushed and fsynced, and is renamed over the
// file, so the file always holds either the old or the new text in full; the version it
// replaces stays as "<name>.bak". A read that finds the file missing, unreadable or refused
// by the owner's check falls back to the backup, and logs which file it could not use.
// A file larger than the size limit is refused like a corrupt one (and kept aside on the
// next write): the player's data is small, and a huge file would be read and rewritten
// whole at every save. Used by the save store and the preferences; it knows nothing of
// their format.
//
// For crash tests, CROWDLOCK_KILL_AFTER_WRITE=N kills the process (SIGKILL) right after the
// N-th successful write of the run, counted over every DurableFile; CROWDLOCK_WRITE_TRACE=FILE
// appends one line per successful write ("<count> <file name>") to FILE.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class DurableFile {
 public:
  // Largest file read or written: 16 MiB, a thousand times a long-played save.
  static constexpr size_t DefaultMaxBytes = size_t{16} << 20;

  // `owner` starts every log line ("SaveStore", "Preferences"); `label` names the file in
  // them (usually its plain name).
  DurableFile(std::filesystem::path path, std::string owner, std::string label,
              size_t maxBytes = DefaultMaxBytes);

  enum class Source { None, Main, Backup };

  // Checks a candidate text; answers an empty string to accept it, else why it is refused.
  using Check = std::function<std::string(const std::string& text)>;

  // The accepted text of the file or, failing that, of its backup; nullopt when neither
  // exists or both are refused. A leftover temporary file of an unfinished write is removed:
  // the file it did not replace still holds the last complete version.
  std::optional<std::string> Read(const Check& check);
  // Where the last Read found its text.
  Source LastSource() const { return _lastSource; }

  // Replaces the file atomically, keeping the previous version as the backup. When the last
  // Read refused the file, the refused file is kept aside as "<name>.corrupt" and the backup
  // (the last good version) is left alone. False (and logged) when anything failed; the
  // file then still holds its previous text. Text over the size limit is not written.
  bool Write(std::string_view text);

  // Removes the file, its backup and any temporary or corrupt copies. False when a file
  // could not be removed.
  bool Remove();

  bool Exists() const;
  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path BackupPath() const { return Sibling(".bak"); }
  std::filesystem::path TempPath() const { return Sibling(".tmp"); }
  std::filesystem::path CorruptPath() const { return Sibling(".corrupt"); }

  // Suffixes this class adds to a file's name; owners refuse file names that end in one.
  static bool IsReservedName(std::string_view fileName);

 private:
  std::filesystem::path Sibling(std::string_view suffix) const;
  bool WriteTemp(std::string_view text);
  bool KeepBackup();
  void Fail(const std::string& what) const;

  std::filesystem::path _path;
  std::string _owner;
  std::string _label;
  size_t _maxBytes;
  Source _lastSource = Source::None;
  bool _mainRefused = false;  // the file on disk failed the last read's check
};

}  // namespace eng
