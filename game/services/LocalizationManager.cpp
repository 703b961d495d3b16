/*
 * Loads the key-to-text table for the device's language and answers lookups from it. Reload runs
 * the whole chain: it reads the language, lets ChooseTable pick an entry, has ReadTable fetch the
 * bytes and ParseLocalizationTable split them, then raises LocalizationUpdated and refreshes the
 * keyed screen texts. OnCreated runs that chain for any manager, but only the first one becomes
 * I() and feeds UiTexts. Content errors are logged and end in a fallback table or an empty one,
 * and with an empty one GetString answers the key itself.
 */
#include "game/services/LocalizationManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Utf8.h"
#include "game/core/SingletonSupport.h"
#include "game/services/TextCase.h"
#include "game/ui/UiTexts.h"
#include "game/ui/UiWidgets.h"

namespace game {

void LocalizationData::Describe(eng::Fields& f) {
  f("language", language);
  f("commonAsset", commonAsset);
}

void LocalizationDataContainer::Describe(eng::Fields& f) { f("localizations", localizations); }

std::string UnescapeLocalizedValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    // A backslash that ends the value has nothing to escape, so it is copied like an ordinary
    // character.
    if (c != '\\' || i + 1 >= value.size()) {
      out += c;
      continue;
    }
    char next = value[i + 1];
    switch (next) {
      // The ++i steps over the escape's second character and continue goes on with the outer loop,
      // so the copy below the switch is skipped.
      case 'n': out += '\n'; ++i; continue;
      case 'r': out += '\r'; ++i; continue;
      case 't': out += '\t'; ++i; continue;
      case '\\': out += '\\'; ++i; continue;
      case '"': out += '"'; ++i; continue;
      case '\'': out += '\''; ++i; continue;
      case 'u': {
        char32_t codepoint = 0;
        bool ok = value.size() - i >= 6;  // \u and four hex digits
        for (size_t k = 0; ok && k < 4; ++k) {
          char h = value[i + 2 + k];
          int digit = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
          if (digit < 0) ok = false;
          else codepoint = codepoint * 16 + static_cast<char32_t>(digit);
        }
        if (ok) {
          eng::AppendUtf8(codepoint, out);
          // Five here plus the loop's own ++i passes all six characters.
          i += 5;
          continue;
        }
        break;
      }
      default: break;
    }
    out += c;  // not an escape we know: shown as written
  }
  return out;
}

LocalizationTable ParseLocalizationTable(std::string_view text) {
  // A table saved by an editor that writes a byte-order mark would otherwise lose its first key.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  LocalizationTable table;
  size_t start = 0;
  // start may equal the size when the text ends in a line break. The search then finds nothing,
  // the last line is empty and the loop ends. A CR LF pair gives one empty line between its two
  // characters, which has no tab and is dropped.
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    size_t tab = line.find('\t');
    // The second search demands that there is no further tab. Keys are not unescaped, and a key
    // that appears twice keeps its last value.
    if (tab != std::string_view::npos && line.find('\t', tab + 1) == std::string_view::npos)
      table[std::string(line.substr(0, tab))] = UnescapeLocalizedValue(line.substr(tab + 1));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return table;
}

LocalizationManager* LocalizationManager::I() { return _first.Get(); }

// Makes a new manager on each call without looking at I(); Shared does that check first. If a
// first manager already exists, the new one does not replace it.
LocalizationManager& LocalizationManager::CreateIn(eng::Scene& scene) {
  LocalizationManager* manager = nullptr;
  if (eng::Node* spawned = SingletonRegistry::SpawnTemplate(scene, TemplatePath)) {
    manager = spawned->GetComponent<LocalizationManager>();
    if (!manager) {
      eng::Log::Error("Template '" + std::string(TemplatePath) + "' has no LocalizationManager; adding a fresh one");
      manager = spawned->AddComponent<LocalizationManager>();
    }
    scene.KeepAcrossLoads(spawned);
  } else {
    eng::Node* node = scene.CreateNode("LocalizationManager");
    scene.KeepAcrossLoads(node);
    manager = node->AddComponent<LocalizationManager>();
  }
  return *manager;
}

LocalizationManager* LocalizationManager::Shared() {
  if (LocalizationManager* existing = I()) return existing;
  eng::Scene* scene = eng::Scene::Current();
  return scene ? &CreateIn(*scene) : nullptr;
}

void LocalizationManager::Describe(eng::Fields& f) { f("dataContainer", dataContainer); }

void LocalizationManager::OnCreated() {
  if (!_first) {
    // Set before Reload, because RefreshScreenTexts does nothing for a manager that is not the
    // first.
    _first = eng::Ref<LocalizationManager>(this);
    // The screens' texts (UiTexts keys) come from the table too; a key it lacks keeps the
    // screens' own English.
    UiTexts::SetLookup([](std::string_view key) {
      // The manager is looked up on each call instead of captured, so the lookup holds no pointer
      // that could go stale. An entry with an empty value gives the same answer as a missing key.
      LocalizationManager* manager = I();
      return manager && manager->HasKey(key) ? manager->GetString(key) : std::string();
    });
  }
  Reload();
}

void LocalizationManager::OnDestroyed() {
  // A later manager going away must not cut off the first one's lookup. When the first one goes,
  // no surviving manager takes its place; the next one created does.
  if (_first.Get() != this) return;
  _first.Reset();
  UiTexts::SetLookup(nullptr);
}

void LocalizationManager::RefreshScreenTexts() {
  if (_first.Get() != this) return;
  eng::Scene& scene = GetNode().GetScene();
  std::vector<UiTextKey*> keyed;
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    keyed.clear();
    scene.Root(i)->GetComponentsInChildren(keyed, true);
    for (UiTextKey* label : keyed) label->Create();
  }
}

// Tries the exact language, then the first English entry, then the first entry of the list. With
// "ru" and "en" listed, "fr" gets "en"; with "ru" and "de" it gets "ru". The pointer refers into
// the given vector, so it holds only while that list is unchanged.
const LocalizationData* LocalizationManager::ChooseTable(const std::vector<LocalizationData>& tables,
                                                         const std::string& where) const {
  for (const LocalizationData& data : tables)
    if (data.language == _currentLanguage) return &data;
  const LocalizationData* english = nullptr;
  int englishCount = 0;
  for (const LocalizationData& data : tables) {
    if (data.language != EnglishCode) continue;
    if (!english) english = &data;
    ++englishCount;
  }
  if (englishCount > 1) eng::Log::Error("Localization: " + where + " lists more than one English table; using the first");
  if (english) return english;
  if (tables.empty()) {
    eng::Log::Error("Localization: " + where + " lists no tables; texts show their keys");
    return nullptr;
  }
  eng::Log::Error("Localization: " + where + " has no English table to fall back on; using the '" +
                  tables.front().language + "' table");
  return &tables.front();
}

// Fills text only on success. An empty file counts as read and gives an empty table.
bool LocalizationManager::ReadTable(const LocalizationData& data, std::string& text) const {
  std::filesystem::path relative(data.commonAsset);
  bool inside = !data.commonAsset.empty() && relative.is_relative();
  // Any ".." part refuses the path, even one that would end up inside again, such as
  // "Localization/../en.tsv".
  for (const auto& part : relative)
    if (part == "..") inside = false;
  if (!inside) {
    eng::Log::Error("Localization: the '" + data.language + "' table path '" + data.commonAsset +
                    "' is not a file inside the streaming assets");
    return false;
  }
  std::filesystem::path file = eng::Device::StreamingAssetsPath() / relative;
  // Binary mode keeps the bytes as they are; the parser handles either kind of line ending.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    eng::Log::Error("Localization: the '" + data.language + "' table '" + file.string() + "' cannot be read");
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

void LocalizationManager::Reload() {
  _currentLanguage = eng::Device::Language();
  if (!dataContainer)
    dataContainer = eng::Resources::Load<LocalizationDataContainer>(
        DefaultContainerPath, "Localization: the table list '" + std::string(DefaultContainerPath) + "' is missing");
  // A static list gives the reference below something lasting to bind to when there is no
  // container, and the entries are never copied, so chosen stays valid.
  static const std::vector<LocalizationData> none;
  const LocalizationDataContainer* container = dataContainer.Get();
  const std::vector<LocalizationData>& tables = container ? container->localizations : none;
  const std::string where =
      container && !container->ResourcePath().empty() ? "'" + container->ResourcePath() + "'" : "the table list";

  // Emptied before anything can fail, so a failed reload leaves no texts of the previous language
  // behind.
  _commonLocalization.clear();
  _tableLanguage.clear();
  const LocalizationData* chosen = ChooseTable(tables, where);
  std::string text;
  if (chosen && !ReadTable(*chosen, text)) {
    // An unreadable translation still leaves the English texts.
    const LocalizationData* english = nullptr;
    for (const LocalizationData& data : tables)
      if (data.language == EnglishCode && &data != chosen) {
        english = &data;
        break;
      }
    chosen = english && ReadTable(*english, text) ? english : nullptr;
  }
  if (chosen) {
    _commonLocalization = ParseLocalizationTable(text);
    _tableLanguage = chosen->language;
  }
  // Raised even when no table loaded, and only after the table is filled, so listeners that call
  // GetString at once see the new state.
  LocalizationUpdated.Raise();
  RefreshScreenTexts();
}

std::string LocalizationManager::GetString(std::string_view localizationKey, CaseType caseType) const {
  auto found = _commonLocalization.find(std::string(localizationKey));
  // The key is returned as written; caseType applies only to texts that were found.
  if (found == _commonLocalization.end()) return std::string(localizationKey);
  switch (caseType) {
    case CaseType::Original: return found->second;
    case CaseType::Upper: return ToUpperText(found->second);
    case CaseType::Lower: return ToLowerText(found->second);
  }
  // Reached only when caseType holds a value outside the three named ones.
  return std::string(localizationKey);
}

ENG_ASSET(LocalizationDataContainer);
ENG_COMPONENT(LocalizationManager);

}  // namespace game
