// The asset path table of any content, then looked up by the GUID its first line names.
#include "game/core/GuidMapper.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string_view text = fuzz::Text(data, size);
  game::GuidMapper::Reset();
  game::GuidMapper::ParseText(text, "fuzz guids");
  (void)game::GuidMapper::GuidToAssetPath(text.substr(0, game::GuidMapper::GuidLength));
  game::GuidMapper::Reset();
  return 0;
}
