// A session bus for each test program (its own dbus-daemon, started before the tests and stopped
// after them), and a client of it that speaks to the player object as a desktop does.
#pragma once

#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <cstdint>
#include <string>

namespace bus_test {

constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kRoot = "org.mpris.MediaPlayer2";
constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";

class Client {
 public:
  explicit Client(const char* name);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Calls a method without arguments; false when the call fails.
  bool Call(const char* interface, const char* method);
  bool Seek(std::int64_t offset);
  bool SetPosition(const std::string& track, std::int64_t position);
  std::string String(const char* interface, const char* property);
  bool Bool(const char* interface, const char* property);
  std::int64_t Position();
  double Volume();
  // Sets the Volume property; false when the player refuses it.
  bool SetVolume(double volume);
  // The Metadata entry `key` as text: strings and object paths as they are, arrays of strings
  // joined by ',', numbers in decimal; "(none)" when absent.
  std::string Metadata(const char* key);

  // Signals from the player object: what PropertiesChanged named, one line per property, and Seeked.
  void Listen();
  // Reads what has come within `ms`; returns the names of the changed properties and Seeked values.
  std::string Heard(int ms);

 private:
  sd_bus* bus_ = nullptr;
  std::string name_;
  std::string heard_;
};

}  // namespace bus_test
