#include "engine/platform/DesktopNotifier.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

#include "engine/platform/MainThread.h"

namespace eng {
namespace {

#ifdef __EMSCRIPTEN__
// The browser build: nothing is shown, quietly.
class NoDesktopNotifier final : public DesktopNotifier {
 public:
  void Show(const DesktopNotification&, Callback done) override {
    if (done) MainThread::Post([done] { done(DesktopNotifyResult::NotAvailable); });
  }
};
#else

// A value inside a D-Bus address: bytes outside the always-safe set are written %XX.
std::string EscapeAddressValue(std::string_view value) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : value) {
    const bool safe = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                      c == '-' || c == '_' || c == '/' || c == '.' || c == '*';
    if (safe) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += Hex[c >> 4];
      out += Hex[c & 15];
    }
  }
  return out;
}
#endif

}  // namespace

#ifndef __EMSCRIPTEN__
// The D-Bus back end (DbusNotifier.cpp).
std::unique_ptr<DesktopNotifier> MakeDbusNotifier(const DesktopNotifierDef& def);
#endif

const char* ToString(DesktopNotifyResult result) {
  switch (result) {
    case DesktopNotifyResult::Shown: return "shown";
    case DesktopNotifyResult::NoBus: return "no session bus";
    case DesktopNotifyResult::NoService: return "no notification service";
    case DesktopNotifyResult::NotAvailable: return "not available";
    case DesktopNotifyResult::Dropped: return "dropped";
  }
  return "?";
}

std::unique_ptr<DesktopNotifier> DesktopNotifier::Create(const DesktopNotifierDef& def) {
#ifdef __EMSCRIPTEN__
  (void)def;
  return std::make_unique<NoDesktopNotifier>();
#else
  return MakeDbusNotifier(def);
#endif
}

std::string DesktopNotifier::SessionBusAddress() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
  // The per-user bus of systemd sessions; libdbus would otherwise try to start a bus of its
  // own ("autolaunch"), which a game must never do.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return {};
  const std::string socket = std::string(runtime) + "/bus";
  struct stat info {};
  if (::stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return {};
  return "unix:path=" + EscapeAddressValue(socket);
#endif
}

}  // namespace eng
