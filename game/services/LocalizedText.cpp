/*
 * Keeps a label showing its key's text in the current language. The setters, the life-cycle
 * methods and the manager's update event all end in Refresh, which looks the text up again from
 * the stored key, case and values, so no earlier result has to be kept.
 */
#include "game/services/LocalizedText.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "engine/content/TypeRegistry.h"
#include "engine/math/FloatChars.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"

namespace game {

void LocalizedText::Describe(eng::Fields& f) {
  f("text", text);
  f("localizationKey", localizationKey);
  f("caseType", caseType);
  f("_values", _values);
}

void LocalizedText::OnCreated() { Refresh(); }

void LocalizedText::OnEnabled() {
  if (LocalizationManager* manager = LocalizationManager::Shared())
    _updated = manager->LocalizationUpdated.Add([this] { Refresh(); });
  Refresh();
}

// A disabled label no longer hears reloads; the Refresh in OnEnabled catches up on what it missed.
void LocalizedText::OnDisabled() { _updated.Reset(); }

void LocalizedText::AddValues(std::vector<std::string> values) {
  _values = std::move(values);
  Refresh();
}

void LocalizedText::SetLocalizationKey(std::string key) {
  localizationKey = std::move(key);
  Refresh();
}

void LocalizedText::SetCaseType(CaseType type) {
  caseType = type;
  Refresh();
}

namespace {

// Values are kept as text; those that read as numbers format as numbers ("{0:00}").
std::string FormatWithValues(std::string_view format, const std::vector<std::string>& values) {
  std::vector<eng::FormatArg> args;
  args.reserve(values.size());
  for (const std::string& value : values) {
    int64_t whole = 0;
    double real = 0.0;
    const char* end = value.data() + value.size();
    // The whole value must be consumed to count as an integer: "3" does, while "2.5" stops at the
    // point and goes on to ReadDouble. Text arguments are views into values, which must outlive
    // the formatting.
    if (auto [at, ec] = std::from_chars(value.data(), end, whole); ec == std::errc() && at == end && !value.empty())
      args.emplace_back(whole);
    else if (eng::ReadDouble(value, real))
      args.emplace_back(real);
    else
      args.emplace_back(std::string_view(value));
  }
  return eng::FormatText(format, args);
}

}  // namespace

void LocalizedText::Refresh() {
  eng::Text* label = text.Get();
  if (!label) label = GetNode().GetComponent<eng::Text>();
  if (!label) return;
  LocalizationManager* manager = LocalizationManager::Shared();
  std::string value = manager ? manager->GetString(localizationKey, caseType) : localizationKey;
  // Without values the formatter is skipped, so braces in the text show as written.
  if (!_values.empty()) value = FormatWithValues(value, _values);
  label->SetText(std::move(value));
}

ENG_COMPONENT(LocalizedText);

}  // namespace game
