// The window core's own objects and state, shared by its files (windows, queue, timers, painting,
// input, move loop) and by the memory back end's test harness. Everything here runs on the UI
// thread except the posted queue, which PostMessage may reach from any thread. Private to the window system.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/win/backend/backend.h"
#include "platform/win/paint/surface.h"
#include "platform/win/types.h"

namespace platform::win {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
};

// A top-level window's pixels. Device contexts hold a reference, so a resize never pulls the
// memory from under a device context that is still out.
// `width` and `height` are system pixels; `pixels` holds them at the device scale the buffer was
// made for, so the desktop gets device pixels and text drawn here is inked at that density.
struct BackBuffer {
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
  int scale = 1;
  int DeviceWidth() const { return width * scale; }
  int DeviceHeight() const { return height * scale; }
  Surface AsSurface() { return Surface{pixels.data(), width, height, DeviceWidth(), scale}; }
};

}  // namespace platform::win

struct HWND__ {
  platform::win::WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};            // in the parent's client coordinates; screen coordinates for top-level windows
  HWND parent = nullptr;  // null for top-level windows
  HWND owner = nullptr;
  std::vector<HWND> children;  // z-order, topmost first
  std::string text;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  std::vector<unsigned char> extra;
  HRGN update = nullptr;  // client coordinates; null when nothing is invalid
  bool eraseNeeded = false;
  bool internalPaint = false;
  HRGN region = nullptr;  // window region in client coordinates, owned
  // Top-level windows only.
  platform::NativeId native = 0;
  std::shared_ptr<platform::win::BackBuffer> buffer;
  std::vector<RECT> dirty;  // buffer rectangles drawn since the last Present
  // What the screen shows, so that a repaint of identical pixels presents nothing; empty when the
  // screen's contents are unknown (before the first Present, after an expose).
  std::vector<std::uint32_t> presented;
  int presentedWidth = 0;
  // Lifetime: a window destroyed while one of its messages is still being handled is freed when
  // that handling returns.
  bool destroying = false;
  bool dead = false;
  int pins = 0;
};

namespace platform::win {

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT periodMs = 0;
  DWORD deadline = 0;
  TIMERPROC proc = nullptr;
};

struct DcRecord {
  HWND hwnd = nullptr;
  HWND topLevel = nullptr;
  std::shared_ptr<BackBuffer> buffer;
};

struct MoveLoop {
  HWND hwnd = nullptr;
  POINT startCursor{};
  RECT startRect{};
  bool done = false;
  bool cancelled = false;
};

struct UiState {
  std::thread::id uiThread = std::this_thread::get_id();
  std::vector<std::unique_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;
  HWND__ desktop;
  std::unordered_set<HWND> live;
  void (*createHook)(HWND, void*) = nullptr;
  void* createHookContext = nullptr;

  std::mutex postedMutex;  // guards posted, quitPosted, quitCode
  std::deque<MSG> posted;
  bool quitPosted = false;
  int quitCode = 0;

  std::deque<NativeEvent> nativeEvents;
  std::deque<MSG> input;
  DWORD messageTime = 0;
  POINT messagePos{};

  std::vector<Timer> timers;
  UINT_PTR nextThreadTimerId = 0x7F00;

  std::unordered_map<HDC, DcRecord> dcs;

  HWND capture = nullptr;
  HWND focus = nullptr;
  HWND active = nullptr;
  POINT cursor{};
  bool buttonDown[4] = {false, false, false, false};  // by back-end button number 1..3
  bool shiftDown = false;
  bool controlDown = false;
  bool keyDown[256] = {};
  NativeId grabbedNative = 0;
  MoveLoop* moveLoop = nullptr;
};

UiState& Ui();

// Windows. Positions and sizes are kept within what mouse messages can carry (signed 16 bits), so
// that no arithmetic on them can overflow; back buffers are capped at kMaxBufferExtent device
// pixels a side.
constexpr int kMaxBufferExtent = 4096;
int ClampPosition(int value);
int ClampExtent(int value);
bool Alive(HWND hwnd);
HWND TopLevelOf(HWND hwnd);
bool IsTopLevel(HWND hwnd);
bool IsWithin(HWND ancestor, HWND hwnd);  // hwnd is ancestor or one of its descendants
POINT ScreenOrigin(HWND hwnd);            // client origin in screen coordinates
POINT SurfaceOrigin(HWND hwnd);           // client origin in its top-level window's buffer
HWND WindowForNative(NativeId id);
WindowClass* FindWindowClass(LPCSTR nameOrAtom);
// A top-level window's native window and back buffer (window_native.cpp). Tool windows have them
// only while shown; others from their creation on. EnsureNative makes what is due and sizes the
// buffer; HideNative hides or releases them; ReleaseNative destroys the native window.
void ResizeBuffer(HWND topLevel);
void EnsureNative(HWND topLevel);
void HideNative(HWND topLevel);
void ReleaseNative(HWND topLevel);
// Hands the desktop the top-level window's icons (WM_SETICON), every size of both.
void ShowNativeIcon(HWND topLevel);
// Moves a window in its siblings' z-order (insertAfter as SetWindowPos takes it).
void PlaceInZOrder(HWND hwnd, HWND insertAfter, bool raiseNative);
// Brings a top-level window to the top, keeping the windows it owns above it.
void RaiseTopLevel(HWND topLevel, bool raiseNative);
// The desktop moved a top-level window (a window manager's drag): its rectangle follows.
void MovedByDesktop(HWND topLevel, POINT topLeft);
// Calls a window procedure, keeping the window's memory until the call returns even if the
// procedure destroys the window.
LRESULT Deliver(HWND hwnd, WNDPROC proc, UINT message, WPARAM wParam, LPARAM lParam);
// Destroys every window and forgets all queue, timer and input state: a fresh start for tests.
void ResetWindowSystem();

// Regions, through GDI's public calls.
// The most rectangles a window region may have. The X server's work for each move of a shaped
// window grows faster than its rectangle count: about 0.15 s at this bound, 5 s at 131,072, and at
// 524,288 half a minute to more than one, or its death. Real outlines stay far below it (a few
// thousand rectangles at most).
constexpr std::size_t kMaxWindowRegionRects = 8192;
HRGN RectRegion(const RECT& rect);
void DeleteRegion(HRGN region);
bool RegionEmpty(HRGN region);
// Where the window may draw, in its top-level window's buffer coordinates.
HRGN VisibleRegion(HWND hwnd);

// Painting.
void InvalidateInternal(HWND hwnd, HRGN clientRegion, bool erase, UINT childFlags);
void ValidateInternal(HWND hwnd, HRGN clientRegion);
HWND NextWindowToPaint(HWND filter);
void PaintNow(HWND hwnd, bool withChildren);
// A device context clipped to the visible part of the window's update region.
HDC UpdateRegionDc(HWND hwnd);
void AddDirty(HWND topLevel, const RECT& bufferRect);
void PresentPending();
// The screen lost the window's contents: the next Present sends everything drawn, unshrunk.
void ForgetPresented(HWND topLevel);
void ReleaseWindowDcs(HWND hwnd);

// Timers.
std::optional<DWORD> NextTimerDeadline();
bool TakeDueTimer(MSG* msg, HWND filter, bool remove);
void KillWindowTimers(HWND hwnd);

// Input.
struct Hit {
  HWND hwnd = nullptr;
  LRESULT code = HTNOWHERE;
};
// The window that a mouse event at this point goes to, and its hit-test code; the desktop window
// for points outside our windows.
Hit HitTestScreen(POINT screen);
// A mouse move followed by another is dropped: only the latest position matters.
void TranslateNativeEvent(const NativeEvent& event, bool nextIsMouseMove);
// Grabs the desktop's pointer for the capture window (or the move loop) while a button is held,
// and only then.
void UpdatePointerGrab();
void ActivateInternal(HWND topLevel, WORD how, bool fromDesktop);
void ForgetWindowInput(HWND hwnd);  // focus, capture and activation leave a dying window
bool MoveLoopHandleEvent(const NativeEvent& event);
void RunMoveLoop(HWND hwnd);

// Queue.
void PushInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD time, POINT pt);
// Presents what was drawn, then sleeps until an event, a posted message or the next timer deadline;
// returns at once when something is already waiting.
void WaitForSomething();

}  // namespace platform::win
