/*
 * Keeps a file readable through crashes by never changing it in place. Write finishes and syncs a
 * temporary file, keeps the old version, renames the new one into place and then syncs the folder;
 * a failure before the rename leaves the main text as it was. Read tries the main file, then the
 * backup, passing each text to the caller's check. The two are linked by _mainRefused: Read sets
 * it when the main file is bad, and the next Write then spares the backup. Call Read before the
 * first Write, or a damaged file would be taken for a good one and replace the backup.
 */
#include "engine/platform/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/platform/BrowserPage.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string SizeText(uintmax_t bytes) {
  // The shift rounds down: 20,000,000 bytes reads as "19 MiB", while 1,048,575 is still given in
  // bytes.
  if (bytes >= (uintmax_t{1} << 20)) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// The whole file, or nullopt with `problem` set.
std::optional<std::string> ReadWhole(const fs::path& path, size_t maxBytes, std::string& problem) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  // A failed size query is not fatal by itself; opening the file below decides whether it can be
  // read.
  if (!error && size > maxBytes) {
    problem = "too large: " + SizeText(size) + ", over the limit of " + SizeText(maxBytes);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Only the input stream is tested. An empty file sets the fail bit on the output stream instead,
  // so it comes back as an empty text for the check to judge.
  if (in.bad()) {
    problem = "cannot be read";
    return std::nullopt;
  }
  return text.str();
}

// The crash-test hooks, read once from the environment.
struct WriteHooks {
  long killAfter = 0;  // 0: never
  std::string tracePath;
  // One count serves all DurableFile objects, and being atomic it gives each write its own number
  // even across threads.
  std::atomic<long> count{0};

  WriteHooks() {
    // atol gives 0 for text that is not a number, which leaves the kill switched off.
    if (const char* kill = std::getenv("CROWDLOCK_KILL_AFTER_WRITE")) killAfter = std::atol(kill);
    if (const char* trace = std::getenv("CROWDLOCK_WRITE_TRACE")) tracePath = trace;
  }

  void Written(const fs::path& file) {
    const long n = ++count;
    if (!tracePath.empty()) {
      std::ofstream trace(tracePath, std::ios::app);
      trace << n << ' ' << file.filename().string() << '\n';
    }
    // The trace stream has closed by now, so its line is already handed to the system when SIGKILL
    // ends the process: with N=3 the trace still shows write 3.
    if (killAfter > 0 && n == killAfter) ::kill(::getpid(), SIGKILL);
  }
};

WriteHooks& Hooks() {
  static WriteHooks hooks;
  return hooks;
}

bool FileExists(const fs::path& path) {
  // With an error code given, the query does not throw; a path that cannot be examined counts as
  // absent, and so does a folder.
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// Makes a rename in `folder` survive a power cut.
void SyncFolder(const fs::path& folder) {
  // Syncing a file does not cover its name in the folder, so the folder needs an fsync of its own.
  // A bare file name has an empty parent, which means the current folder. Failure is ignored
  // because the rename has already happened.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
  // In the browser the folder lives in memory until written out to the page's storage.
  BrowserPage::PersistSaves();
}

std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

DurableFile::DurableFile(fs::path path, std::string owner, std::string label, size_t maxBytes)
    : _path(std::move(path)), _owner(std::move(owner)), _label(std::move(label)), _maxBytes(maxBytes) {}

fs::path DurableFile::Sibling(std::string_view suffix) const {
  fs::path p = _path;
  // The suffix is added after the extension: "save.json" becomes "save.json.bak". The sibling
  // stays in the same folder, and so normally on one file system, which rename needs.
  p += std::string(suffix);
  return p;
}

bool DurableFile::IsReservedName(std::string_view fileName) {
  // The staging name ".bak.tmp" needs no entry of its own, as it ends in ".tmp".
  for (std::string_view suffix : {".bak", ".tmp", ".corrupt"}) {
    if (fileName.size() >= suffix.size() &&
        fileName.substr(fileName.size() - suffix.size()) == suffix) {
      return true;
    }
  }
  return false;
}

bool DurableFile::Exists() const { return FileExists(_path); }

void DurableFile::Fail(const std::string& what) const {
  Log::Error(_owner + ": cannot write '" + _label + "' (" + _path.string() + "): " + what +
             "; its previous version is kept");
}

std::optional<std::string> DurableFile::Read(const Check& check) {
  _lastSource = Source::None;
  _mainRefused = false;
  std::error_code error;
  if (FileExists(TempPath())) {
    Log::Warning(_owner + ": '" + _label +
                 "' has an unfinished write from an earlier run; its last complete version is used");
    fs::remove(TempPath(), error);
  }

  std::string mainProblem;
  if (FileExists(_path)) {
    if (std::optional<std::string> text = ReadWhole(_path, _maxBytes, mainProblem)) {
      mainProblem = check(*text);
      if (mainProblem.empty()) {
        _lastSource = Source::Main;
        return text;
      }
    }
    // Reached when the file exists but could not be read or failed the check. A missing file
    // leaves the flag false, since there is nothing to move aside.
    _mainRefused = true;
  }

  std::string backupProblem;
  const bool hasBackup = FileExists(BackupPath());
  if (hasBackup) {
    if (std::optional<std::string> text = ReadWhole(BackupPath(), _maxBytes, backupProblem)) {
      backupProblem = check(*text);
      if (backupProblem.empty()) {
        if (_mainRefused) {
          Log::Error(_owner + ": '" + _label + "' is unreadable (" + mainProblem +
                     "); recovered its previous version from '" + _label + ".bak'");
        } else {
          Log::Warning(_owner + ": '" + _label + "' is missing; recovered its previous version from '" +
                       _label + ".bak'");
        }
        _lastSource = Source::Backup;
        return text;
      }
    }
  }

  // With neither file present, as on a first run, nothing is logged.
  if (_mainRefused) {
    Log::Error(_owner + ": '" + _label + "' is unreadable (" + mainProblem + ") and " +
               (hasBackup ? "so is its backup (" + backupProblem + ")" : "it has no backup") +
               "; starting from defaults");
  } else if (hasBackup) {
    Log::Error(_owner + ": '" + _label + "' is missing and its backup is unreadable (" +
               backupProblem + "); starting from defaults");
  }
  return std::nullopt;
}

bool DurableFile::WriteTemp(std::string_view text) {
  const fs::path temp = TempPath();
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail("cannot create '" + temp.filename().string() + "': " + ErrnoText());
    return false;
  }
  size_t written = 0;
  while (written < text.size()) {
    // One write may take only part of the text: if 4096 of 10000 bytes go out, the next call
    // starts at 4096.
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      // A signal arrived before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      // The message is built before close and unlink, since either may change errno.
      Fail("write failed: " + ErrnoText());
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename; otherwise a power cut could leave the final
  // name on an empty or partial file.
  if (::fsync(fd) != 0) {
    Fail("fsync failed: " + ErrnoText());
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  // Some file systems report a write error only on close, so the result counts as part of the
  // write.
  if (::close(fd) != 0) {
    Fail("close failed: " + ErrnoText());
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// Must run before the new file is renamed into place, while _path still names the old version. A
// backup that cannot be made costs only a warning, and the save goes on.
bool DurableFile::KeepBackup() {
  std::error_code error;
  if (!FileExists(_path)) return true;
  if (_mainRefused) {
    // The backup is the last good version: keep it, and move the bad file aside for a human.
    fs::rename(_path, CorruptPath(), error);
    if (error) Log::Warning(_owner + ": cannot move unreadable '" + _label + "' aside: " + error.message());
    return true;
  }
  // Link the current file under a temporary name, then rename that over the backup, so there
  // is never a moment without a backup once one exists.
  const fs::path staged = Sibling(".bak.tmp");
  // A link cannot be made over an existing name, so one left by an interrupted run has to go
  // first.
  fs::remove(staged, error);
  // The link shares the old file's data. Write's later rename only points the main name at the new
  // file, so the backup keeps the old text without a copy.
  fs::create_hard_link(_path, staged, error);
  if (error) {
    // File systems without hard links: a copy serves the same purpose.
    error.clear();
    fs::copy_file(_path, staged, fs::copy_options::overwrite_existing, error);
  }
  if (!error) fs::rename(staged, BackupPath(), error);
  if (error) {
    fs::remove(staged, error);
    Log::Warning(_owner + ": cannot keep a backup of '" + _label + "'");
  }
  return true;
}

bool DurableFile::Write(std::string_view text) {
  if (text.size() > _maxBytes) {
    // It could not be read back: keep the last version that can.
    Fail("the new text is too large (" + SizeText(text.size()) + ", over the limit of " + SizeText(_maxBytes) + ")");
    return false;
  }
  if (!WriteTemp(text)) return false;
  KeepBackup();
  std::error_code error;
  fs::rename(TempPath(), _path, error);
  if (error) {
    Fail("cannot rename its temporary file: " + error.message());
    fs::remove(TempPath(), error);
    return false;
  }
  SyncFolder(_path.parent_path());
  // The main file is now known to be good, so the next Write may turn it into the backup.
  _mainRefused = false;
  Hooks().Written(_path);
  return true;
}

bool DurableFile::Remove() {
  bool ok = true;
  for (const fs::path& p : {_path, BackupPath(), TempPath(), CorruptPath(), Sibling(".bak.tmp")}) {
    // Deleting a file that is not there is no error, and one failure does not stop the others from
    // being tried.
    std::error_code error;
    fs::remove(p, error);
    if (error) {
      Log::Error(_owner + ": cannot delete '" + p.filename().string() + "': " + error.message());
      ok = false;
    }
  }
  _mainRefused = false;
  _lastSource = Source::None;
  BrowserPage::PersistSaves();
  return ok;
}

}  // namespace eng
