#pragma once
// DesktopNotifier: shows a short notification (a title and a body) through the desktop's
// notification service while the program runs. The one back end speaks the freedesktop
// notification interface on the user's session bus, through libdbus loaded at run time,
// so the program starts on a machine without it; the browser build has no back end. Where
// there is no bus, no library or no service, nothing is shown and one information line says
// so, once per notifier.
//
// Show() never blocks the frame: the bus is spoken to on a worker thread, and the result
// comes back on the main thread (MainThread::Pump). Texts travel as typed message arguments,
// never through a shell or a command line. D-Bus types stay inside the .cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct DesktopNotification {
  std::string title;  // one line, as the player reads it
  std::string body;   // plain text; may be empty
};

struct DesktopNotifierDef {
  std::string appName;        // shown by the desktop beside each notification, e.g. "Crowdlock"
  std::string busAddress;     // D-Bus address; empty: the user's session bus
  int replyTimeoutMs = 2000;  // how long the worker waits for the service; usually 2000
  int expireTimeoutMs = -1;   // how long the desktop shows it; -1: the desktop's own choice
};

enum class DesktopNotifyResult {
  Shown,          // the service took it
  NoBus,          // no session bus, or it cannot be reached
  NoService,      // the bus has no notification service, or it did not answer in time
  NotAvailable,   // no D-Bus library on this machine, or a build without the back end
  Dropped,        // too many waiting for a stuck service
};
const char* ToString(DesktopNotifyResult result);

class DesktopNotifier {
 public:
  using Callback = std::function<void(DesktopNotifyResult)>;

  virtual ~DesktopNotifier() = default;
  // Hands the notification over; `done`, when given, runs once on the main thread.
  virtual void Show(const DesktopNotification& notification, Callback done = {}) = 0;

  // The freedesktop back end, or one that shows nothing where the build has none.
  static std::unique_ptr<DesktopNotifier> Create(const DesktopNotifierDef& def);
  // The session bus address as libdbus would find it, without ever starting a bus:
  // DBUS_SESSION_BUS_ADDRESS, else the per-user socket $XDG_RUNTIME_DIR/bus; empty when neither.
  static std::string SessionBusAddress();
};

}  // namespace eng
