/*
 * Picks a whole-number device scale from three text settings, taking the first one that is usable.
 * Two strict parsers turn null, empty or partly numeric text into no value, so a bad setting falls
 * through to the next.
 */
#include "platform/win/backend/scale_choice.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/win/backend/backend.h"

namespace platform::win {
namespace {

std::optional<long> WholeNumber(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  // Text left over after the digits fails the parse, so "1.5" counts as unset.
  if (errno != 0 || *end != '\0') return std::nullopt;
  return value;
}

std::optional<double> Number(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

int ChooseDeviceScale(const char* quaselScale, const char* gdkScale, const char* xftDpi) {
  if (auto forced = WholeNumber(quaselScale); forced && *forced >= 1 && *forced <= kMaxDeviceScale) {
    return static_cast<int>(*forced);
  }
  if (auto gdk = WholeNumber(gdkScale); gdk && *gdk >= 1)
    return static_cast<int>(std::min<long>(*gdk, kMaxDeviceScale));
  if (auto dpi = Number(xftDpi); dpi && *dpi > 0) {
    // 144 gives 1.5 and rounds to 2; 40 rounds to 0 and is raised to 1.
    return static_cast<int>(std::clamp(std::lround(*dpi / 96.0), 1L, static_cast<long>(kMaxDeviceScale)));
  }
  return 1;
}

}  // namespace platform::win
