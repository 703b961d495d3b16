#pragma once
// Checks shared by the URL opener and the web GET: only absolute http and https addresses
// with a host go out, and a URL is logged without the parts that may carry secrets.
#include <string>
#include <string_view>

namespace eng {

// True for "http://host..." or "https://host..." (scheme in any case), with a non-empty host
// and no spaces or control characters anywhere.
bool IsWebUrl(std::string_view url);

// The URL as it may appear in a log: user name, password, query and fragment removed.
std::string UrlForLog(std::string_view url);

}  // namespace eng
