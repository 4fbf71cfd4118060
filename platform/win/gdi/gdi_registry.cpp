// The registry of live GDI objects and device contexts, stock objects, and the calls that work on
// any object.
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_set>

#include "platform/win/gdi/gdi_dc.h"
#include "platform/win/testing.h"

namespace platform::win {
namespace {

// One mutex guards both pointer sets and the counters. The sets hold addresses only, so a handle
// can be tested for membership without being dereferenced. `live` is keyed by object type and also
// counts device contexts, under OBJ_DC and OBJ_MEMDC.
struct Registry {
  std::mutex mutex;
  std::unordered_set<const GdiObject*> objects;
  std::unordered_set<const HDC__*> dcs;
  std::map<DWORD, int> live;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // outlives every static that may still delete objects
  return *registry;
}

template <typename T>
T* MakeStock(T* object) {
  // The flag has to be set before registration: RegisterObject reads it to leave the object out of
  // the live count, and DeleteObject reads it later to refuse deletion.
  object->stock = true;
  RegisterObject(object);
  return object;
}

// A deleted brush, pen or font must not stay selected anywhere, saved states included.
void DropReferences(GdiObject* object) {
  auto drop = [object](DcState& state) {
    if (state.brush == object) state.brush = LookupBrush(GetStockObject(WHITE_BRUSH));
    if (state.pen == object) state.pen = LookupPen(GetStockObject(BLACK_PEN));
    if (state.font == object) state.font = StockFont(SYSTEM_FONT);
  };
  // LiveDCs returns a copy, so the registry lock is free while the states are changed. That
  // matters because the first GetStockObject call registers its objects and takes the same
  // non-recursive mutex.
  for (HDC__* dc : LiveDCs()) {
    drop(dc->state);
    for (DcState& state : dc->saved) drop(state);
  }
}

}  // namespace

void RegisterObject(GdiObject* object) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.objects.insert(object);
  // Stock objects are left out, so the count reflects only objects that can be deleted;
  // DestroyObject applies the same test to keep both sides balanced.
  if (!object->stock) ++r.live[object->objectType];
}

void DestroyObject(GdiObject* object) {
  {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // The erase decides who may delete. A pointer that is not registered returns here before
    // anything is read through it, so a second call on the same address does not touch freed
    // memory.
    if (r.objects.erase(object) == 0) return;
    if (!object->stock) --r.live[object->objectType];
  }
  // The lock is released by now, so a destructor that came back to the registry would not
  // deadlock.
  delete object;
}

bool IsLiveObject(const GdiObject* object) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.objects.count(object) != 0;
}

void RegisterDC(HDC__* dc) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.dcs.insert(dc);
  // UnregisterDC picks its counter with the same test, so `memory` must not change while the
  // context is registered.
  ++r.live[dc->memory ? OBJ_MEMDC : OBJ_DC];
}

void UnregisterDC(HDC__* dc) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (r.dcs.erase(dc) != 0) --r.live[dc->memory ? OBJ_MEMDC : OBJ_DC];
}

bool IsLiveDC(const HDC__* dc) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.dcs.count(dc) != 0;
}

std::vector<HDC__*> LiveDCs() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::vector<HDC__*> out;
  // The cast restores what RegisterDC was given: the pointers arrived non-const and were only
  // stored as const.
  for (const HDC__* dc : r.dcs) out.push_back(const_cast<HDC__*>(dc));
  return out;
}

BitmapObject* StockBitmap() {
  static BitmapObject* bitmap = MakeStock(new BitmapObject(1, 1, false, false));
  return bitmap;
}

}  // namespace platform::win

using namespace platform::win;

int platform::LiveGdiObjects(DWORD objectType) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  // A lookup with find leaves the map alone, where operator[] would add a zero entry for each type
  // asked about.
  auto it = r.live.find(objectType);
  return it == r.live.end() ? 0 : it->second;
}

HGDIOBJ GetStockObject(int which) {
  // The order of both tables follows the numbering of the stock constants, because they are
  // indexed directly. BLACK_PEN, for example, is one above WHITE_PEN and so picks pens[1]. The
  // first call builds and registers all brushes and pens, whichever object was asked for.
  static BrushObject* const brushes[] = {
      MakeStock(new BrushObject(RGB(255, 255, 255), false)), MakeStock(new BrushObject(RGB(192, 192, 192), false)),
      MakeStock(new BrushObject(RGB(128, 128, 128), false)), MakeStock(new BrushObject(RGB(64, 64, 64), false)),
      MakeStock(new BrushObject(RGB(0, 0, 0), false)),       MakeStock(new BrushObject(RGB(0, 0, 0), true)),
  };
  static PenObject* const pens[] = {
      MakeStock(new PenObject(PS_SOLID, 1, RGB(255, 255, 255))),
      MakeStock(new PenObject(PS_SOLID, 1, RGB(0, 0, 0))),
      MakeStock(new PenObject(PS_NULL, 1, RGB(0, 0, 0))),
  };
  if (which >= WHITE_BRUSH && which <= NULL_BRUSH) return brushes[which];
  if (which >= WHITE_PEN && which <= NULL_PEN) return pens[which - WHITE_PEN];
  if (which == SYSTEM_FONT || which == ANSI_VAR_FONT || which == DEFAULT_GUI_FONT) return StockFont(which);
  return nullptr;
}

DWORD GetObjectType(HGDIOBJ object) {
  // Liveness is checked before the type is read, so a stale handle yields 0 instead of a read
  // through a dead pointer.
  if (object == nullptr || !IsLiveObject(object)) return 0;
  return object->objectType;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (object == nullptr || !IsLiveObject(object) || object->stock) return FALSE;
  // A bitmap selected into a context blocks its own deletion, whereas brushes, pens and fonts are
  // first replaced in the states that use them.
  if (BitmapObject* bitmap = LookupBitmap(object); bitmap != nullptr && bitmap->selectedInto != nullptr) return FALSE;
  if (object->objectType == OBJ_BRUSH || object->objectType == OBJ_PEN || object->objectType == OBJ_FONT) {
    DropReferences(object);
  }
  DestroyObject(object);
  return TRUE;
}

int GetObject(HGDIOBJ object, int bufferSize, LPVOID buffer) {
  if (BitmapObject* bitmap = LookupBitmap(object)) {
    if (buffer == nullptr) return sizeof(BITMAP);
    if (bufferSize < static_cast<int>(sizeof(BITMAP))) return 0;
    // Rows are 4 bytes per pixel without padding, so a bitmap 10 pixels wide reports 40 bytes per
    // row. The pixel pointer is given only for DIB sections; the bitmap keeps ownership, so it is
    // valid no longer than the bitmap.
    BITMAP info{0,
                bitmap->width,
                bitmap->height,
                bitmap->width * 4,
                1,
                32,
                bitmap->dibSection ? static_cast<LPVOID>(bitmap->storage.get()) : nullptr};
    std::memcpy(buffer, &info, sizeof info);
    return sizeof(BITMAP);
  }
  if (FontObject* font = LookupFont(object)) {
    // As with bitmaps, a null buffer asks for the size needed, and a buffer that is too small gets
    // nothing written and returns 0.
    if (buffer == nullptr) return sizeof(LOGFONT);
    if (bufferSize < static_cast<int>(sizeof(LOGFONT))) return 0;
    std::memcpy(buffer, &font->logFont, sizeof(LOGFONT));
    return sizeof(LOGFONT);
  }
  return 0;
}
