/*
 * Gives the tests a private D-Bus session bus and a client that drives a player over it. Before
 * the first test a daemon is started and its address put into the environment, which is where each
 * Client finds the bus to connect to. Calls and property reads block until the reply, and failures
 * come back as false, a marker text or a failed expectation. Signals work differently: Listen
 * subscribes, and they are gathered as text when the bus is processed, which Heard does for a
 * given time. A test therefore listens first, then acts, then asks what was heard.
 */
#include "tests/unit/bus/bus_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace bus_test {
namespace {

class PrivateSessionBus : public testing::Environment {
 public:
  void SetUp() override {
    // The daemon prints its address into this pipe, which also tells the parent that it is up.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    daemon_ = fork();
    ASSERT_GE(daemon_, 0);
    if (daemon_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      close(out[0]);
      // With --nofork the daemon stays in this very process, so the pid from fork is the one to
      // end later. Address output goes to descriptor 1, by now the pipe.
      execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr);
      // Reached when exec fails. _exit skips the exit handlers and the buffered output that the
      // child copied from the test program.
      _exit(127);
    }
    // While the parent held its own write end, the read below would not see the end of the pipe if
    // the daemon failed to start, and would wait forever.
    close(out[1]);
    std::string address;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') address += c;
    close(out[0]);
    ASSERT_FALSE(address.empty()) << "dbus-daemon did not start";
    // Overwrites an address already set, so the tests stay off the desktop's own session bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  }
  void TearDown() override {
    // The pid is -1 if fork failed or was not reached, and kill with -1 would signal every process
    // the user may signal.
    if (daemon_ > 0) {
      kill(daemon_, SIGTERM);
      waitpid(daemon_, nullptr, 0);
    }
  }

 private:
  pid_t daemon_ = -1;
};

// Registered during static initialisation, so it is in place before the tests run. GoogleTest owns
// the object and deletes it.
[[maybe_unused]] testing::Environment* const theBus = testing::AddGlobalTestEnvironment(new PrivateSessionBus);

// Turns a signal into lines of text: a seek to 5000 becomes "Seeked 5000", a property change one
// line per changed name. Returning 0 lets sd-bus carry on with its other handlers.
int OnSignal(sd_bus_message* message, void* userdata, sd_bus_error*) {
  auto* heard = static_cast<std::string*>(userdata);
  if (sd_bus_message_is_signal(message, kPlayer, "Seeked")) {
    std::int64_t position = 0;
    if (sd_bus_message_read(message, "x", &position) >= 0) *heard += "Seeked " + std::to_string(position) + "\n";
    return 0;
  }
  // PropertiesChanged carries the interface, then a dictionary of changed properties, then the
  // invalidated names. The fields must be read in that order; the last is left unread.
  const char* interface = nullptr;
  if (sd_bus_message_read(message, "s", &interface) < 0) return 0;
  if (sd_bus_message_enter_container(message, 'a', "{sv}") < 0) return 0;
  while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
    const char* name = nullptr;
    sd_bus_message_read(message, "s", &name);
    *heard += std::string(name) + "\n";
    // The value is not reported but has to be stepped over: sd-bus refuses to leave a container
    // with unread contents.
    sd_bus_message_skip(message, "v");
    sd_bus_message_exit_container(message);
  }
  return 0;
}

}  // namespace

Client::Client(const char* name) : name_(std::string(kRoot) + "." + name) { EXPECT_GE(sd_bus_open_user(&bus_), 0); }

// Sends what is still queued, then closes. This happens before heard_ is destroyed, so OnSignal
// cannot write to a dead string.
Client::~Client() { sd_bus_flush_close_unref(bus_); }

bool Client::Call(const char* interface, const char* method) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  // The empty signature means no arguments. An error reply from the other side makes the result
  // negative, just as a failed connection does.
  const int r = sd_bus_call_method(bus_, name_.c_str(), kPath, interface, method, &error, nullptr, "");
  sd_bus_error_free(&error);
  return r >= 0;
}

bool Client::Seek(std::int64_t offset) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  const int r = sd_bus_call_method(bus_, name_.c_str(), kPath, kPlayer, "Seek", &error, nullptr, "x", offset);
  sd_bus_error_free(&error);
  return r >= 0;
}

bool Client::SetPosition(const std::string& track, std::int64_t position) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  // "ox" is an object path followed by a 64-bit integer. sd-bus rejects a track that is not a
  // well-formed path, which also returns false.
  const int r = sd_bus_call_method(bus_, name_.c_str(), kPath, kPlayer, "SetPosition", &error, nullptr, "ox",
                                   track.c_str(), position);
  sd_bus_error_free(&error);
  return r >= 0;
}

std::string Client::String(const char* interface, const char* property) {
  char* value = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  const int r = sd_bus_get_property_string(bus_, name_.c_str(), kPath, interface, property, &error, &value);
  sd_bus_error_free(&error);
  // A failed read gives "(failed)", which keeps it apart from a property that is the empty string.
  // The text is copied before the buffer, which the caller owns, is freed.
  std::string text = r >= 0 && value != nullptr ? value : "(failed)";
  std::free(value);
  return text;
}

bool Client::Bool(const char* interface, const char* property) {
  // sd-bus stores a D-Bus boolean as an int, so a C++ bool would be too small for what it writes.
  int value = -1;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  EXPECT_GE(sd_bus_get_property_trivial(bus_, name_.c_str(), kPath, interface, property, &error, 'b', &value), 0)
      << property;
  sd_bus_error_free(&error);
  return value == 1;
}

double Client::Volume() {
  double value = -1;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  EXPECT_GE(sd_bus_get_property_trivial(bus_, name_.c_str(), kPath, kPlayer, "Volume", &error, 'd', &value), 0);
  sd_bus_error_free(&error);
  return value;
}

bool Client::SetVolume(double volume) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  const int r = sd_bus_set_property(bus_, name_.c_str(), kPath, kPlayer, "Volume", &error, "d", volume);
  sd_bus_error_free(&error);
  return r >= 0;
}

std::int64_t Client::Position() {
  std::int64_t value = -1;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  EXPECT_GE(sd_bus_get_property_trivial(bus_, name_.c_str(), kPath, kPlayer, "Position", &error, 'x', &value), 0);
  sd_bus_error_free(&error);
  return value;
}

// Walks the dictionary and renders the value of one key as text. "(none)" means that the key is
// absent or the property could not be read.
std::string Client::Metadata(const char* key) {
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  std::string found = "(none)";
  if (sd_bus_get_property(bus_, name_.c_str(), kPath, kPlayer, "Metadata", &error, &reply, "a{sv}") >= 0 &&
      sd_bus_message_enter_container(reply, 'a', "{sv}") >= 0) {
    while (sd_bus_message_enter_container(reply, 'e', "sv") > 0) {
      const char* name = nullptr;
      sd_bus_message_read(reply, "s", &name);
      char type = 0;
      const char* contents = nullptr;
      // Learns the type inside the variant without consuming it, which decides the branch below.
      // Each branch must then take the whole variant, or the entry could not be left.
      sd_bus_message_peek_type(reply, &type, &contents);
      if (std::string(name) != key) {
        sd_bus_message_skip(reply, "v");
      } else if (std::string(contents) == "s" || std::string(contents) == "o") {
        const char* text = nullptr;
        sd_bus_message_read(reply, "v", contents, &text);
        // The string belongs to the reply, so it is copied before the reply is released.
        found = text;
      } else if (std::string(contents) == "x") {
        std::int64_t number = 0;
        sd_bus_message_read(reply, "v", "x", &number);
        found = std::to_string(number);
      } else if (std::string(contents) == "i") {
        std::int32_t number = 0;
        sd_bus_message_read(reply, "v", "i", &number);
        found = std::to_string(number);
      } else if (std::string(contents) == "as") {
        char** strings = nullptr;
        sd_bus_message_enter_container(reply, 'v', "as");
        sd_bus_message_read_strv(reply, &strings);
        sd_bus_message_exit_container(reply);
        // A list is joined with commas, so "A" and "B" give "A,B". An empty list gives an empty
        // text, not "(none)". The strings and the array holding them are separate allocations,
        // each freed here.
        found.clear();
        for (char** s = strings; s != nullptr && *s != nullptr; ++s) {
          found += (found.empty() ? "" : ",") + std::string(*s);
          std::free(*s);
        }
        std::free(strings);
      } else {
        sd_bus_message_skip(reply, "v");
        found = std::string("(type ") + contents + ")";
      }
      sd_bus_message_exit_container(reply);
    }
  }
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  return found;
}

// Both calls wait for the bus to confirm the match, so signals sent after this returns are not
// missed. Without a slot the matches last as long as the connection. They hold the address of
// heard_, so the client must stay where it is.
void Client::Listen() {
  ASSERT_GE(sd_bus_match_signal(bus_, nullptr, nullptr, kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                OnSignal, &heard_),
            0);
  ASSERT_GE(sd_bus_match_signal(bus_, nullptr, nullptr, kPath, kPlayer, "Seeked", OnSignal, &heard_), 0);
}

// Takes the full time even if something is heard at once, which lets a test also show that nothing
// more arrives.
std::string Client::Heard(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    while (sd_bus_process(bus_, nullptr) > 0) {
    }
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - std::chrono::steady_clock::now());
    // Time may have run out during processing; a negative rest cast to unsigned would become an
    // enormous wait.
    if (left.count() > 0) sd_bus_wait(bus_, static_cast<std::uint64_t>(left.count()));
  }
  // Picks up what arrived during the last wait.
  while (sd_bus_process(bus_, nullptr) > 0) {
  }
  std::string heard;
  // Leaves heard_ empty, so the next call reports just what came after this one.
  heard.swap(heard_);
  return heard;
}

}  // namespace bus_test
