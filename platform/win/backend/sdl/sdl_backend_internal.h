// The SDL2 back end's state, shared by its window, event and desktop-service files. Private to the window system.
#pragma once

#include <SDL.h>

#include <atomic>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/win/backend/backend.h"
#include "platform/win/backend/sdl/sdl_connection_wait.h"
#include "platform/win/backend/sdl/sdl_x11_pointer_hold.h"
#include "platform/win/backend/sdl/sdl_x11_present.h"

namespace platform::win {

class SdlBackend final : public Backend {
 public:
  ~SdlBackend() override;

  bool Open(std::string* error) override;
  void Close() override;

  NativeId CreateNativeWindow(const NativeWindowSpec& spec) override;
  void DestroyNativeWindow(NativeId id) override;
  void SetTitle(NativeId id, const std::string& titleUtf8) override;
  void SetIcon(NativeId id, const std::vector<NativeIcon>& icons) override;
  void SetFrame(NativeId id, const RECT& frame) override;
  void Show(NativeId id, int showCommand) override;
  void Raise(NativeId id) override;
  void Focus(NativeId id) override;
  bool SetShape(NativeId id, const std::vector<RECT>* rects) override;
  void Present(NativeId id, const std::uint32_t* pixels, int width, int height, int stridePixels, const RECT* dirty,
               std::size_t dirtyCount) override;

  bool WaitEvent(NativeEvent& event, int timeoutMs) override;
  void Wake() override;
  DWORD NowMs() override;

  POINT CursorPos() override;
  void CaptureMouse(NativeId id, bool capture) override;
  void HoldPointer(NativeId popup, bool hold) override;
  RECT ScreenBounds() override;
  RECT WorkArea() override;

  int MessageBox(NativeId owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) override;
  void Beep(UINT type) override;

 private:
  struct Window {
    SDL_Window* sdl = nullptr;
    // Where the window core believes the client area is.
    RECT frame{};
    bool popup = false;
    bool shapeable = false;  // made by SDL_CreateShapedWindow
    bool caption = false;    // the window manager's title bar: the user may move it by that
    bool visible = false;
    // Shown, and the window manager's first placement not yet corrected.
    bool awaitingPlacement = false;
    NativeId owner = 0;
    // Positions asked for that the desktop has not yet reported back, oldest first: a report of
    // one of them is our own move arriving late, not the desktop's.
    std::deque<POINT> placementsAsked;
    unsigned long x11Window = 0;  // looked up at its first pointer event
    bool hasShape = false;
    std::vector<RECT> shape;  // client coordinates; may be empty (nothing shown) when hasShape
    X11Present x11;           // unbound: presented through SDL's window surface
  };

  Window* Find(NativeId id);
  void ApplyShape(Window& window);
  void PlaceAt(Window& window);
  void GiveFocusBackFrom(const Window& popup);
  void Destroy(Window& window);

  // One event from SDL without sleeping, and one after sleeping on the X connection (0: none).
  int PollWithoutWaiting(SDL_Event* raw);
  int WaitOnConnection(SDL_Event* raw, int timeoutMs);

  // Appends the NativeEvents an SDL event stands for to pending_. Returns true for a Wake event.
  bool Translate(const SDL_Event& event);
  void TranslateWheel(const SDL_MouseWheelEvent& event);
  void TranslateX11Pointer(const SDL_SysWMmsg& message, Uint32 timeMs);
  Window* FindX11(unsigned long x11Window);
  void TranslateWindowEvent(const SDL_WindowEvent& event);
  void TranslateKey(const SDL_KeyboardEvent& event);
  void TranslateHeldPointer(const SDL_Event& event);
  // Whether a position the window was reported at is the desktop's doing.
  bool ReportsDesktopMove(Window& window, POINT topLeft);
  // Whether a focus change is worth telling the core: a popup takes the focus only for a moment
  // before handing it back, and that round trip is no change at all.
  bool FocusChangeMatters(NativeId id, bool gained);

  bool open_ = false;
  std::atomic<Uint32> wakeEventType_{0};
  ConnectionWait connection_;
  std::map<NativeId, Window> windows_;
  std::deque<NativeEvent> pending_;
  Uint32 buttonsHeld_ = 0;  // SDL button mask as last reported by events
  bool captureWanted_ = false;
  bool captureActive_ = false;
  X11PointerHold pointerHold_;
  NativeId pointerHolder_ = 0;
  POINT lastPointer_{};
  bool hasLastPointer_ = false;
  SDL_Cursor* arrow_ = nullptr;
  NativeId reportedFocus_ = 0;  // the window the core was last told has the keyboard focus
};

// The X connection and window under an SDL window; false when SDL does not run on X11.
bool X11Of(SDL_Window* sdl, _XDisplay*& display, unsigned long& window);
// Gives a new window the program's class (WM_CLASS), for the desktop's entry and grouping.
void NameX11Window(SDL_Window* window);
// The device scale this desktop asks for (see ChooseDeviceScale).
int DesktopDeviceScale();

// Maps an SDL key symbol to the platform's virtual-key code; 0 for keys the system has no use for.
int VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace platform::win
