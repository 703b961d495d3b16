// A server's answer to the country look-up, read into its record.
#include "game/core/LocationManager.h"
#include "game/core/RemoteManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  game::GeoDataInfo info;
  (void)game::RemoteUtils::ParseRecord(std::string(fuzz::Text(data, size)), "https://example.test/geo",
                                       [&info](eng::Fields& f) { info.Describe(f); });
  (void)info.ToString();
  return 0;
}
