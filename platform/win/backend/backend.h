// The native back end under the window system: what a real desktop (SDL2) or the in-process test
// back end (memory) must offer. Only top-level windows are native; the window core composes child
// windows into the top-level window's back buffer and hands finished pixels to Present.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace platform {

// Identifies one native window of a back end; 0 is none.
using NativeId = std::uint32_t;

struct NativeWindowSpec {
  RECT frame{};               // client area in screen coordinates
  bool caption = false;       // a native title bar and frame (WS_CAPTION)
  bool taskbarEntry = false;  // shown on the desktop's task bar (WS_EX_APPWINDOW, unowned windows)
  bool popup = false;         // tooltip or menu: stacked on top, no focus, no task bar entry; made at each show
  bool shapeable = false;     // may later receive a shape (SetShape); some back ends must know early
  std::string titleUtf8;
  NativeId owner = 0;
};

// One size of a window's icon: non-premultiplied ARGB, rows top-down.
struct NativeIcon {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

struct NativeEvent {
  enum class Kind {
    None,
    MouseMove,
    MouseDown,
    MouseUp,
    KeyDown,
    KeyUp,
    CloseRequest,  // the desktop asks the window to close (caption close box, window manager)
    FocusIn,
    FocusOut,
    Exposed,      // the native window lost its contents and needs a full Present
    Minimized,    // the desktop iconified the window
    Restored,     // the desktop restored it
    PointerLeft,  // the pointer left all of our windows
    Moved,        // the desktop moved the window; screen is the client area's new top-left corner
    MouseWheel,   // the wheel turned with the pointer at screen, by wheelDelta
  };
  Kind kind = Kind::None;
  NativeId window = 0;
  POINT screen{};  // pointer position in screen coordinates (mouse events)
  int button = 0;  // 1 left, 2 middle, 3 right
  int virtualKey = 0;
  int wheelDelta = 0;  // MouseWheel: multiples of WHEEL_DELTA, positive away from the user
  bool shift = false;
  bool control = false;
  DWORD timeMs = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Connects to the display. On failure fills *error with one line for the user.
  virtual bool Open(std::string* error) = 0;
  virtual void Close() = 0;

  virtual NativeId CreateNativeWindow(const NativeWindowSpec& spec) = 0;
  virtual void DestroyNativeWindow(NativeId id) = 0;
  virtual void SetTitle(NativeId id, const std::string& titleUtf8) = 0;
  // The icon the desktop shows for the window (task bar, switcher), in every size given; empty
  // removes it. A back end without window icons ignores it.
  virtual void SetIcon(NativeId id, const std::vector<NativeIcon>& icons) = 0;
  // Moves and resizes the client area, in screen coordinates.
  virtual void SetFrame(NativeId id, const RECT& frame) = 0;
  // SW_HIDE, SW_SHOW, SW_SHOWNA, SW_SHOWMINIMIZED, SW_MINIMIZE, SW_RESTORE, SW_SHOWNORMAL.
  virtual void Show(NativeId id, int showCommand) = 0;
  virtual void Raise(NativeId id) = 0;
  virtual void Focus(NativeId id) = 0;
  // Sets the window's shape (client coordinates); null removes it. Returns false if refused.
  virtual bool SetShape(NativeId id, const std::vector<RECT>* rects) = 0;
  // Copies the dirty rectangles (client coordinates) of a 32-bit BGRX buffer to the screen.
  virtual void Present(NativeId id, const std::uint32_t* pixels, int width, int height, int stridePixels,
                       const RECT* dirty, std::size_t dirtyCount) = 0;

  // Waits up to timeoutMs (-1 forever) for one event. Returns false on time-out or Wake.
  virtual bool WaitEvent(NativeEvent& event, int timeoutMs) = 0;
  // Ends a WaitEvent early; safe from any thread.
  virtual void Wake() = 0;
  // Milliseconds on a monotonic clock (the memory back end keeps a virtual one).
  virtual DWORD NowMs() = 0;

  virtual POINT CursorPos() = 0;
  // Asks for every mouse event while a button is held, even outside our windows. Never grabs the
  // desktop's pointer while no button is held.
  virtual void CaptureMouse(NativeId id, bool capture) = 0;
  // A popup menu sees every press on the screen, so that one anywhere outside closes it: the desktop's
  // pointer is held for `popup` until hold is false or the window goes (and, past that, until the
  // buttons pressed meanwhile are up). Our windows get their input as usual; a press or release
  // elsewhere arrives for no window, at its screen position.
  virtual void HoldPointer(NativeId popup, bool hold) = 0;
  virtual RECT ScreenBounds() = 0;
  // The screen less what the desktop reserves (panels, task bars).
  virtual RECT WorkArea() = 0;

  // Asked first for every message box: a back end that answers boxes itself (a test's script)
  // returns the button chosen; 0 lets the window system show its own box.
  virtual int MessageBox(NativeId owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) = 0;
  // The desktop's sound for an alert of MB_ICON type `type` (0: the default one).
  virtual void Beep(UINT type) = 0;
};

// The back end in use. A program installs the desktop back end first thing (InstallDesktopBackend,
// in backend/sdl/sdl_backend.h); a test installs the memory back end. Reaching the window system
// before either is a fault in the program, which stops it.
// The back end speaks the desktop's pixels; what CurrentBackend returns speaks the window system's,
// mapping every coordinate through the device scale (backend/scaled_backend.h).
Backend& CurrentBackend();
// Installs `backend` at device scale 1.
void SetBackend(std::unique_ptr<Backend> backend);
bool HasBackend();

// Device pixels per window-system pixel, 1 to kMaxDeviceScale: the desktop shows each of the
// system's pixels as an S x S block. Back buffers and bitmaps compatible with them hold S x S
// device pixels per pixel; DIB sections always hold one.
constexpr int kMaxDeviceScale = 4;
int DeviceScale();
// Only the window core's SetDeviceScale (which also rebuilds the windows) and back-end installers call this.
void SetDeviceScaleValue(int scale);

}  // namespace platform
