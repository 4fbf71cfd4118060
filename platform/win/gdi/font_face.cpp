#include "platform/win/gdi/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "platform/win/gdi/font_recent.h"
#include "platform/win/kernel.h"

namespace platform::win {
namespace {

// Sizes outside this range are clamped: a font taller than a screen helps no one and costs memory.
constexpr double kMinEm = 1.0;
constexpr double kMaxEm = 512.0;
// The cell height of a LOGFONT that leaves the height to us.
constexpr int kDefaultCellHeight = 16;

// Faces are opened and closed on any thread; FreeType wants that done one at a time per library.
std::mutex& LibraryMutex() {
  static std::mutex mutex;
  return mutex;
}

FT_Library Library() {
  // Never released: fonts in the cache may be used until the process ends.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
  }();
  return library;
}

struct Match {
  std::string file;
  int index = 0;
  std::string family;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
};

// What fontconfig is asked for a LOGFONT: nothing else of it takes part in the match.
struct Request {
  std::string family;
  int weight = FW_NORMAL;
  bool italic = false;
  std::string Key() const { return family + '\n' + std::to_string(weight) + (italic ? "i" : ""); }
};

Request RequestFor(const LOGFONT& font) {
  char name[LF_FACESIZE + 1] = {};
  std::memcpy(name, font.lfFaceName, LF_FACESIZE);
  return Request{AnsiToUtf8(name[0] != '\0' ? name : "sans-serif"),
                 font.lfWeight <= 0 ? FW_NORMAL : static_cast<int>(std::min<LONG>(font.lfWeight, 1000)),
                 font.lfItalic != 0};
}

bool MatchFace(const Request& request, Match* match) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(request.weight));
  FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (found == nullptr) return false;
  FcChar8* file = nullptr;
  FcChar8* foundFamily = nullptr;
  const bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch;
  if (ok) {
    match->file = reinterpret_cast<const char*>(file);
    if (FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) == FcResultMatch) {
      match->family = reinterpret_cast<const char*>(foundFamily);
    }
    FcPatternGetInteger(found, FC_INDEX, 0, &match->index);
    FcPatternGetInteger(found, FC_WEIGHT, 0, &match->weight);
    FcPatternGetInteger(found, FC_SLANT, 0, &match->slant);
  }
  FcPatternDestroy(found);
  return ok;
}

// Fontconfig's answer for a request, or nothing when it has none, remembered: every text control
// creates fonts, and a match costs far more than opening a dialog should. Fontconfig's configuration
// is loaded once per process, so an answer stays true; a few recent ones cover any dialog.
std::optional<Match> CachedMatch(const LOGFONT& font) {
  constexpr std::size_t kMatchesKept = 64;
  static std::mutex mutex;
  static RecentMap<std::string, std::optional<Match>> matches(kMatchesKept);
  const Request request = RequestFor(font);
  const std::string key = request.Key();
  {
    std::lock_guard lock(mutex);
    if (const std::optional<Match>* known = matches.Find(key)) return *known;
  }
  std::optional<Match> match(std::in_place);
  if (!MatchFace(request, &*match)) match.reset();
  std::lock_guard lock(mutex);
  matches.Put(key, match);
  return match;
}

std::array<char32_t, 256> BuildCodePageTable() {
  std::array<char32_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const std::string utf8 = AnsiToUtf8(std::string_view(&c, 1), CP_WINDOWS_1254);
    const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
    char32_t cp = 0xFFFD;
    if (utf8.size() == 1) {
      cp = u[0];
    } else if (utf8.size() == 2) {
      cp = ((u[0] & 0x1Fu) << 6) | (u[1] & 0x3Fu);
    } else if (utf8.size() == 3) {
      cp = ((u[0] & 0x0Fu) << 12) | ((u[1] & 0x3Fu) << 6) | (u[2] & 0x3Fu);
    }
    table[byte] = cp;
  }
  return table;
}

}  // namespace

// Fontconfig 2.14 loses a few bytes while parsing its configuration files, once per process. The
// leak checker's fast stacks end inside the library, so only the library's name can single it out;
// every pattern made here is destroyed where it is made. SDL's video start-up loses a block inside
// libdbus the same way. Every program that opens a window draws text, so this is the one place for both.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

char32_t AnsiToCodePoint(unsigned char byte) {
  static const std::array<char32_t, 256> table = BuildCodePageTable();
  return table[byte];
}

std::shared_ptr<FontInstance> FontInstance::ForLogFont(const LOGFONT& font, int scale) {
  // Every instance a font uses is shared through `inUse`; of those no font uses any more, only the
  // few most recent stay open, so that text of ever new sizes cannot hold faces without end.
  constexpr std::size_t kUnusedKept = 16;
  static std::mutex cacheMutex;
  // Never released, like the FreeType library that the faces belong to.
  static auto* inUse = new std::map<std::string, std::weak_ptr<FontInstance>>;
  static auto* recent = new RecentMap<std::string, std::shared_ptr<FontInstance>>(kUnusedKept);
  const std::optional<Match> match = CachedMatch(font);
  if (Library() == nullptr || !match) return nullptr;
  const bool wantBold = font.lfWeight >= FW_SEMIBOLD;
  const bool embolden = wantBold && match->weight < FC_WEIGHT_DEMIBOLD;
  const bool oblique = font.lfItalic != 0 && match->slant == FC_SLANT_ROMAN;
  const std::string key = match->file + '\n' + std::to_string(match->index) + '\n' + std::to_string(font.lfHeight) +
                          'x' + std::to_string(scale) + (embolden ? "b" : "") + (oblique ? "i" : "");
  std::lock_guard lock(cacheMutex);
  if (std::shared_ptr<FontInstance>* kept = recent->Find(key)) return *kept;
  std::shared_ptr<FontInstance> instance = (*inUse)[key].lock();
  if (instance == nullptr) {
    instance.reset(new FontInstance);
    instance->family_ = match->family;
    if (!instance->Open(match->file, match->index, font.lfHeight, scale, embolden, oblique)) {
      inUse->erase(key);
      return nullptr;
    }
    std::erase_if(*inUse, [](const auto& entry) { return entry.second.expired(); });
    (*inUse)[key] = instance;
  }
  recent->Put(key, instance);
  return instance;
}

FontInstance::~FontInstance() {
  std::lock_guard lock(LibraryMutex());
  if (face_ != nullptr) FT_Done_Face(static_cast<FT_Face>(face_));
}

bool FontInstance::Open(const std::string& file, int index, double lfHeight, int deviceScale, bool embolden,
                        bool oblique) {
  FT_Face face = nullptr;
  {
    std::lock_guard lock(LibraryMutex());
    if (FT_New_Face(Library(), file.c_str(), index, &face) != 0) return false;
  }
  face_ = face;
  embolden_ = embolden;
  oblique_ = oblique;
  const double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  // The platform measures the cell by the OS/2 table's usWinAscent and usWinDescent.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  double ascentUnits = face->ascender;
  double descentUnits = -face->descender;
  double averageUnits = 0;
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascentUnits = os2->usWinAscent;
    descentUnits = os2->usWinDescent;
    averageUnits = os2->xAvgCharWidth;
  }
  const double cellUnits = std::max(1.0, ascentUnits + descentUnits);
  const double cellHeight = (lfHeight > 0 ? lfHeight : kDefaultCellHeight) * deviceScale;
  double em = lfHeight < 0 ? -lfHeight * deviceScale : cellHeight * unitsPerEm / cellUnits;
  em = std::clamp(em, kMinEm, kMaxEm * deviceScale);
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0) return false;
  const double scale = em / unitsPerEm;
  if (lfHeight > 0) {
    metrics_.ascent = static_cast<int>(std::lround(ascentUnits * scale));
    metrics_.descent = static_cast<int>(std::lround(cellHeight)) - metrics_.ascent;
  } else {
    metrics_.ascent = static_cast<int>(std::ceil(ascentUnits * scale - 1e-6));
    metrics_.descent = static_cast<int>(std::ceil(descentUnits * scale - 1e-6));
  }
  metrics_.internalLeading = std::max(0, metrics_.Height() - static_cast<int>(std::lround(em)));
  const double lineGap = face->height - (face->ascender - face->descender);
  metrics_.externalLeading = std::max(0, static_cast<int>(std::lround(lineGap * scale)));
  metrics_.aveCharWidth = averageUnits > 0 ? static_cast<int>(std::lround(averageUnits * scale)) : Advance('x');
  metrics_.maxCharWidth = static_cast<int>(std::lround(face->max_advance_width * scale));
  metrics_.underlineThickness = std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale)));
  metrics_.underlineOffset =
      std::max(1, static_cast<int>(std::lround(-face->underline_position * scale - metrics_.underlineThickness / 2.0)));
  const bool hasStrikeout = os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0;
  metrics_.strikeoutThickness = hasStrikeout ? std::max(1, static_cast<int>(std::lround(os2->yStrikeoutSize * scale)))
                                             : metrics_.underlineThickness;
  metrics_.strikeoutOffset = hasStrikeout ? static_cast<int>(std::lround(os2->yStrikeoutPosition * scale))
                                          : static_cast<int>(std::lround(ascentUnits * scale / 3));
  return true;
}

const Glyph& FontInstance::GlyphFor(unsigned char ansi) {
  std::lock_guard lock(mutex_);
  if (auto it = glyphs_.find(ansi); it != glyphs_.end()) return it->second;
  Glyph& glyph = glyphs_[ansi];
  if (ansi < 0x20) return glyph;
  auto face = static_cast<FT_Face>(face_);
  const FT_UInt index = FT_Get_Char_Index(face, AnsiToCodePoint(ansi));
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return glyph;
  FT_GlyphSlot slot = face->glyph;
  if (oblique_) FT_GlyphSlot_Oblique(slot);
  if (embolden_) FT_GlyphSlot_Embolden(slot);
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row =
        bitmap.pitch >= 0 ? bitmap.buffer + y * bitmap.pitch : bitmap.buffer + (glyph.height - 1 - y) * -bitmap.pitch;
    std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width, row, glyph.width);
  }
  return glyph;
}

}  // namespace platform::win
