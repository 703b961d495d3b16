#pragma once
// LocalizationManager: the interface's texts by key, from the table of the device's
// language (`--language CODE` pins it). Tables are UTF-8 text files in the streaming assets,
// one "key<TAB>value" per line, listed with their language codes in a
// LocalizationDataContainer settings asset. A language without a table falls back to the
// English one; with no English table the first table is used, and with no table at all every
// key shows as itself (each said once in the log), so a content mistake never stops the game.
//
// The screens' texts (UiTexts keys such as "menu.start") are looked up in the same table,
// falling back to their English where it lacks a key.
//
// The first manager created is I(); labels (LocalizedText) look their keys up there (making
// it from its template when the scene has none yet) and refresh on LocalizationUpdated,
// raised whenever the table is (re)loaded.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace eng {
class Scene;
}

namespace game {

enum class CaseType : int16_t { Original = 0, Upper = 1, Lower = 2 };

struct LocalizationData {
  std::string language;     // language code, lower case: "en", "ru", "zh"
  std::string commonAsset;  // the table, relative to the streaming assets: "Localization/en.tsv"
  void Describe(eng::Fields& f);
};

class LocalizationDataContainer : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;
  std::vector<LocalizationData> localizations;
};

using LocalizationTable = std::unordered_map<std::string, std::string>;

// Lines split at every line feed and carriage return; a line with exactly one tab adds or
// replaces key -> value (values unescaped: \n, \t, \\ ...); any other line is ignored.
LocalizationTable ParseLocalizationTable(std::string_view text);
// \n \r \t \\ \" \' and \uXXXX become their characters; any other backslash stays as written.
std::string UnescapeLocalizedValue(std::string_view value);

class LocalizationManager : public eng::Component {
 public:
  static constexpr std::string_view DefaultContainerPath = "Settings/LocalizationDataContainer.asset";
  static constexpr std::string_view TemplatePath = "Prefabs/LocalizationManager";
  static constexpr std::string_view EnglishCode = "en";

  // The first manager created (nullptr before one exists or after it is destroyed).
  static LocalizationManager* I();
  // The scene's manager: the template's, else a fresh one on the default container; kept
  // across scene loads.
  static LocalizationManager& CreateIn(eng::Scene& scene);
  // I(), made in the current scene when there is none yet (labels ask for it); nullptr only
  // without a scene.
  static LocalizationManager* Shared();

  void Describe(eng::Fields& f) override;
  void OnCreated() override;
  void OnDestroyed() override;

  // The key itself when the table lacks it.
  std::string GetString(std::string_view localizationKey, CaseType caseType = CaseType::Original) const;
  bool HasKey(std::string_view localizationKey) const {
    return _commonLocalization.find(std::string(localizationKey)) != _commonLocalization.end();
  }

  // Reads the device language again, refills the table and raises LocalizationUpdated.
  void Reload();
  // The language asked for (the device's); TableLanguage() is the table actually in use.
  const std::string& CurrentLanguage() const { return _currentLanguage; }
  const std::string& TableLanguage() const { return _tableLanguage; }

  eng::Ref<LocalizationDataContainer> dataContainer;  // empty: DefaultContainerPath
  eng::Event<> LocalizationUpdated;

 private:
  // The entry for the language, with the fallbacks; nullptr when the container has none.
  const LocalizationData* ChooseTable(const std::vector<LocalizationData>& tables, const std::string& where) const;
  bool ReadTable(const LocalizationData& data, std::string& text) const;
  // The screens' keyed texts read their keys again (a reload while they are up).
  void RefreshScreenTexts();

  std::string _currentLanguage;
  std::string _tableLanguage;
  LocalizationTable _commonLocalization;

  inline static eng::Ref<LocalizationManager> _first;
};

}  // namespace game

template <>
struct eng::EnumNames<game::CaseType> {
  static constexpr eng::EnumName<game::CaseType> Items[] = {
      {"Original", game::CaseType::Original}, {"Upper", game::CaseType::Upper}, {"Lower", game::CaseType::Lower}};
};
