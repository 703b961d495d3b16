// A language table of any content, parsed as the localization manager parses it; each value
// (already unescaped once) goes through the unescaping again as any text would.
#include "game/services/LocalizationManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const game::LocalizationTable table = game::ParseLocalizationTable(fuzz::Text(data, size));
  for (const auto& [key, value] : table) (void)game::UnescapeLocalizedValue(value);
  return 0;
}
