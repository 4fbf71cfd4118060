// Where the trackbar puts its channel and thumb.
//
// Along is the channel's direction (x for TBS_HORZ, y for TBS_VERT), across the other one.
//   thickness T = the TBM_SETTHUMBLENGTH value with TBS_FIXEDLENGTH, else the client's extent
//                 across less 8, kept within 4..20
//   along     A = max(1, T / 2)                       (18 gives 9: a 9 x 18 horizontal thumb)
//   h         = A / 2, the part of the thumb before its centre
//   start     = 2 + h,  end = extent along - 2 - (A - h): the thumb's centre at min and at max,
//               so the thumb stays 2 pixels inside each end
//   centre    = start + round((pos - min) * (end - start) / (max - min))   (start when max == min)
//   thumb     = [centre - h, centre - h + A) along,  [top, top + T) across,
//               top = max(0, (extent across - T) / 2)
//   channel   = [start, end) along, 4 pixels across, centred on the thumb
// Rounding halves away from zero; a cursor maps back to the position of the nearest centre.
#include <algorithm>
#include <cstdint>

#include "platform/win/commctrl.h"
#include "platform/win/controls/trackbar_internal.h"
#include "platform/win/user.h"

namespace platform::win {

namespace {

constexpr int kEndMargin = 2;
constexpr int kChannelThickness = 4;

std::int64_t DivideRounded(std::int64_t numerator, std::int64_t denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  std::int64_t half = denominator / 2;
  return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

RECT Oriented(bool vertical, int alongStart, int alongEnd, int acrossStart, int acrossEnd) {
  return vertical ? RECT{acrossStart, alongStart, acrossEnd, alongEnd}
                  : RECT{alongStart, acrossStart, alongEnd, acrossEnd};
}

}  // namespace

TrackbarLayout LayOutTrackbar(HWND trackbar, const TrackbarState& state) {
  TrackbarLayout layout;
  RECT client{};
  GetClientRect(trackbar, &client);
  DWORD style = static_cast<DWORD>(GetWindowLong(trackbar, GWL_STYLE));
  layout.vertical = (style & TBS_VERT) != 0;
  int alongExtent = layout.vertical ? client.bottom : client.right;
  int acrossExtent = layout.vertical ? client.right : client.bottom;
  layout.thickness = (style & TBS_FIXEDLENGTH) != 0 && state.fixedThickness > 0 ? state.fixedThickness
                                                                                : std::clamp(acrossExtent - 8, 4, 20);
  layout.along = std::max(1, layout.thickness / 2);
  int before = layout.along / 2;
  layout.channelStart = kEndMargin + before;
  layout.channelEnd = std::max(layout.channelStart, alongExtent - kEndMargin - (layout.along - before));
  int centre = TrackbarThumbCentre(layout, state);
  int top = std::max(0, (acrossExtent - layout.thickness) / 2);
  layout.thumb =
      Oriented(layout.vertical, centre - before, centre - before + layout.along, top, top + layout.thickness);
  int channelTop = top + layout.thickness / 2 - kChannelThickness / 2;
  layout.channel =
      Oriented(layout.vertical, layout.channelStart, layout.channelEnd, channelTop, channelTop + kChannelThickness);
  return layout;
}

int TrackbarThumbCentre(const TrackbarLayout& layout, const TrackbarState& state) {
  std::int64_t range = static_cast<std::int64_t>(state.max) - state.min;
  if (range <= 0) return layout.channelStart;
  std::int64_t span = layout.channelEnd - layout.channelStart;
  return layout.channelStart +
         static_cast<int>(DivideRounded((static_cast<std::int64_t>(state.pos) - state.min) * span, range));
}

int TrackbarPositionAt(const TrackbarLayout& layout, const TrackbarState& state, int centre) {
  std::int64_t span = layout.channelEnd - layout.channelStart;
  std::int64_t range = static_cast<std::int64_t>(state.max) - state.min;
  if (span <= 0 || range <= 0) return state.min;
  std::int64_t offset = std::clamp<std::int64_t>(centre - layout.channelStart, 0, span);
  return static_cast<int>(state.min + DivideRounded(offset * range, span));
}

}  // namespace platform::win
