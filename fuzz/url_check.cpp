// The check every outgoing URL passes (web GET, URL opener) and the form URLs are logged in.
#include "engine/platform/WebUrl.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view url = fuzz::Text(data, size);
  const bool web = eng::IsWebUrl(url);
  const std::string logged = eng::UrlForLog(url);
  // What the log shows of a web address must still be one.
  if (web && !eng::IsWebUrl(logged)) __builtin_trap();
  return 0;
}
