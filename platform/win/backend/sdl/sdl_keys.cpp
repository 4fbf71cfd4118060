// SDL2 back end: key symbols to virtual-key codes.
#include "platform/win/backend/sdl/sdl_backend_internal.h"

namespace platform::win {

// SDL's letter symbols are lowercase ASCII and the virtual-key codes uppercase, so the offset
// carries over: SDLK_c is 2 past SDLK_a and gives 'C'.
int VirtualKeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  // 0x70 is VK_F1, so F5 gives 0x70 + 4 = 0x74. SDL's F13 and up do not follow F12 and end as 0.
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + (key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VK_RETURN;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_DOWN:
      return VK_DOWN;
    case SDLK_EQUALS:
    case SDLK_PLUS:
      return VK_OEM_PLUS;
    case SDLK_MINUS:
      return VK_OEM_MINUS;
    case SDLK_KP_PLUS:
      return VK_ADD;
    case SDLK_KP_MINUS:
      return VK_SUBTRACT;
    // The keyboard's play key is its play/pause key; the desktop reports its pause key the same way.
    case SDLK_AUDIOPLAY:
      return VK_MEDIA_PLAY_PAUSE;
    case SDLK_AUDIOSTOP:
      return VK_MEDIA_STOP;
    case SDLK_AUDIONEXT:
      return VK_MEDIA_NEXT_TRACK;
    case SDLK_AUDIOPREV:
      return VK_MEDIA_PREV_TRACK;
    // Left and right share one code, so the code alone does not tell them apart.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
      return VK_MENU;
    // The keypad's digits end here too; TranslateKey drops a key that maps to 0.
    default:
      return 0;
  }
}

}  // namespace platform::win
