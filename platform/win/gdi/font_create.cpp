// Font objects: LOGFONTs resolved to a shared font instance, and the stock fonts.
#include <cstring>

#include "platform/win/gdi/font_face.h"
#include "platform/win/gdi/gdi_internal.h"

using namespace platform::win;

namespace {

// Turns font descriptions into registered font handles, either from a caller's LOGFONT or argument
// list or as two built-in stock fonts. Each path goes through NewFont, which gets a shared
// FontInstance and wraps it in a FontObject, and the object is registered only once that has
// worked. When no instance can be had, the result is null and nothing is registered.
LOGFONT MakeLogFont(LONG height, LONG weight, const char* face) {
  LOGFONT font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

FontObject* NewFont(const LOGFONT& font) {
  std::shared_ptr<FontInstance> instance = FontInstance::ForLogFont(font);
  if (instance == nullptr) return nullptr;
  return new FontObject(font, std::move(instance));
}

FontObject* MakeStockFont(const LOGFONT& font) {
  FontObject* object = NewFont(font);
  if (object == nullptr) return nullptr;
  object->stock = true;
  RegisterObject(object);
  return object;
}

}  // namespace

// Both fonts are made on the first call, whichever is asked for, and then kept; a null from a
// failed attempt is kept too. Values other than SYSTEM_FONT get the dialog font. A negative height
// sets the em (8 * 96 / 72 = 10.67, so 11), a positive one the whole cell.
FontObject* platform::win::StockFont(int which) {
  // The dialog font is 8 points at 96 dpi; the system font is the larger bold one.
  static FontObject* const gui = MakeStockFont(MakeLogFont(-11, FW_NORMAL, "MS Sans Serif"));
  static FontObject* const system = MakeStockFont(MakeLogFont(16, FW_BOLD, "System"));
  return which == SYSTEM_FONT ? system : gui;
}

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (font == nullptr) return nullptr;
  FontObject* object = NewFont(*font);
  if (object != nullptr) RegisterObject(object);
  return static_cast<HFONT>(object);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR faceName) {
  // The flags are compared with zero before narrowing, since a plain cast to BYTE would turn 256
  // into 0.
  LOGFONT font{height,
               width,
               escapement,
               orientation,
               weight,
               static_cast<BYTE>(italic != 0),
               static_cast<BYTE>(underline != 0),
               static_cast<BYTE>(strikeOut != 0),
               static_cast<BYTE>(charSet),
               static_cast<BYTE>(outPrecision),
               static_cast<BYTE>(clipPrecision),
               static_cast<BYTE>(quality),
               static_cast<BYTE>(pitchAndFamily),
               {}};
  if (faceName != nullptr) std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&font);
}
