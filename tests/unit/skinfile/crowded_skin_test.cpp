// A skin of 1,000 buttons, each with a tooltip of its own (tests/inputs/skins/buttons): every
// tooltip holds its text, and none holds a native window while no tip shows.
#include <string>

#include "platform/win/window/window_internal.h"
#include "skinfile_fixture.h"

namespace skinfile_test {
namespace {

using CrowdedSkinTest = SkinFileTest;

TEST_F(CrowdedSkinTest, AThousandTooltipsWaitWithoutNativeWindows) {
  Load(QUASEL_SKIN_INPUTS_DIR "/buttons/buttons_1000.ini");
  ASSERT_EQ(dialog_.m_buttons.GetSize(), 1000);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(TooltipOf(At<SkinButton>(dialog_.m_buttons, i)), "Button " + std::to_string(i + 1));
  }
  EXPECT_EQ(backend_->NativeWindows(), std::vector<platform::NativeId>{dialog_.m_hWnd->native});
}

}  // namespace
}  // namespace skinfile_test
