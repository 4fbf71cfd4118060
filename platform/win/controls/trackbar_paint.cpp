// The trackbar's own look: a sunken channel, a raised thumb, end ticks and the focus rectangle.
#include <initializer_list>

#include "platform/win/commctrl.h"
#include "platform/win/controls/trackbar_internal.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"

namespace platform::win {

namespace {

// Ticks lie outside the thumb: with its bottom edge at 24, a tick after it covers rows 26 to 28.
constexpr int kTickGap = 2;
constexpr int kTickLength = 3;

// One tick at `centre` along the channel, on the side after (below, right of) or before the thumb.
void DrawTick(HDC dc, const TrackbarLayout& layout, int centre, bool after) {
  // Ticks are placed from the thumb's edges across the channel, which do not depend on the
  // position, so they stay put while the thumb moves.
  const RECT& t = layout.thumb;
  RECT tick{};
  if (layout.vertical) {
    int x = after ? t.right + kTickGap : t.left - kTickGap - kTickLength;
    tick = RECT{x, centre, x + kTickLength, centre + 1};
  } else {
    int y = after ? t.bottom + kTickGap : t.top - kTickGap - kTickLength;
    tick = RECT{centre, y, centre + 1, y + kTickLength};
  }
  FillRect(dc, &tick, GetSysColorBrush(COLOR_BTNTEXT));
}

void DrawTicks(HWND trackbar, HDC dc, const TrackbarLayout& layout) {
  DWORD style = static_cast<DWORD>(GetWindowLong(trackbar, GWL_STYLE));
  if (style & TBS_NOTICKS) return;
  bool before = (style & (TBS_BOTH | TBS_TOP)) != 0;
  // With neither TBS_BOTH nor TBS_TOP the ticks go below or to the right; TBS_TOP alone moves them
  // to the other side.
  bool after = (style & TBS_BOTH) != 0 || (style & TBS_TOP) == 0;
  // These are the thumb's centres at min and max, so a tick lines up with the middle of the thumb
  // at each end.
  for (int centre : {layout.channelStart, layout.channelEnd}) {
    if (before) DrawTick(dc, layout, centre, false);
    if (after) DrawTick(dc, layout, centre, true);
  }
}

}  // namespace

// The parent may also set colours on the dc while it answers. The brush stays the property of the
// parent or the system, so callers must not delete it.
HBRUSH TrackbarBackground(HWND trackbar, HDC dc) {
  HWND parent = GetParent(trackbar);
  HBRUSH brush = nullptr;
  if (parent != nullptr) {
    brush = reinterpret_cast<HBRUSH>(
        SendMessage(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(trackbar)));
  }
  return brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

// Drawn from back to front: the thumb comes after the channel because it covers part of it.
void PaintTrackbar(HWND trackbar, const TrackbarState& state, HDC dc) {
  TrackbarLayout layout = LayOutTrackbar(trackbar, state);
  RECT channel = layout.channel;
  FillRect(dc, &channel, GetSysColorBrush(COLOR_WINDOW));
  DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
  DrawTicks(trackbar, dc, layout);
  if ((GetWindowLong(trackbar, GWL_STYLE) & TBS_NOTHUMB) == 0) {
    RECT thumb = layout.thumb;
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
  }
  if (state.focused) {
    RECT client{};
    GetClientRect(trackbar, &client);
    // DrawFocusRect inverts pixels, so drawing it twice in one place removes it. It relies on the
    // background having been erased before this paint.
    DrawFocusRect(dc, &client);
  }
}

}  // namespace platform::win
