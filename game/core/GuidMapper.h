#pragma once
// GuidMapper: asset GUID -> project path, from the "guids" table in the streaming assets
// (each line: the 32-character GUID immediately followed by the path, e.g.
// "3f...a9Resources/Levels/Level_3.prefab"). The table is generated at build time by
// tools/guid_table from the assets folder (see GuidTable.h) and read once, on first use.
// A missing table is logged once; every look-up then answers the empty path. Lines that are
// not a GUID and a path (a truncated or damaged table) are skipped and counted in one
// message that names the table and the first bad line's number, never its raw bytes.
#include <map>
#include <string>
#include <string_view>

namespace game {

class GuidMapper {
 public:
  static constexpr size_t GuidLength = 32;
  static constexpr std::string_view FileName = "guids";

  // The project path of a GUID, empty when the table has none.
  static std::string GuidToAssetPath(std::string_view guid);
  static const std::map<std::string, std::string, std::less<>>& GuidMap();

  // Reads the table now if it has not been read yet.
  static void EnsureParsed();
  // Forgets the table so the next look-up reads it again (tests, a changed streaming folder).
  static void Reset();
  // Fills the map from table text; lines that are not a GUID and a path are skipped.
  // `source` names the table in the log.
  static void ParseText(std::string_view text, std::string_view source = FileName);

 private:
  static void Parse();
};

}  // namespace game
