#pragma once
// UrlOpener: hands a web address to the system's browser (the rate prompt's store page, the
// privacy policy). Only http and https addresses are opened; anything else (file:, javascript:,
// custom schemes) is refused and logged, since the address may come from content or from a
// server. Headless runs log the address instead of opening it.
#include <string_view>

namespace eng {

class UrlOpener {
 public:
  // True when the address was handed to the system (or, headless, would have been).
  static bool Open(std::string_view url);
};

}  // namespace eng
