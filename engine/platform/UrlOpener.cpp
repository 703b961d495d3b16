/*
 * Passes a web address to the system through SDL, after IsWebUrl has accepted it and unless the
 * run is headless.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/WebUrl.h"

namespace eng {

bool UrlOpener::Open(std::string_view url) {
  if (!IsWebUrl(url)) {
    Log::Error("UrlOpener: refused '" + UrlForLog(url) + "': only http and https addresses are opened");
    return false;
  }
  if (Device::IsHeadless()) {
    Log::Info("UrlOpener: headless, not opening " + UrlForLog(url));
    return true;
  }
  // SDL needs a NUL-terminated string, which a string_view does not promise.
  const std::string text(url);
  if (SDL_OpenURL(text.c_str()) != 0) {
    Log::Error("UrlOpener: cannot open " + UrlForLog(url) + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace eng
