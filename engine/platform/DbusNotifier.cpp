// The desktop notifier over the freedesktop notification interface
// (org.freedesktop.Notifications on the session bus). libdbus is loaded at run time, only once
// something is to be shown, and only the worker thread ever touches it: its own private
// connection, with a bounded wait on every call, so neither the frame nor the program's exit
// waits long on a stuck bus. Every text is checked for UTF-8 first, since libdbus aborts the
// process on a malformed string.
#ifndef __EMSCRIPTEN__

#include <dbus/dbus.h>
#include <dlfcn.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"

namespace eng {
namespace {

constexpr const char* ServiceName = "org.freedesktop.Notifications";
constexpr const char* ServicePath = "/org/freedesktop/Notifications";
constexpr const char* BusName = "org.freedesktop.DBus";
// Counts queued jobs only. The one being delivered has already left the queue, so up to 17 can be
// outstanding.
constexpr size_t MaxWaiting = 16;

// The libdbus calls we make, looked up by name in the library loaded at run time.
struct DbusLibrary {
// Each name in DBUS_CALLS is expanded twice: here into a null function pointer with the type the
// header declares, and in Load into its dlsym lookup. A further libdbus call needs only its name
// in the list. decltype does not evaluate the function, so nothing has to link against libdbus.
#define DBUS_CALL(name) decltype(&::name) name = nullptr;
#define DBUS_CALLS(X)                                                                                      \
  X(dbus_threads_init_default) X(dbus_error_init) X(dbus_error_free) X(dbus_error_is_set)                 \
  X(dbus_connection_open_private) X(dbus_connection_close) X(dbus_connection_unref)                       \
  X(dbus_connection_set_exit_on_disconnect) X(dbus_connection_get_is_connected)                           \
  X(dbus_connection_send_with_reply_and_block) X(dbus_bus_set_unique_name) X(dbus_message_new_method_call) \
  X(dbus_message_unref) X(dbus_message_iter_init_append) X(dbus_message_iter_append_basic)                \
  X(dbus_message_iter_open_container) X(dbus_message_iter_close_container) X(dbus_message_iter_init)      \
  X(dbus_message_iter_get_arg_type) X(dbus_message_iter_get_basic) X(dbus_message_iter_next)              \
  X(dbus_message_iter_recurse) X(dbus_validate_utf8)
  DBUS_CALLS(DBUS_CALL)
#undef DBUS_CALL
  std::string problem;  // why it cannot be used; empty when it can

  // Loaded once per process and never unloaded.
  static const DbusLibrary& Get() {
    // A failed load is remembered too: the library is not tried again in this process.
    static const DbusLibrary library = Load();
    return library;
  }

 private:
  static DbusLibrary Load() {
    DbusLibrary lib;
    void* handle = ::dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = ::dlerror();
      lib.problem = why ? why : "libdbus-1.so.3 cannot be loaded";
      return lib;
    }
// Only the first missing name is kept. Any pointer may be null while `problem` is set, which is
// why the thread setup below runs only without one and Deliver checks it before using the library.
#define DBUS_FIND(name)                                                           \
  lib.name = reinterpret_cast<decltype(lib.name)>(::dlsym(handle, #name));        \
  if (!lib.name && lib.problem.empty()) lib.problem = "libdbus-1 lacks " #name;
    DBUS_CALLS(DBUS_FIND)
#undef DBUS_FIND
    if (lib.problem.empty()) lib.dbus_threads_init_default();
    return lib;
  }
#undef DBUS_CALLS
};

// The text with every malformed UTF-8 sequence replaced by U+FFFD, and NUL bytes dropped
// (the message takes C strings).
std::string CleanUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  // The bounds check makes a sequence cut off at the end of the text count as malformed instead of
  // reading past it.
  auto cont = [&](size_t at) { return at < n && (s[at] & 0xC0) == 0x80; };
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    size_t length = 0;
    if (c == 0) {
      ++i;
      continue;
    }
    // Two-byte leads start at C2 because C0 and C1 could only begin overlong forms. A stray
    // continuation byte (80..BF) matches no branch and leaves the length at 0.
    if (c < 0x80) length = 1;
    else if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) length = 2;
    else if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) {
      // The second byte decides: E0 9F BF would spell U+07FF, which fits in two bytes, and ED A0
      // 80 would be the surrogate U+D800.
      const unsigned char d = s[i + 1];
      // No overlong forms, no surrogates.
      if ((c != 0xE0 || d >= 0xA0) && (c != 0xED || d < 0xA0)) length = 3;
    } else if (c >= 0xF0 && c <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      // F0 8F BF BF would be U+FFFF, which fits in three bytes, and F4 90 80 80 would be U+110000.
      const unsigned char d = s[i + 1];
      // No overlong forms, nothing above U+10FFFF.
      if ((c != 0xF0 || d >= 0x90) && (c != 0xF4 || d < 0x90)) length = 4;
    }
    // Only one byte is skipped, so a valid character right after a bad byte survives. A text
    // ending in E2 82 gets two replacement marks, one for each byte.
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

// For services that read the body as markup.
std::string EscapeMarkup(std::string_view text) {
  std::string out;
  for (char c : text) {
    // One pass over the input, so the '&' of an inserted entity is not escaped again: "a<b & c"
    // becomes "a&lt;b &amp; c".
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// Show queues a job and returns; the worker takes jobs in order through Deliver, which connects,
// asks the service once per connection whether it reads markup, and sends the notification.
// Results go back through MainThread::Post. The mutex covers the queue, the stop flag and the
// start of the worker; the connection state needs no lock because only the worker uses it.
class DbusNotifier final : public DesktopNotifier {
 public:
  explicit DbusNotifier(DesktopNotifierDef def) : _def(std::move(def)) {}

  ~DbusNotifier() override {
    {
      // Set under the lock so that the worker cannot test the flag, miss the wake-up and then
      // sleep through the join. A delivery under way is finished first, which can mean waiting for
      // three replies (Hello, GetCapabilities, Notify), each bounded by the reply timeout.
      std::lock_guard lock(_mutex);
      _stop = true;
      _waiting.clear();  // not shown, no answer: the program is closing
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
  }

  void Show(const DesktopNotification& notification, Callback done) override {
    {
      std::lock_guard lock(_mutex);
      if (_waiting.size() < MaxWaiting) {
        _waiting.push_back({notification, std::move(done)});
        // The thread starts with the first job, so a notifier that shows nothing never has one.
        // Holding the lock keeps two callers from both starting it.
        if (!_worker.joinable()) _worker = std::thread([this] { Run(); });
        _wake.notify_one();
        return;
      }
    }
    if (done) MainThread::Post([done] { done(DesktopNotifyResult::Dropped); });
  }

 private:
  struct Job {
    DesktopNotification notification;
    Callback done;
  };

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(_mutex);
        // The predicate also covers a job queued before this wait began, whose notify found nobody
        // waiting.
        _wake.wait(lock, [this] { return _stop || !_waiting.empty(); });
        if (_stop) break;
        job = std::move(_waiting.front());
        _waiting.pop_front();
      }
      // Runs with the lock released, so Show does not block while the bus is slow.
      const DesktopNotifyResult result = Deliver(job.notification);
      if (job.done) MainThread::Post([done = std::move(job.done), result] { done(result); });
    }
    // Closed here, on the thread that opened it. Harmless when nothing was ever connected, since
    // Disconnect returns before touching `_lib`.
    Disconnect();
  }

  // Once per notifier: the first reason nothing can be shown.
  void SayOnce(const std::string& why) {
    if (_said) return;
    _said = true;
    Log::Info("Desktop notifications: " + why + "; none are shown");
  }

  DesktopNotifyResult Deliver(const DesktopNotification& notification) {
    const DbusLibrary& lib = DbusLibrary::Get();
    if (!lib.problem.empty()) {
      SayOnce(lib.problem);
      return DesktopNotifyResult::NotAvailable;
    }
    // Every method below calls through `_lib`, so it is set before the first of them runs.
    _lib = &lib;
    if (!Connect()) return DesktopNotifyResult::NoBus;
    // A failed question leaves the flag false, so the next notification asks again.
    if (!_knowsMarkup) {
      std::string error;
      if (!AskCapabilities(error)) return Failed(error);
    }
    std::string error;
    if (!Notify(notification, error)) return Failed(error);
    return DesktopNotifyResult::Shown;
  }

  DesktopNotifyResult Failed(const std::string& error) {
    // Tells a lost bus from a missing service. A lost connection is dropped so that the next job
    // opens a new one; a live one is kept, and the next job simply tries the service again.
    if (_connection && !_lib->dbus_connection_get_is_connected(_connection)) {
      Disconnect();
      SayOnce("the session bus went away (" + error + ")");
      return DesktopNotifyResult::NoBus;
    }
    SayOnce("no notification service answers on the session bus (" + error + ")");
    return DesktopNotifyResult::NoService;
  }

  bool Connect() {
    if (_connection) {
      if (_lib->dbus_connection_get_is_connected(_connection)) return true;
      Disconnect();
    }
    // An address given in the definition wins over the session's own.
    const std::string address = _def.busAddress.empty() ? SessionBusAddress() : _def.busAddress;
    if (address.empty()) {
      SayOnce("no session bus");
      return false;
    }
    DBusError error;
    _lib->dbus_error_init(&error);
    _connection = _lib->dbus_connection_open_private(address.c_str(), &error);
    if (!_connection) {
      SayOnce("the session bus cannot be reached (" + Text(error, true) + ")");
      _lib->dbus_error_free(&error);
      return false;
    }
    // With this on, libdbus would end the whole process when the bus drops the connection; here
    // Failed and Connect deal with it.
    _lib->dbus_connection_set_exit_on_disconnect(_connection, false);
    // Registering by hand keeps the wait bounded (the library's own call waits 25 seconds).
    DBusMessage* hello = _lib->dbus_message_new_method_call(BusName, "/org/freedesktop/DBus", BusName, "Hello");
    // Hello has to be the first message on a bus connection. Its reply carries the unique name the
    // bus gave us.
    DBusMessage* reply = hello ? Call(hello, error) : nullptr;
    const char* name = nullptr;
    if (reply) {
      DBusMessageIter it;
      if (_lib->dbus_message_iter_init(reply, &it) && _lib->dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING)
        _lib->dbus_message_iter_get_basic(&it, &name);
    }
    // `name` points into the reply, so it must be used before the reply is released.
    const bool registered = name && _lib->dbus_bus_set_unique_name(_connection, name);
    if (reply) _lib->dbus_message_unref(reply);
    if (!registered) {
      // Text reads the error, so it comes before dbus_error_free. A reply that holds no name
      // leaves the error unset and reads "no answer".
      SayOnce("the session bus does not take us in (" + (hello ? Text(error) : std::string("out of memory")) + ")");
      _lib->dbus_error_free(&error);
      Disconnect();
      return false;
    }
    // A new connection may find another notification service, so the old markup answer no longer
    // counts.
    _knowsMarkup = false;
    return true;
  }

  void Disconnect() {
    if (!_connection) return;
    _lib->dbus_connection_close(_connection);  // a private connection is closed before it is let go
    _lib->dbus_connection_unref(_connection);
    // Null marks "not connected": it makes a second Disconnect do nothing and lets Connect open
    // afresh.
    _connection = nullptr;
  }

  // Sends and waits at most the reply timeout; takes the message. Null on failure (error set).
  DBusMessage* Call(DBusMessage* message, DBusError& error) {
    // The message is released whether or not a reply came, and a reply belongs to the caller. An
    // error reply from the other side also comes back as null, with `error` set.
    DBusMessage* reply = _lib->dbus_connection_send_with_reply_and_block(_connection, message, _def.replyTimeoutMs, &error);
    _lib->dbus_message_unref(message);
    return reply;
  }

  // The error's name, and its message where it says more than the name (a socket's path).
  std::string Text(const DBusError& error, bool withMessage = false) const {
    if (!_lib->dbus_error_is_set(&error)) return "no answer";
    std::string text = error.name ? error.name : "";
    if (withMessage && error.message && *error.message) text += std::string(": ") + error.message;
    return text;
  }

  bool AskCapabilities(std::string& problem) {
    DBusError error;
    _lib->dbus_error_init(&error);
    DBusMessage* ask = _lib->dbus_message_new_method_call(ServiceName, ServicePath, ServiceName, "GetCapabilities");
    DBusMessage* reply = ask ? Call(ask, error) : nullptr;
    if (!reply) {
      problem = ask ? Text(error) : "out of memory";
      _lib->dbus_error_free(&error);
      return false;
    }
    // Stays false when the reply is not an array: the service did answer, and the body is then
    // sent as plain text.
    _markup = false;
    DBusMessageIter it, list;
    if (_lib->dbus_message_iter_init(reply, &it) && _lib->dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_ARRAY) {
      _lib->dbus_message_iter_recurse(&it, &list);
      // Past the last element the type is no longer a string, which ends the loop, also for an
      // empty list.
      while (_lib->dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRING) {
        const char* capability = nullptr;
        _lib->dbus_message_iter_get_basic(&list, &capability);
        if (capability && std::string_view(capability) == "body-markup") _markup = true;
        _lib->dbus_message_iter_next(&list);
      }
    }
    _lib->dbus_message_unref(reply);
    _knowsMarkup = true;
    return true;
  }

  bool Notify(const DesktopNotification& notification, std::string& problem) {
    std::string appName = CleanUtf8(_def.appName);
    std::string title = CleanUtf8(notification.title);
    std::string body = CleanUtf8(notification.body);
    // Only the body is escaped, and only for services that announced markup; others would show the
    // entities literally.
    if (_markup) body = EscapeMarkup(body);
    // A last check by the library's own validator: a text it still refuses is sent empty instead
    // of aborting the process in the append.
    for (std::string* text : {&appName, &title, &body})
      if (!_lib->dbus_validate_utf8(text->c_str(), nullptr)) text->clear();

    DBusMessage* message = _lib->dbus_message_new_method_call(ServiceName, ServicePath, ServiceName, "Notify");
    if (!message) {
      problem = "out of memory";
      return false;
    }
    const char* app = appName.c_str();
    const char* icon = "";
    const char* summary = title.c_str();
    const char* text = body.c_str();
    // Zero replaces no earlier notification, so each one stands on its own.
    const dbus_uint32_t replaces = 0;
    const dbus_int32_t expire = _def.expireTimeoutMs;
    DBusMessageIter args, actions, hints;
    _lib->dbus_message_iter_init_append(message, &args);
    // The order and types are the Notify call's signature, with empty actions and hints. For
    // strings the append takes the address of the pointer, hence the local variables above. The
    // chain stops at the first append that runs out of memory, and the half-built message is
    // dropped unsent.
    bool built = _lib->dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
                 _lib->dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
                 _lib->dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                 _lib->dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
                 _lib->dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &text) &&
                 _lib->dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
                 _lib->dbus_message_iter_close_container(&args, &actions) &&
                 _lib->dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
                 _lib->dbus_message_iter_close_container(&args, &hints) &&
                 _lib->dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
    if (!built) {
      _lib->dbus_message_unref(message);
      problem = "out of memory";
      return false;
    }
    DBusError error;
    _lib->dbus_error_init(&error);
    // Call has taken the message, so the failure path below must not release it again.
    DBusMessage* reply = Call(message, error);
    if (!reply) {
      problem = Text(error);
      _lib->dbus_error_free(&error);
      return false;
    }
    _lib->dbus_message_unref(reply);
    return true;
  }

  // Never changes after construction, so the worker reads it without the lock.
  const DesktopNotifierDef _def;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<Job> _waiting;
  bool _stop = false;
  std::thread _worker;
  // The worker's alone.
  const DbusLibrary* _lib = nullptr;
  DBusConnection* _connection = nullptr;
  // `_markup` means something only while `_knowsMarkup` is true, and both describe the current
  // connection; `_said` lasts as long as the notifier.
  bool _knowsMarkup = false, _markup = false, _said = false;
};

}  // namespace

// Only copies the definition: the library and the bus are first touched when something is shown.
std::unique_ptr<DesktopNotifier> MakeDbusNotifier(const DesktopNotifierDef& def) {
  return std::make_unique<DbusNotifier>(def);
}

}  // namespace eng

#endif  // __EMSCRIPTEN__
