/*
 * Puts a folder's files through the game's own resource loader, or just the JSON parser, and
 * counts what was logged meanwhile. The loader's results are not looked at: the LogCapture spans
 * the run, and its totals become the result. Resources is global state, so its root is swapped for
 * the run and set back at the end.
 */
#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/content/FieldsInternal.h"
#include "engine/content/JsonFile.h"
#include "engine/content/Resources.h"
#include "engine/platform/Log.h"

namespace eng {

ContentCheckResult CheckContent(const std::string& folder) {
  namespace fs = std::filesystem;
  ContentCheckResult result;
  LogCapture log;
  std::error_code ec;
  // Returns before Resources is touched, so there is no root to put back.
  if (!fs::is_directory(folder, ec)) {
    Log::Error("content check: \"" + folder + "\" is not a folder");
    result.errors = 1;
    return result;
  }
  fs::path root = fs::path(folder) / "Resources";
  if (!fs::is_directory(root, ec)) root = folder;

  std::vector<fs::path> files;
  // Walks the whole folder rather than just the root, so files beside Resources/ are seen too.
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());  // same order, same report, every run

  std::string previousRoot = Resources::Root();
  // Empties the cache before the root changes, so assets loaded under the old root do not stand in
  // for files of this one.
  Resources::UnloadAll();
  Resources::SetRoot(root.string());
  for (const fs::path& file : files) {
    std::string ext = file.extension().string();
    // Every kind the resource folder loads (templates, settings, clips, materials, ...).
    if (ext != ".json" && !Resources::HasLoader(ext)) continue;
    ++result.files;
    // With root "a/Resources", the file "a/Tables/x.json" becomes "../Tables/x.json"; the leading
    // ".." marks it as outside.
    fs::path relative = fs::relative(file, root, ec);
    bool inside = !ec && !relative.empty() && *relative.begin() != "..";
    if (ext == ".json" || !inside) {
      if (!inside && ext != ".json")
        Log::Warning(file.string() + ": outside the resource folder, so the game cannot load it; only parsed");
      // Files of other kinds outside the folder are only noted.
      if (ext != ".json" && ext != ".prefab" && ext != ".asset" && ext != ".mat" && ext != ".mesh" &&
          ext != ".anim" && ext != ".controller")
        continue;
      // Templates and settings allow comments; plain JSON files (tables) do not.
      std::string error;
      if (!ReadJsonFile(file.string(), error, ext == ".json" ? JsonComments::Refused : JsonComments::Allowed))
        Log::Error(fs::relative(file, folder, ec).string() + ": " + error);
      continue;
    }
    // Resource paths use forward slashes on every platform, hence generic_string.
    Resources::Load(relative.generic_string());
  }
  Resources::UnloadAll();
  Resources::SetRoot(previousRoot);
  result.errors = log.Count(LogLevel::Error);
  result.warnings = log.Count(LogLevel::Warning);
  return result;
}

}  // namespace eng
