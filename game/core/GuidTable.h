#pragma once
// Building the "guids" table from an assets folder (tools/guid_table runs this at build time).
//
// A GUID is derived from the asset's project path (relative to the assets folder, '/'
// separators, e.g. "Resources/Screens/MenuScreen.prefab"): the 128-bit FNV-1a hash of the
// path, as 32 lower-case hex digits. Deriving it means content files carry no GUID fields of
// their own (the engine's loaders accept none) and the table can never disagree with the
// files; the cost is that moving an asset changes its GUID, so the builder also checks every
// "AssetGuid" named in the content and reports links whose asset is no longer there.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GuidTable {
 public:
  static std::string GuidForPath(std::string_view projectPath);

  struct Result {
    std::string text;                  // the table, one "<guid><path>\n" line per asset
    size_t assetCount = 0;
    std::vector<std::string> errors;   // unreadable folder, hash clashes, dangling links
  };
  // Every file under `assetsRoot` except the streaming assets and hidden files, in path order.
  static Result Build(const std::filesystem::path& assetsRoot);
};

}  // namespace game
