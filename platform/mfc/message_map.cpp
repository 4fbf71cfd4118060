/*
 * Finds handlers by walking static tables from an object's own class through its bases, and runs
 * the one that matches a command.
 */
#include "platform/mfc/message_map.h"

#include "platform/mfc/window.h"

const mfc::MessageMap* CCmdTarget::GetThisMessageMap() {
  static const mfc::MessageMapEntry entries[] = {mfc::detail::kEndOfMap};
  static const mfc::MessageMap map = {nullptr, entries};
  return &map;
}

const mfc::MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT id, int code) {
  const mfc::MessageMapEntry* entry =
      mfc::FindEntry(GetMessageMap(), mfc::EntryKind::Command, WM_COMMAND, static_cast<UINT>(code), id);
  if (!entry) return FALSE;
  // The handler's result is dropped, so TRUE means only that an entry was found.
  entry->handler(this, 0, 0);
  return TRUE;
}

const mfc::MessageMapEntry* mfc::FindEntry(const MessageMap* map, EntryKind kind, UINT message, UINT code, UINT id) {
  for (; map; map = map->base ? map->base() : nullptr) {
    for (const MessageMapEntry* e = map->entries; e->handler; ++e) {
      if (e->kind != kind || e->message != message) continue;
      bool hasCode = kind != EntryKind::Message;
      if (hasCode && e->code != code) continue;
      // Reflected kinds match on message and code alone, as their macros store 0 for the id.
      // Command and Notify accept an inclusive id range.
      bool hasId = kind == EntryKind::Command || kind == EntryKind::Notify;
      if (hasId && (id < e->id || id > e->lastId)) continue;
      return e;
    }
  }
  return nullptr;
}
