/*
 * Starts a throwaway message bus, attaches a recording service to it and lets a test read back the
 * calls. The order of use is DaemonInstalled, then a PrivateBus whose Address is not empty, then a
 * FakeNotificationService on that address that is Ready. From there a worker thread handles the
 * messages while the test thread reads the results, through a mutex for the records and atomics
 * for the call counter and the stop flag. Declare the service after the bus, so that it
 * disconnects while the daemon still runs.
 */
#pragma once
// For tests of desktop notifications: a message bus of the test's own (dbus-daemon spawned
// with a configuration of its own: a socket in a scratch folder, no service activation,
// nothing of the user's session), and on it a notification service the test owns that
// records what it receives. libdbus is linked here directly; the code under test loads it
// itself.
#include <dbus/dbus.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testbus {

// dbus-daemon on the PATH.
inline bool DaemonInstalled() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  // With "/a:/b" the parts start at 0 and 3; the last one ends at the string's size, 5, which
  // moves start to 6 and ends the loop.
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = folders.substr(start, end - start) + "/dbus-daemon";
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

class PrivateBus {
 public:
  // Any failure returns early and leaves the address empty; the destructor still removes whatever
  // was created.
  PrivateBus() {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char folder[] = "/tmp/crowdlock-bus-XXXXXX";
    if (!::mkdtemp(folder)) return;
    _folder = folder;
    const std::string config = _folder + "/bus.conf";
    // The stream is a temporary, closed at the end of this statement, so the configuration is
    // complete on disk before the daemon starts.
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig><type>session</type>\n"
                             "<listen>unix:path=" << _folder << "/socket</listen><auth>EXTERNAL</auth>\n"
                             "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                             "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    // The pipe carries the daemon's standard output, where --print-address writes.
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);  // its fd-limit chatter
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string configArg = "--config-file=" + config;
    // --nofork keeps the daemon in the spawned process, so _pid is the process to stop and wait
    // for.
    char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>(configArg.c_str()),
                    const_cast<char*>("--nofork"), const_cast<char*>("--print-address"), nullptr};
    const int spawned = ::posix_spawnp(&_pid, "dbus-daemon", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
      // The pid is not to be relied on after a failed spawn, and the destructor would signal any
      // positive value.
      _pid = -1;
      ::close(out[0]);
      return;
    }
    // The daemon prints its address once it listens. The deadline only keeps a broken
    // machine from hanging the test.
    std::string line;
    pollfd ready{out[0], POLLIN, 0};
    // The address may come in pieces, so they are joined until a newline appears. The 10 s limit
    // applies to each wait. Since the parent closed its own write end, a daemon that exits early
    // gives end of file here instead of a full wait.
    while (line.find('\n') == std::string::npos && ::poll(&ready, 1, 10000) > 0) {
      char buffer[256];
      const ssize_t n = ::read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      line.append(buffer, static_cast<size_t>(n));
    }
    ::close(out[0]);
    // Only a complete line counts; half an address is treated as no start at all.
    if (line.find('\n') != std::string::npos) _address = line.substr(0, line.find('\n'));
  }
  // The daemon is stopped and reaped before its folder, which holds the socket, is deleted.
  ~PrivateBus() {
    if (_pid > 0) {
      ::kill(_pid, SIGTERM);
      ::waitpid(_pid, nullptr, 0);
    }
    // Taking an error code keeps remove_all from throwing file system errors out of a destructor.
    std::error_code ignored;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // Empty when the daemon did not start.
  const std::string& Address() const { return _address; }

 private:
  std::string _folder;
  std::string _address;
  pid_t _pid = -1;
};

// org.freedesktop.Notifications on the given bus, served from a thread of its own.
class FakeNotificationService {
 public:
  struct Received {
    std::string appName, icon, summary, body;
    uint32_t replacesId = 0;
    int32_t expireTimeout = 0;
  };
  struct Options {
    // Affects only the capability list; bodies are recorded as they arrive either way.
    bool markup = false;  // says "body-markup" among its capabilities
    bool answers = true;  // false: takes every call and never replies
  };

  FakeNotificationService(const std::string& address, Options options) : _options(options) {
    DBusError error;
    dbus_error_init(&error);
    _connection = dbus_connection_open_private(address.c_str(), &error);
    // The steps depend on each other: a connection must register with the bus before it may ask
    // for a name. Without queueing, a name that is already taken fails at once, and Ready stays
    // false.
    if (_connection && dbus_bus_register(_connection, &error) &&
        dbus_bus_request_name(_connection, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
      _ready = true;
    dbus_error_free(&error);
    // Started last, in the body, because _mutex and _received are declared after _thread and must
    // exist before Serve runs.
    if (_ready) _thread = std::thread([this] { Serve(); });
  }
  ~FakeNotificationService() {
    // Serve sees the flag after a wait of at most about 20 ms. The join comes before the close so
    // that the connection is not closed under the worker, and a private connection must be closed
    // before its last reference goes.
    _stop = true;
    if (_thread.joinable()) _thread.join();
    if (_connection) {
      dbus_connection_close(_connection);
      dbus_connection_unref(_connection);
    }
  }
  FakeNotificationService(const FakeNotificationService&) = delete;
  FakeNotificationService& operator=(const FakeNotificationService&) = delete;

  bool Ready() const { return _ready; }
  // Returns a copy, so the caller can look through it while more calls arrive.
  std::vector<Received> Notifications() const {
    std::lock_guard lock(_mutex);
    return _received;
  }
  // Counts every method call, including those left unanswered or refused with an error.
  int Calls() const { return _calls; }

 private:
  void Serve() {
    while (!_stop) {
      // Moves bytes for up to 20 ms without dispatching; the inner loop then empties the queue of
      // complete messages. Signals from the bus are dropped, and each popped message is ours to
      // release.
      dbus_connection_read_write(_connection, 20);
      while (DBusMessage* message = dbus_connection_pop_message(_connection)) {
        if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL) Handle(message);
        dbus_message_unref(message);
      }
    }
  }

  void Handle(DBusMessage* call) {
    ++_calls;
    // The call is already counted, so a test can tell that it arrived although the caller gets no
    // reply.
    if (!_options.answers) return;
    DBusMessage* reply = nullptr;
    if (dbus_message_is_method_call(call, "org.freedesktop.Notifications", "GetCapabilities")) {
      reply = dbus_message_new_method_return(call);
      DBusMessageIter args, list;
      dbus_message_iter_init_append(reply, &args);
      dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &list);
      std::vector<const char*> capabilities{"body"};
      if (_options.markup) capabilities.push_back("body-markup");
      // The append takes the address of the value, which for a string means a pointer to the char
      // pointer.
      for (const char* c : capabilities) dbus_message_iter_append_basic(&list, DBUS_TYPE_STRING, &c);
      dbus_message_iter_close_container(&args, &list);
    } else if (dbus_message_is_method_call(call, "org.freedesktop.Notifications", "Notify") &&
               dbus_message_has_signature(call, "susssasa{sv}i")) {
      // The signature check makes the unchecked reads below valid: string, uint32, three strings,
      // two containers to step over, then int32. The strings point into the message, so they are
      // copied into r before Serve releases it.
      Received r;
      DBusMessageIter it;
      dbus_message_iter_init(call, &it);
      const char* text = nullptr;
      dbus_message_iter_get_basic(&it, &text);
      r.appName = text;
      dbus_message_iter_next(&it);
      dbus_message_iter_get_basic(&it, &r.replacesId);
      for (std::string* field : {&r.icon, &r.summary, &r.body}) {
        dbus_message_iter_next(&it);
        dbus_message_iter_get_basic(&it, &text);
        *field = text;
      }
      dbus_message_iter_next(&it);  // actions
      dbus_message_iter_next(&it);  // hints
      dbus_message_iter_next(&it);
      dbus_message_iter_get_basic(&it, &r.expireTimeout);
      uint32_t id = 0;
      {
        std::lock_guard lock(_mutex);
        _received.push_back(r);
        // The first notification gets id 1, so 0 is not handed out. A replacing call also adds a
        // record and gets a new id.
        id = static_cast<uint32_t>(_received.size());
      }
      reply = dbus_message_new_method_return(call);
      dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    } else {
      reply = dbus_message_new_error(call, DBUS_ERROR_UNKNOWN_METHOD, "not served here");
    }
    // Sending takes its own reference, so ours is dropped below. The flush pushes the reply out
    // now instead of at the next read.
    dbus_connection_send(_connection, reply, nullptr);
    dbus_connection_flush(_connection);
    dbus_message_unref(reply);
  }

  Options _options;
  DBusConnection* _connection = nullptr;
  // A plain bool is enough: it is final before the thread starts.
  bool _ready = false;
  std::atomic<bool> _stop{false};
  std::atomic<int> _calls{0};
  std::thread _thread;
  mutable std::mutex _mutex;
  std::vector<Received> _received;
};

}  // namespace testbus
