/*
 * Walks an assets folder, hashes the relative path of each listed file into a GUID and writes the
 * table as text. Build first gathers and sorts the paths, then fills a map from GUID to path, and
 * only then reads the content files, because a link can be checked only once the whole map is
 * there. Clashes and dangling links are collected as errors next to the table, so one run reports
 * them together.
 */
#include "game/core/GuidTable.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/JsonFile.h"

namespace game {
namespace {

__extension__ typedef unsigned __int128 u128;

// Collects every "AssetGuid" string value in a JSON document.
void CollectLinks(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      // A non-string value under this key is not collected, but the recursion below still goes
      // into it. Repeated links stay repeated.
      if (it.key() == "AssetGuid" && it->is_string()) out.push_back(it->get<std::string>());
      CollectLinks(*it, out);
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CollectLinks(e, out);
  }
}

bool IsContentText(const std::filesystem::path& p) {
  auto ext = p.extension().string();
  return ext == ".prefab" || ext == ".asset" || ext == ".anim" || ext == ".controller";
}

}  // namespace

std::string GuidTable::GuidForPath(std::string_view projectPath) {
  // 128-bit FNV-1a: offset basis 0x6c62272e07bb014262b821756295c58d, prime 2^88 + 0x13b.
  u128 hash = (static_cast<u128>(0x6c62272e07bb0142ull) << 64) | 0x62b821756295c58dull;
  const u128 prime = (static_cast<u128>(1) << 88) | 0x13b;
  // Bytes are taken as unsigned: a sign-extended byte above 0x7f would flip the upper bits of the
  // hash too. The multiplication wraps modulo 2^128, as FNV requires.
  for (unsigned char c : projectPath) {
    hash ^= c;
    hash *= prime;
  }
  static const char* digits = "0123456789abcdef";
  std::string out(32, '0');
  // Filled from the right, lowest four bits first, so leading zeros stay and the length is always
  // 32. An empty path skips the hashing and gives "6c62272e07bb014262b821756295c58d".
  for (int i = 31; i >= 0; --i) {
    out[static_cast<size_t>(i)] = digits[static_cast<unsigned>(hash & 0xf)];
    hash >>= 4;
  }
  return out;
}

GuidTable::Result GuidTable::Build(const std::filesystem::path& assetsRoot) {
  namespace fs = std::filesystem;
  Result result;
  std::error_code error;
  if (!fs::is_directory(assetsRoot, error)) {
    result.errors.push_back("not a folder: " + assetsRoot.string());
    return result;
  }
  std::vector<std::string> paths;
  std::vector<fs::path> contentFiles;
  for (auto it = fs::recursive_directory_iterator(assetsRoot, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    std::string name = it->path().filename().string();
    std::string relative = fs::relative(it->path(), assetsRoot, error).generic_string();
    if (!name.empty() && name[0] == '.') {
      // Skipping the entry alone would still list the files inside a hidden folder.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_directory()) {
      // Compared with the whole relative path, so only a top-level folder matches;
      // "Resources/StreamingAssets" is walked.
      if (relative == "StreamingAssets") it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file()) continue;
    paths.push_back(relative);
    if (IsContentText(it->path())) contentFiles.push_back(it->path());
  }
  if (error) result.errors.push_back("cannot read " + assetsRoot.string() + ": " + error.message());
  // Directory iteration has no specified order; sorting makes the table text repeatable.
  std::sort(paths.begin(), paths.end());

  std::map<std::string, std::string> byGuid;
  for (const auto& path : paths) {
    std::string guid = GuidForPath(path);
    auto [it, added] = byGuid.emplace(guid, path);
    // The first path in sorted order keeps the GUID; the later one is left out of both text and
    // count.
    if (!added) {
      result.errors.push_back("GUID clash between " + it->second + " and " + path);
      continue;
    }
    result.text += guid + path + "\n";
    ++result.assetCount;
  }

  std::sort(contentFiles.begin(), contentFiles.end());
  for (const auto& file : contentFiles) {
    // Read as the game reads content (comments allowed), so a template with notes is checked too.
    std::string readError;
    std::optional<nlohmann::json> json = eng::ReadJsonFile(file.string(), readError);
    if (!json) continue;  // the content checker reports broken files
    std::vector<std::string> links;
    CollectLinks(*json, links);
    for (const auto& guid : links) {
      // An empty link is accepted as naming nothing. The match is exact, so a GUID in upper-case
      // hex is reported.
      if (guid.empty() || byGuid.count(guid)) continue;
      result.errors.push_back(fs::relative(file, assetsRoot).generic_string() + ": AssetGuid \"" + guid +
                              "\" names no asset (moved or removed?)");
    }
  }
  return result;
}

}  // namespace game
