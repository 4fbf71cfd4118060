// Dragging the dialog by its background in strokes: each press starts a drag of its own, however
// soon it follows the last one, a double click's second press included.
#include "skin_fixture.h"

namespace skin_test {
namespace {

TEST_F(SkinDialogTest, APressSoonAfterADragStrokeDragsAgain) {
  CreateWindow();
  dialog_.MoveWindow(100, 100, kDialogWidth, kDialogHeight, TRUE);
  platform::PumpPending();
  POINT pointer{150, 130};
  // Each stroke: a press where the pointer is, then, once the move loop waits, a move and the release.
  const auto stroke = [&](bool moves) {
    int step = moves ? 0 : 1;
    backend_->SetIdleHandler([&] {
      switch (step++) {
        case 0:
          pointer = POINT{pointer.x + 40, pointer.y + 20};
          backend_->MoveMouse(pointer);
          return true;
        case 1:
          backend_->ReleaseButton(1);
          return true;
        default:
          return false;
      }
    });
    platform::NativeEvent press;
    press.kind = platform::NativeEvent::Kind::MouseDown;
    press.screen = pointer;
    press.button = 1;
    backend_->Inject(press);
    platform::PumpPending();
    platform::PumpPending();
    backend_->SetIdleHandler(nullptr);
  };
  backend_->MoveMouse(pointer);
  platform::PumpPending();
  stroke(true);
  backend_->SetNow(backend_->NowMs() + 300);
  stroke(true);
  RECT frame{};
  dialog_.GetWindowRect(&frame);
  EXPECT_EQ(180, frame.left);
  EXPECT_EQ(140, frame.top);

  // A click, and soon after a press at the very same spot: a double click for the dialog's class,
  // which drags like any press.
  stroke(false);
  backend_->SetNow(backend_->NowMs() + 300);
  stroke(true);
  dialog_.GetWindowRect(&frame);
  EXPECT_EQ(220, frame.left);
  EXPECT_EQ(160, frame.top);
}

}  // namespace
}  // namespace skin_test
