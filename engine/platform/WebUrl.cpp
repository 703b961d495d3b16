/*
 * Decides by plain text scanning whether an address may be used, and trims addresses for the log.
 * SchemeLength serves both jobs by telling where the host part starts.
 */
#include "engine/platform/WebUrl.h"

#include <cctype>

namespace eng {
namespace {

// `prefix` must be in lower case, since only `text` is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

size_t SchemeLength(std::string_view url) {
  if (StartsWithNoCase(url, "https://")) return 8;
  if (StartsWithNoCase(url, "http://")) return 7;
  return 0;
}

}  // namespace

bool IsWebUrl(std::string_view url) {
  const size_t start = SchemeLength(url);
  if (start == 0) return false;
  for (char c : url) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would be
    // refused as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  const size_t end = url.find_first_of("/?#", start);
  std::string_view authority = url.substr(start, end == std::string_view::npos ? url.npos : end - start);
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  // The host must be something other than a port ("http://:80") or an option-like word.
  return !authority.empty() && authority[0] != ':' && authority[0] != '-';
}

// Also copes with text that has no scheme: "u:p@host/a?k=1" is cut to "u:p@host/a", the part up to
// '@' is dropped, and "host/a" remains.
std::string UrlForLog(std::string_view url) {
  const size_t start = SchemeLength(url);
  std::string_view rest = url.substr(start);
  rest = rest.substr(0, rest.find_first_of("?#"));
  const size_t pathStart = rest.find('/');
  const std::string_view authority = rest.substr(0, pathStart);
  std::string result(url.substr(0, start));
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
    result += authority.substr(at + 1);
  } else {
    result += authority;
  }
  if (pathStart != std::string_view::npos) result += rest.substr(pathStart);
  return result;
}

}  // namespace eng
