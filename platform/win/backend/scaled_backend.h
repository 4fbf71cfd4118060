// The window system's pixels on the desktop's: wraps the installed back end and maps every
// coordinate through DeviceScale(). Frames and shapes grow by S (each shape pixel an S x S block),
// pointer positions shrink by S (rounded down), the screen and the work area shrink to the whole
// system pixels inside them. Present passes through: back buffers already hold device pixels.
// Private to the window system.
#pragma once

#include <memory>

#include "platform/win/backend/backend.h"

namespace platform::win {

RECT ScaledUp(const RECT& rect, int scale);
POINT ScaledDown(POINT point, int scale);
// The largest rectangle of whole system pixels inside a rectangle of device pixels.
RECT ScaledDownInside(const RECT& rect, int scale);

class ScaledBackend final : public Backend {
 public:
  explicit ScaledBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}

  bool Open(std::string* error) override { return inner_->Open(error); }
  void Close() override { inner_->Close(); }
  NativeId CreateNativeWindow(const NativeWindowSpec& spec) override;
  void DestroyNativeWindow(NativeId id) override { inner_->DestroyNativeWindow(id); }
  void SetTitle(NativeId id, const std::string& titleUtf8) override { inner_->SetTitle(id, titleUtf8); }
  void SetIcon(NativeId id, const std::vector<NativeIcon>& icons) override { inner_->SetIcon(id, icons); }
  void SetFrame(NativeId id, const RECT& frame) override { inner_->SetFrame(id, ScaledUp(frame, DeviceScale())); }
  void Show(NativeId id, int showCommand) override { inner_->Show(id, showCommand); }
  void Raise(NativeId id) override { inner_->Raise(id); }
  void Focus(NativeId id) override { inner_->Focus(id); }
  bool SetShape(NativeId id, const std::vector<RECT>* rects) override;
  void Present(NativeId id, const std::uint32_t* pixels, int width, int height, int stridePixels, const RECT* dirty,
               std::size_t dirtyCount) override {
    inner_->Present(id, pixels, width, height, stridePixels, dirty, dirtyCount);
  }
  bool WaitEvent(NativeEvent& event, int timeoutMs) override;
  void Wake() override { inner_->Wake(); }
  DWORD NowMs() override { return inner_->NowMs(); }
  POINT CursorPos() override { return ScaledDown(inner_->CursorPos(), DeviceScale()); }
  void CaptureMouse(NativeId id, bool capture) override { inner_->CaptureMouse(id, capture); }
  void HoldPointer(NativeId popup, bool hold) override { inner_->HoldPointer(popup, hold); }
  RECT ScreenBounds() override { return ScaledDownInside(inner_->ScreenBounds(), DeviceScale()); }
  RECT WorkArea() override { return ScaledDownInside(inner_->WorkArea(), DeviceScale()); }
  int MessageBox(NativeId owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) override {
    return inner_->MessageBox(owner, textUtf8, captionUtf8, type);
  }
  void Beep(UINT type) override { inner_->Beep(type); }

 private:
  std::unique_ptr<Backend> inner_;
};

}  // namespace platform::win
