// SDL2 back end: opening the display and the native windows (creation, placement, shape, pixels).
#include "platform/win/backend/sdl/sdl_backend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/win/backend/sdl/sdl_backend_internal.h"
#include "platform/win/backend/sdl/sdl_x11_pointer.h"

namespace platform {

std::unique_ptr<Backend> CreateSdlBackend() { return std::make_unique<win::SdlBackend>(); }

// The back end is installed only after it has opened, so a failure leaves the current one in
// place. The error pointer must not be null, because the fallback text reads the string.
bool InstallDesktopBackend(std::string* error) {
  std::unique_ptr<Backend> desktop = CreateSdlBackend();
  if (!desktop->Open(error)) {
    if (error->empty()) *error = "cannot open the display";
    return false;
  }
  SetBackend(std::move(desktop));
  SetDeviceScaleValue(win::DesktopDeviceScale());
  return true;
}

}  // namespace platform

namespace platform::win {

namespace {

// An empty or inverted rectangle counts as one pixel wide, because X11 refuses windows of zero
// size.
int Width(const RECT& r) { return std::max<LONG>(1, r.right - r.left); }
int Height(const RECT& r) { return std::max<LONG>(1, r.bottom - r.top); }

// The dirty rectangles, cut to a width x height area.
std::vector<SDL_Rect> Clip(const RECT* dirty, std::size_t dirtyCount, int width, int height) {
  std::vector<SDL_Rect> clipped;
  clipped.reserve(dirtyCount);
  for (std::size_t i = 0; i < dirtyCount; ++i) {
    // Right and bottom edges are exclusive. A span from -5 to 10 in a width of 8 becomes x 0 and
    // width 8; a rectangle wholly outside ends up with left not below right and is dropped.
    int left = std::max<LONG>(0, dirty[i].left);
    int top = std::max<LONG>(0, dirty[i].top);
    int right = std::min<LONG>(width, dirty[i].right);
    int bottom = std::min<LONG>(height, dirty[i].bottom);
    if (left < right && top < bottom) clipped.push_back(SDL_Rect{left, top, right - left, bottom - top});
  }
  return clipped;
}

}  // namespace

SdlBackend::~SdlBackend() { Close(); }

// A second call while open succeeds without doing anything. The display variable is checked before
// SDL is touched, so that failure has nothing to undo.
bool SdlBackend::Open(std::string* error) {
  if (open_) return true;
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    if (error) {
      *error = std::getenv("WAYLAND_DISPLAY") != nullptr
                   ? "This program needs X11 (XWayland): the Wayland session offers no X display."
                   : "No display: DISPLAY is not set, so there is no desktop to open a window on.";
    }
    return false;
  }
  // Shapes and window positions need X11; under Wayland this selects XWayland.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // Ctrl+C and SIGTERM keep their usual meaning instead of becoming an SDL_QUIT that nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A renderer behind the window surface would recreate the window and drop its shape.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Without this hint SDL swallows the click that gives a window the focus, and the user would
  // have to click twice.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("Cannot open the X display ") + display + " (" + SDL_GetError() + ").";
    return false;
  }
  Uint32 type = SDL_RegisterEvents(1);
  // SDL returns this value when it has no user event numbers left. The subsystems are already
  // running by then and must be shut down again, since Close does nothing while open_ is false.
  if (type == static_cast<Uint32>(-1)) {
    if (error) *error = "Cannot set up the desktop event queue.";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  wakeEventType_.store(type);
  TakeX11PointerEvents(true);
  // SDL leaves an X window's cursor unset, which shows whatever the window under it shows.
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  open_ = true;
  return true;
}

// Undoes Open in reverse dependency order: the windows and the cursor go while SDL's video
// subsystem is still up. The open_ check lets the destructor run this again after an explicit
// Close.
void SdlBackend::Close() {
  if (!open_) return;
  connection_.Detach();
  for (auto& [id, window] : windows_) Destroy(window);
  windows_.clear();
  pending_.clear();
  reportedFocus_ = 0;
  if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
  arrow_ = nullptr;
  wakeEventType_.store(0);
  TakeX11PointerEvents(false);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  open_ = false;
}

SdlBackend::Window* SdlBackend::Find(NativeId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

void SdlBackend::Destroy(Window& window) {
  // The X11 side was bound to this SDL window, so it lets go before the window is destroyed.
  window.x11.Release();
  SDL_DestroyWindow(window.sdl);
}

// Returns 0 when the back end is closed or SDL cannot create the window. Otherwise the id is SDL's
// own window ID, which starts at 1, so 0 stays free to mean no window.
NativeId SdlBackend::CreateNativeWindow(const NativeWindowSpec& spec) {
  if (!open_) return 0;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!spec.caption) flags |= SDL_WINDOW_BORDERLESS;
  // On X11 SDL makes tooltip windows override-redirect, which keeps the window manager from
  // placing or decorating them.
  if (spec.popup) flags |= SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
  if (!spec.taskbarEntry) flags |= SDL_WINDOW_SKIP_TASKBAR;
  const RECT& f = spec.frame;
  SDL_Window* sdl = spec.shapeable
                        ? SDL_CreateShapedWindow(spec.titleUtf8.c_str(), f.left, f.top, Width(f), Height(f), flags)
                        : SDL_CreateWindow(spec.titleUtf8.c_str(), f.left, f.top, Width(f), Height(f), flags);
  if (sdl == nullptr) return 0;
  NameX11Window(sdl);
  Window window;
  window.sdl = sdl;
  window.frame = f;
  window.popup = spec.popup;
  window.shapeable = spec.shapeable;
  window.caption = spec.caption;
  // An owner that is not among our windows is stored as 0, so the lookup for the modal hint below
  // cannot return null.
  window.owner = Find(spec.owner) ? spec.owner : 0;
  // A shaped window is mapped at once, far off screen; keep it out of sight until shown.
  if (window.shapeable) SDL_HideWindow(sdl);
  if (window.owner != 0 && !window.popup) SDL_SetWindowModalFor(sdl, Find(window.owner)->sdl);
  window.x11.Bind(sdl);
  NativeId id = SDL_GetWindowID(sdl);
  windows_[id] = window;
  // SDL gives each cursor change to the windows it has; a new one gets the arrow here.
  if (arrow_ != nullptr) SDL_SetCursor(arrow_);
  return id;
}

// Removes every trace of the id. The pointer hold is released while the window still exists,
// windows it owned become ownerless, and its queued events are dropped so that none is delivered
// for a dead window.
void SdlBackend::DestroyNativeWindow(NativeId id) {
  Window* window = Find(id);
  if (window == nullptr) return;
  HoldPointer(id, false);
  Destroy(*window);
  windows_.erase(id);
  if (reportedFocus_ == id) reportedFocus_ = 0;
  for (auto& [otherId, other] : windows_) {
    if (other.owner == id) other.owner = 0;
  }
  std::erase_if(pending_, [id](const NativeEvent& e) { return e.window == id; });
}

void SdlBackend::SetTitle(NativeId id, const std::string& titleUtf8) {
  if (Window* window = Find(id)) SDL_SetWindowTitle(window->sdl, titleUtf8.c_str());
}

// Moves the window only if SDL reports a position other than the stored frame's, which spares a
// needless request to the desktop. Callers update the frame first.
void SdlBackend::PlaceAt(Window& window) {
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window.sdl, &x, &y);
  if (x != window.frame.left || y != window.frame.top)
    SDL_SetWindowPosition(window.sdl, window.frame.left, window.frame.top);
}

void SdlBackend::SetFrame(NativeId id, const RECT& frame) {
  Window* window = Find(id);
  if (window == nullptr) return;
  // Both comparisons need the old frame, so they come before it is overwritten. Sizes are compared
  // after the one-pixel minimum: going from width 0 to 1 is no resize.
  bool resized = Width(frame) != Width(window->frame) || Height(frame) != Height(window->frame);
  if (frame.left != window->frame.left || frame.top != window->frame.top) {
    constexpr std::size_t kAskedKept = 32;
    // Only the latest 32 requested positions are kept; the oldest makes room for the next.
    if (window->placementsAsked.size() == kAskedKept) window->placementsAsked.pop_front();
    window->placementsAsked.push_back(POINT{frame.left, frame.top});
  }
  window->frame = frame;
  if (resized) {
    SDL_SetWindowSize(window->sdl, Width(frame), Height(frame));
    // The shape surface must match the window's size, so the shape is laid out again.
    if (window->shapeable && window->hasShape) ApplyShape(*window);
  }
  PlaceAt(*window);
}

// Does nothing for a popup without an owner, as Find(0) gives null, or when the owner is hidden.
void SdlBackend::GiveFocusBackFrom(const Window& popup) {
  Window* owner = Find(popup.owner);
  if (owner != nullptr && owner->visible) SDL_SetWindowInputFocus(owner->sdl);
}

void SdlBackend::Show(NativeId id, int showCommand) {
  Window* window = Find(id);
  if (window == nullptr) return;
  switch (showCommand) {
    case SW_HIDE:
      SDL_HideWindow(window->sdl);
      window->visible = false;
      return;
    // A hidden window is shown before it is minimised. It then counts as visible, so a later
    // SW_RESTORE skips the show step and only restores, places and raises it.
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      if (!window->visible) SDL_ShowWindow(window->sdl);
      window->visible = true;
      SDL_MinimizeWindow(window->sdl);
      return;
    case SW_RESTORE:
      if (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window->sdl);
      break;
    default:
      break;
  }
  if (!window->visible) {
    SDL_ShowWindow(window->sdl);
    window->visible = true;
    // Set only when a hidden window appears, and not for popups, which no window manager places.
    window->awaitingPlacement = !window->popup;
  }
  // A window manager may place a window where it likes when it is mapped; ours go where asked.
  PlaceAt(*window);
  // These two commands show the window without raising it, so it does not take the focus from the
  // one in use.
  bool activate = showCommand != SW_SHOWNA && showCommand != SW_SHOWNOACTIVATE;
  if (window->popup) {
    // Without a window manager an override-redirect window takes the keyboard focus when shown.
    GiveFocusBackFrom(*window);
  } else if (activate) {
    SDL_RaiseWindow(window->sdl);
  }
}

void SdlBackend::Raise(NativeId id) {
  Window* window = Find(id);
  if (window == nullptr || !window->visible) return;
  SDL_RaiseWindow(window->sdl);
  if (window->popup) GiveFocusBackFrom(*window);
}

// Popups are refused here as well, in keeping with Show and Raise, which hand the focus back to
// the owner.
void SdlBackend::Focus(NativeId id) {
  Window* window = Find(id);
  if (window == nullptr || !window->visible || window->popup) return;
  SDL_SetWindowInputFocus(window->sdl);
}

// Rebuilds the whole mask from the stored shape at the frame's current size, so SetFrame can call
// it after a resize. The mask starts fully transparent and each rectangle is filled opaque;
// without a shape all of it is opaque.
void SdlBackend::ApplyShape(Window& window) {
  int w = Width(window.frame);
  int h = Height(window.frame);
  SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (mask == nullptr) return;
  SDL_FillRect(mask, nullptr, 0);
  Uint32 opaque = SDL_MapRGBA(mask->format, 255, 255, 255, 255);
  if (window.hasShape) {
    for (const RECT& r : window.shape) {
      SDL_Rect part{r.left, r.top, r.right - r.left, r.bottom - r.top};
      if (part.w > 0 && part.h > 0) SDL_FillRect(mask, &part, opaque);
    }
  } else {
    SDL_FillRect(mask, nullptr, opaque);
  }
  SDL_WindowShapeMode mode;
  mode.mode = ShapeModeBinarizeAlpha;
  // Alpha 128 splits the two values the mask holds: 0 is cut away and 255 stays.
  mode.parameters.binarizationCutoff = 128;
  SDL_SetWindowShape(window.sdl, mask, &mode);
  SDL_FreeSurface(mask);
  // The first shape may move the window to where it was created; put it back where it belongs.
  SDL_SetWindowPosition(window.sdl, window.frame.left, window.frame.top);
}

// Refuses windows not created as shapeable, because SDL can shape only those made by
// SDL_CreateShapedWindow. Null restores the full rectangle, whereas an empty list is a shape with
// nothing in it and hides every pixel. The rectangles are copied, so the caller may discard its
// own.
bool SdlBackend::SetShape(NativeId id, const std::vector<RECT>* rects) {
  Window* window = Find(id);
  if (window == nullptr || !window->shapeable) return false;
  window->hasShape = rects != nullptr;
  window->shape = rects ? *rects : std::vector<RECT>{};
  ApplyShape(*window);
  return true;
}

void SdlBackend::Present(NativeId id, const std::uint32_t* pixels, int width, int height, int stridePixels,
                         const RECT* dirty, std::size_t dirtyCount) {
  Window* window = Find(id);
  if (window == nullptr || pixels == nullptr || dirty == nullptr) return;
  // A bound window gets its pixels through X11 directly, and the SDL surface below is used only
  // when binding did not succeed.
  if (window->x11.bound()) {
    std::vector<SDL_Rect> clipped = Clip(dirty, dirtyCount, width, height);
    window->x11.Put(pixels, width, height, stridePixels, clipped.data(), static_cast<int>(clipped.size()));
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window->sdl);
  if (surface == nullptr) return;
  // The surface can differ in size from the buffer, so rectangles are cut to the smaller of the
  // two; otherwise the copy could run past either one.
  std::vector<SDL_Rect> clipped = Clip(dirty, dirtyCount, std::min(width, surface->w), std::min(height, surface->h));
  if (clipped.empty()) return;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (const SDL_Rect& rect : clipped) {
    // The source stride counts pixels while the surface pitch counts bytes. With a stride of 100,
    // a rectangle at x 3, y 2 starts at pixel 203.
    const std::uint32_t* from = pixels + static_cast<std::ptrdiff_t>(rect.y) * stridePixels + rect.x;
    auto* to = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(rect.y) * surface->pitch +
               rect.x * surface->format->BytesPerPixel;
    // Converts to whatever format the surface has. The source is read as XRGB, so its top byte is
    // ignored, and its stride is multiplied by 4 to give bytes.
    SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_XRGB8888, from, stridePixels * 4, surface->format->format, to,
                      surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurfaceRects(window->sdl, clipped.data(), static_cast<int>(clipped.size()));
}

}  // namespace platform::win
