// The trackbar class: range and position, thumb dragging and paging with the mouse, the keyboard,
// and the scroll notifications to the parent (lParam: the trackbar).
#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "platform/win/commctrl.h"
#include "platform/win/controls/trackbar_internal.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"

namespace platform::win {

namespace {

constexpr UINT_PTR kPageTimer = 1;
// The pause before the first repeat is longer than the later ones, so a short click pages just
// once.
constexpr UINT kPageFirstDelayMs = 400;
constexpr UINT kPageRepeatMs = 100;
constexpr int kMaxThumbLength = 4096;

// Allocated once and not freed, so it outlives static destruction. Adding another trackbar leaves
// pointers to the existing states valid; only erasing a trackbar's own entry ends them.
std::unordered_map<HWND, TrackbarState>& States() {
  static auto* states = new std::unordered_map<HWND, TrackbarState>;
  return *states;
}

// Looked up afresh after every call out: the parent may destroy the trackbar while notified.
TrackbarState* Find(HWND trackbar) {
  auto it = States().find(trackbar);
  return it != States().end() ? &it->second : nullptr;
}

// Clamps instead of cutting off high bits: where LPARAM has 64 bits, 3000000000 becomes 2147483647
// and not a negative number.
int IntOf(LPARAM value) { return static_cast<int>(std::clamp<LPARAM>(value, INT_MIN, INT_MAX)); }

// TRUE asks for the background to be erased too, which removes the old thumb and focus rectangle
// before the new ones are drawn.
void Redraw(HWND trackbar) { InvalidateRect(trackbar, nullptr, TRUE); }

// SendMessage returns only after the parent has handled the notification, and the parent may
// destroy the trackbar meanwhile. Callers must not use a state pointer from before this call.
void Notify(HWND trackbar, UINT code) {
  TrackbarState* state = Find(trackbar);
  HWND parent = GetParent(trackbar);
  if (state == nullptr || parent == nullptr) return;
  bool vertical = (GetWindowLong(trackbar, GWL_STYLE) & TBS_VERT) != 0;
  // Only the two thumb codes carry the position, and only its low 16 bits: 70000 arrives as 4464.
  // TBM_GETPOS gives the full value.
  WORD pos = code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? static_cast<WORD>(state->pos) : 0;
  SendMessage(parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), pos),
              reinterpret_cast<LPARAM>(trackbar));
}

// Wide, so that a step past either end of the widest range cannot overflow.
void SetPosition(HWND trackbar, TrackbarState& state, std::int64_t pos, bool redraw) {
  // Clamping comes before the comparison, so a step beyond an end already reached changes nothing
  // and draws nothing. The parent is not told here; callers that act for the user call Notify
  // themselves.
  pos = std::clamp<std::int64_t>(pos, state.min, state.max);
  if (pos == state.pos) return;
  state.pos = static_cast<int>(pos);
  if (redraw) Redraw(trackbar);
}

// Callers keep min <= max: TBM_SETRANGE orders its pair, and with TBM_SETRANGEMIN/MAX the end that
// is set wins and drags the other one along.
void SetRange(HWND trackbar, TrackbarState& state, int min, int max, bool redraw) {
  state.min = min;
  state.max = max;
  // The position is pulled into the new range without a notification. std::clamp needs min <= max,
  // which is why callers must keep that order.
  state.pos = std::clamp(state.pos, state.min, state.max);
  if (redraw) Redraw(trackbar);
}

// The macros give signed values, which matters while the mouse is captured: a cursor left of or
// above the trackbar has negative coordinates.
int Along(const TrackbarLayout& layout, LPARAM lParam) {
  return layout.vertical ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
}

// One page towards the cursor, unless the thumb has reached it.
void PageStep(HWND trackbar) {
  TrackbarState* state = Find(trackbar);
  if (state == nullptr) return;
  TrackbarLayout layout = LayOutTrackbar(trackbar, *state);
  // With the centre at 50 and a thumb 9 long, the thumb covers 46 to 54. Paging forward stops once
  // the cursor is below 55, paging backward once it is at 46 or more.
  int centre = TrackbarThumbCentre(layout, *state);
  int before = layout.along / 2;
  bool reached =
      state->pageForward ? state->cursorAlong < centre - before + layout.along : state->cursorAlong >= centre - before;
  if (reached) return;
  // Widened before the minus sign, because the negative of INT_MIN does not fit in an int.
  std::int64_t step = state->pageForward ? state->pageSize : -static_cast<std::int64_t>(state->pageSize);
  SetPosition(trackbar, *state, state->pos + step, true);
  // Comes last, because the parent may destroy the trackbar here and `state` would then dangle.
  Notify(trackbar, state->pageForward ? TB_PAGEDOWN : TB_PAGEUP);
}

void OnButtonDown(HWND trackbar, LPARAM lParam) {
  // Changing the focus sends messages to this and other windows before it returns, so the state is
  // looked up only afterwards.
  if (GetFocus() != trackbar) SetFocus(trackbar);
  TrackbarState* state = Find(trackbar);
  if (state == nullptr || state->mode != TrackbarState::Mode::kIdle) return;
  TrackbarLayout layout = LayOutTrackbar(trackbar, *state);
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  int along = Along(layout, lParam);
  SetCapture(trackbar);
  // SetCapture tells the window that loses the capture, and its handler may destroy this trackbar,
  // so both the window and the state are checked again.
  if (!IsWindow(trackbar) || (state = Find(trackbar)) == nullptr) return;
  if (PtInRect(&layout.thumb, point)) {
    state->mode = TrackbarState::Mode::kDragging;
    // Remembering where the thumb was gripped keeps it from jumping: a press at 52 with the centre
    // at 50 stores 2, and moving to 60 then asks for the centre 58.
    state->grabOffset = along - TrackbarThumbCentre(layout, *state);
    Redraw(trackbar);
    return;
  }
  state->mode = TrackbarState::Mode::kPaging;
  // The direction is fixed for the whole press. If the cursor crosses to the other side of the
  // thumb, PageStep stops paging and does not turn back.
  state->pageForward = along >= TrackbarThumbCentre(layout, *state);
  state->cursorAlong = along;
  // Started before the first step because PageStep may notify the parent, after which the trackbar
  // may no longer exist.
  SetTimer(trackbar, kPageTimer, kPageFirstDelayMs, nullptr);
  PageStep(trackbar);
}

void OnMouseMove(HWND trackbar, LPARAM lParam) {
  TrackbarState* state = Find(trackbar);
  if (state == nullptr) return;
  TrackbarLayout layout = LayOutTrackbar(trackbar, *state);
  int along = Along(layout, lParam);
  if (state->mode == TrackbarState::Mode::kPaging) {
    // Only recorded here; the timer does the paging, so moving the mouse does not speed it up.
    state->cursorAlong = along;
    return;
  }
  if (state->mode != TrackbarState::Mode::kDragging) return;
  int pos = TrackbarPositionAt(layout, *state, along - state->grabOffset);
  // Several pixels can map to one position. Movement among them neither redraws nor notifies.
  if (pos == state->pos) return;
  SetPosition(trackbar, *state, pos, true);
  Notify(trackbar, TB_THUMBTRACK);
}

// Ends a drag or a paging run; `releaseCapture` is false when the capture is already gone.
void EndTracking(HWND trackbar, bool releaseCapture) {
  TrackbarState* state = Find(trackbar);
  if (state == nullptr || state->mode == TrackbarState::Mode::kIdle) return;
  bool dragging = state->mode == TrackbarState::Mode::kDragging;
  // Must be idle before ReleaseCapture, which sends WM_CAPTURECHANGED straight back into this
  // function. The nested call then returns at once and the notifications go out a single time.
  state->mode = TrackbarState::Mode::kIdle;
  KillTimer(trackbar, kPageTimer);
  if (releaseCapture && GetCapture() == trackbar) ReleaseCapture();
  Redraw(trackbar);
  // The final position is reported before the end of tracking. If the parent destroys the trackbar
  // during the first call, the second finds no state and sends nothing.
  if (dragging) Notify(trackbar, TB_THUMBPOSITION);
  Notify(trackbar, TB_ENDTRACK);
}

void OnTimer(HWND trackbar, UINT_PTR id) {
  TrackbarState* state = Find(trackbar);
  if (id != kPageTimer || state == nullptr) return;
  // A timer message can still arrive after the button was released; it must not page again.
  if (state->mode != TrackbarState::Mode::kPaging) {
    KillTimer(trackbar, kPageTimer);
    return;
  }
  // Setting a timer with the same id replaces the old one, so the interval drops from 400 to 100
  // ms: steps come at about 0, 400, 500 and 600 ms.
  SetTimer(trackbar, kPageTimer, kPageRepeatMs, nullptr);
  PageStep(trackbar);
}

// The key's step and notification; false for keys the trackbar does not move with.
bool KeyStep(const TrackbarState& state, WPARAM key, std::int64_t* pos, UINT* code) {
  // Left and up both lower the position, whatever the trackbar's orientation. The result may lie
  // outside the range, since SetPosition clamps it, and 64 bits keep a step from INT_MAX from
  // overflowing.
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      *pos = static_cast<std::int64_t>(state.pos) - state.lineSize;
      *code = TB_LINEUP;
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      *pos = static_cast<std::int64_t>(state.pos) + state.lineSize;
      *code = TB_LINEDOWN;
      return true;
    case VK_PRIOR:
      *pos = static_cast<std::int64_t>(state.pos) - state.pageSize;
      *code = TB_PAGEUP;
      return true;
    case VK_NEXT:
      *pos = static_cast<std::int64_t>(state.pos) + state.pageSize;
      *code = TB_PAGEDOWN;
      return true;
    case VK_HOME:
      *pos = state.min;
      *code = TB_TOP;
      return true;
    case VK_END:
      *pos = state.max;
      *code = TB_BOTTOM;
      return true;
    default:
      return false;
  }
}

void OnKey(HWND trackbar, WPARAM key, bool down) {
  TrackbarState* state = Find(trackbar);
  std::int64_t pos = 0;
  UINT code = 0;
  if (state == nullptr || !KeyStep(*state, key, &pos, &code)) return;
  // On release the computed step is dropped; KeyStep served only to filter out keys that do not
  // move the thumb. Holding a key down thus gives repeated steps and one TB_ENDTRACK at the end.
  if (!down) {
    Notify(trackbar, TB_ENDTRACK);
    return;
  }
  SetPosition(trackbar, *state, pos, true);
  Notify(trackbar, code);
}

void OnPaint(HWND trackbar) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(trackbar, &paint);
  if (dc == nullptr) return;
  // Looked up after BeginPaint, which can send WM_ERASEBKGND and through it a message to the
  // parent. EndPaint is still reached when the state is gone.
  if (TrackbarState* state = Find(trackbar)) PaintTrackbar(trackbar, *state, dc);
  EndPaint(trackbar, &paint);
}

LRESULT GetRect(HWND trackbar, const TrackbarState& state, LPARAM lParam, bool thumb) {
  auto* rect = reinterpret_cast<RECT*>(lParam);
  if (rect == nullptr) return 0;
  TrackbarLayout layout = LayOutTrackbar(trackbar, state);
  *rect = thumb ? layout.thumb : layout.channel;
  return 0;
}

LRESULT HandleTrackbarMessage(HWND trackbar, TrackbarState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  // Holds for the messages that set the position or range; others, such as TBM_SETTHUMBLENGTH, use
  // wParam as a value.
  bool redraw = wParam != 0;
  switch (message) {
    case TBM_GETPOS:
      return state.pos;
    case TBM_SETPOS:
      SetPosition(trackbar, state, IntOf(lParam), redraw);
      return 0;
    case TBM_GETRANGEMIN:
      return state.min;
    case TBM_GETRANGEMAX:
      return state.max;
    case TBM_SETRANGE: {
      // Both ends come as unsigned 16-bit words, so this message reaches only 0 to 65535. Negative
      // or larger ends need TBM_SETRANGEMIN and TBM_SETRANGEMAX.
      int low = LOWORD(static_cast<DWORD_PTR>(lParam));
      int high = HIWORD(static_cast<DWORD_PTR>(lParam));
      SetRange(trackbar, state, std::min(low, high), std::max(low, high), redraw);
      return 0;
    }
    case TBM_SETRANGEMIN:
      // With the range 0 to 100, a new minimum of 150 gives 150 to 150 and moves the position to
      // 150.
      SetRange(trackbar, state, IntOf(lParam), std::max(state.max, IntOf(lParam)), redraw);
      return 0;
    case TBM_SETRANGEMAX:
      SetRange(trackbar, state, std::min(state.min, IntOf(lParam)), IntOf(lParam), redraw);
      return 0;
    case TBM_SETTHUMBLENGTH:
      if ((GetWindowLong(trackbar, GWL_STYLE) & TBS_FIXEDLENGTH) != 0) {
        // At least 1, because a stored 0 means that the default thickness applies.
        state.fixedThickness = static_cast<int>(std::clamp<WPARAM>(wParam, 1, kMaxThumbLength));
        Redraw(trackbar);
      }
      return 0;
    case TBM_GETTHUMBLENGTH:
      return LayOutTrackbar(trackbar, state).thickness;
    case TBM_GETTHUMBRECT:
      return GetRect(trackbar, state, lParam, true);
    case TBM_GETCHANNELRECT:
      return GetRect(trackbar, state, lParam, false);
    case TBM_SETLINESIZE:
      // Returns the previous size, as TBM_SETPAGESIZE does below.
      return std::exchange(state.lineSize, IntOf(lParam));
    case TBM_GETLINESIZE:
      return state.lineSize;
    case TBM_SETPAGESIZE:
      return std::exchange(state.pageSize, IntOf(lParam));
    case TBM_GETPAGESIZE:
      return state.pageSize;
    default:
      return 0;
  }
}

LRESULT TrackbarProc(HWND trackbar, UINT message, WPARAM wParam, LPARAM lParam) {
  // The state exists from WM_NCCREATE to WM_NCDESTROY. Messages outside that span find none and
  // get the default handling.
  if (message == WM_NCCREATE) States()[trackbar] = TrackbarState{};
  TrackbarState* state = Find(trackbar);
  if (state == nullptr) return DefWindowProc(trackbar, message, wParam, lParam);
  // The whole span is handled there, so a message in it without a case of its own returns 0 and
  // does not reach DefWindowProc.
  if (message >= TBM_GETPOS && message <= TBM_GETTHUMBLENGTH) {
    return HandleTrackbarMessage(trackbar, *state, message, wParam, lParam);
  }
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(trackbar, lParam);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(trackbar, lParam);
      return 0;
    case WM_LBUTTONUP:
      EndTracking(trackbar, true);
      return 0;
    case WM_CAPTURECHANGED:
      // lParam is the window gaining the capture. When another window takes it, the drag or paging
      // ends here without a button release.
      if (reinterpret_cast<HWND>(lParam) != trackbar) EndTracking(trackbar, false);
      return 0;
    case WM_TIMER:
      OnTimer(trackbar, wParam);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      OnKey(trackbar, wParam, message == WM_KEYDOWN);
      return 0;
    case WM_GETDLGCODE:
      // Without this a dialog would use the arrow keys to move between its controls, and they
      // would not reach OnKey.
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      state->focused = message == WM_SETFOCUS;
      Redraw(trackbar);
      return 0;
    case WM_ENABLE:
    case WM_SIZE:
      Redraw(trackbar);
      return 0;
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(trackbar, &client);
      HDC dc = reinterpret_cast<HDC>(wParam);
      FillRect(dc, &client, TrackbarBackground(trackbar, dc));
      // Nonzero reports the background as erased, so BeginPaint does not ask for it again.
      return 1;
    }
    case WM_PAINT:
      OnPaint(trackbar);
      return 0;
    case WM_NCDESTROY:
      // Leaves `state` dangling, so nothing after this line may use it.
      States().erase(trackbar);
      return DefWindowProc(trackbar, message, wParam, lParam);
    default:
      return DefWindowProc(trackbar, message, wParam, lParam);
  }
}

}  // namespace

void RegisterTrackbarClass() {
  WNDCLASS existing{};
  // Makes repeated calls harmless: a class that already exists under this name is left as it is.
  if (GetClassInfo(nullptr, TRACKBAR_CLASS, &existing)) return;
  WNDCLASS trackbarClass{};
  trackbarClass.lpfnWndProc = TrackbarProc;
  trackbarClass.lpszClassName = TRACKBAR_CLASS;
  RegisterClass(&trackbarClass);
}

}  // namespace platform::win
