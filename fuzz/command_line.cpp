// The game's command line: the input split into arguments at each newline.
#include <algorithm>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string_view text = fuzz::Text(data, size);
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    args.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (parsed.ok()) (void)app::CheckAgainstContent(parsed.options, 7);
  return 0;
}
