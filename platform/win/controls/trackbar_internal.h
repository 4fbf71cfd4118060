// What the trackbar's parts share: its state, its layout and its class registration. Private to the window system.
#pragma once

#include "platform/win/types.h"

namespace platform::win {

struct TrackbarState {
  enum class Mode { kIdle, kDragging, kPaging };
  int min = 0;
  int max = 100;
  int pos = 0;
  int lineSize = 1;
  int pageSize = 20;
  int fixedThickness = 0;  // from TBM_SETTHUMBLENGTH; 0 keeps the default
  Mode mode = Mode::kIdle;
  int grabOffset = 0;  // along the channel: the cursor minus the thumb's centre at the press
  bool pageForward = false;
  int cursorAlong = 0;  // the cursor along the channel, last seen while paging
  bool focused = false;
};

struct TrackbarLayout {
  bool vertical = false;
  int thickness = 0;     // the thumb across the channel (the thumb length of TBM_GETTHUMBLENGTH)
  int along = 0;         // the thumb along the channel
  int channelStart = 0;  // where the thumb's centre sits at min and at max, along the channel
  int channelEnd = 0;
  RECT channel{};
  RECT thumb{};
};

TrackbarLayout LayOutTrackbar(HWND trackbar, const TrackbarState& state);
// The position whose thumb centre is nearest to `centre` (along the channel), within the range.
int TrackbarPositionAt(const TrackbarLayout& layout, const TrackbarState& state, int centre);
// The thumb's centre along the channel for the state's position.
int TrackbarThumbCentre(const TrackbarLayout& layout, const TrackbarState& state);

void PaintTrackbar(HWND trackbar, const TrackbarState& state, HDC dc);
// The parent's WM_CTLCOLORSTATIC brush, or the button face.
HBRUSH TrackbarBackground(HWND trackbar, HDC dc);

// Registers TRACKBAR_CLASS where it is missing.
void RegisterTrackbarClass();

}  // namespace platform::win
