// Registry calls over a RegistryTree: open keys hold the tree they were opened in, so a key stays
// consistent while the desktop's associations change underneath it.
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/win/shell.h"
#include "platform/win/shell/shell_internal.h"
#include "platform/win/testing.h"

namespace {

// Answers registry queries from immutable trees of keys. A handle is either one of three fixed
// roots or a pointer to an OpenKey, and Resolve turns both into a tree, a root and a path below
// it. A root takes the injected tree, or else one freshly built from the desktop's files, while an
// opened key keeps its tree and passes it on to keys opened beneath it. RegQueryValue and
// RegQueryValueEx both go through FindDefault and CopyOut. One mutex guards the set of open keys
// and the injected tree, and a key opened here lives until RegCloseKey.
struct OpenKey {
  std::shared_ptr<const platform::RegistryTree> tree;
  HKEY root;
  std::string path;
};

// `keys` holds the open handles, which is how an unknown pointer is recognised without
// dereferencing it. A null `injected` means the desktop's own associations are used.
struct KeyTable {
  std::mutex mutex;
  std::unordered_set<OpenKey*> keys;
  std::shared_ptr<const platform::RegistryTree> injected;
};

KeyTable& Table() {
  static KeyTable table;
  return table;
}

bool IsRoot(HKEY key) { return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE; }

// Where `key` points: a root with the current tree, or an open key. False for an unknown handle.
bool Resolve(HKEY key, OpenKey& where) {
  KeyTable& table = Table();
  if (IsRoot(key)) {
    std::shared_ptr<const platform::RegistryTree> tree;
    {
      std::lock_guard lock(table.mutex);
      tree = table.injected;
    }
    // Reading the desktop's files happens outside the lock, so other registry calls are not held
    // up. The tree is built anew for each call on a root, which is how changed associations become
    // visible.
    if (!tree) tree = std::make_shared<const platform::RegistryTree>(platform::win::DesktopRegistry());
    where = OpenKey{std::move(tree), key, {}};
    return true;
  }
  std::lock_guard lock(table.mutex);
  auto it = table.keys.find(reinterpret_cast<OpenKey*>(key));
  if (it == table.keys.end()) return false;
  where = **it;
  return true;
}

// "htmlfile" and "shell\open" give "htmlfile\shell\open"; an empty path gives the subkey alone.
// Letter case and surplus backslashes are left to the tree, which normalises names on lookup.
std::string Join(const std::string& path, LPCSTR subKey) {
  if (subKey == nullptr || *subKey == '\0') return path;
  return path.empty() ? std::string(subKey) : path + '\\' + subKey;
}

// A root exists even in an empty tree, which has no entry for it.
bool KeyExists(const OpenKey& key) { return key.path.empty() || key.tree->HasKey(key.root, key.path); }

// The default value of `key\subKey`, or the error that reading it gives.
LONG FindDefault(HKEY key, LPCSTR subKey, std::string& value) {
  OpenKey where;
  if (!Resolve(key, where)) return ERROR_INVALID_HANDLE;
  where.path = Join(where.path, subKey);
  if (!KeyExists(where)) return ERROR_FILE_NOT_FOUND;
  const std::string* found = where.tree->DefaultValue(where.root, where.path);
  // A key can exist without a value, as the intermediate keys of a longer path do: it opens, but
  // reading it fails.
  if (found == nullptr) return ERROR_FILE_NOT_FOUND;
  // Copied because `found` points into the tree, which may be freed together with `where` on
  // return.
  value = *found;
  return ERROR_SUCCESS;
}

// Copies the value with its terminator when it fits; reports the size needed either way.
LONG CopyOut(const std::string& value, void* buffer, DWORD capacity, DWORD& size) {
  size = static_cast<DWORD>(value.size() + 1);
  if (buffer == nullptr) return ERROR_SUCCESS;
  // The value "abc" needs 4 bytes: a capacity of 3 fails with size set to 4, so the caller can
  // retry with a large enough buffer.
  if (capacity < size) return ERROR_MORE_DATA;
  std::memcpy(buffer, value.c_str(), size);
  return ERROR_SUCCESS;
}

}  // namespace

namespace platform {

// Affects later calls on the roots only; keys already open keep their tree. Null returns to the
// desktop's associations.
void SetRegistryTree(std::shared_ptr<const RegistryTree> tree) {
  KeyTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.injected = std::move(tree);
}

}  // namespace platform

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  // Tested before the key is looked up, so asking to write to a missing key gives
  // ERROR_ACCESS_DENIED. KEY_READ contains neither of these bits.
  if (access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
  OpenKey where;
  if (!Resolve(key, where)) return ERROR_INVALID_HANDLE;
  where.path = Join(where.path, subKey);
  if (!KeyExists(where)) return ERROR_FILE_NOT_FOUND;
  auto* opened = new OpenKey(std::move(where));
  KeyTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.keys.insert(opened);
  *result = reinterpret_cast<HKEY>(opened);
  return ERROR_SUCCESS;
}

LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, PLONG valueSize) {
  if (valueSize == nullptr && value != nullptr) return ERROR_INVALID_PARAMETER;
  std::string found;
  LONG error = FindDefault(key, subKey, found);
  if (error != ERROR_SUCCESS) return error;
  // With both pointers null the call only tells whether a default value exists.
  if (valueSize == nullptr) return ERROR_SUCCESS;
  DWORD size = 0;
  // A negative size counts as 0; cast directly, it would become a huge capacity and let the copy
  // overrun the buffer.
  error = CopyOut(found, value, *valueSize < 0 ? 0 : static_cast<DWORD>(*valueSize), size);
  *valueSize = static_cast<LONG>(size);
  return error;
}

LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  if (data != nullptr && dataSize == nullptr) return ERROR_INVALID_PARAMETER;
  if (valueName != nullptr && *valueName != '\0') {
    OpenKey where;
    // The handle is still checked, so a bad one is reported as such and not as a missing value.
    return Resolve(key, where) ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE;
  }
  std::string found;
  LONG error = FindDefault(key, nullptr, found);
  if (error != ERROR_SUCCESS) return error;
  if (type != nullptr) *type = REG_SZ;
  if (dataSize == nullptr) return ERROR_SUCCESS;
  // The capacity is passed by value and the size by reference, so the old *dataSize is taken
  // before CopyOut overwrites it with the size needed.
  return CopyOut(found, data, *dataSize, *dataSize);
}

LONG RegCloseKey(HKEY key) {
  // Roots are constants with nothing allocated behind them, so closing one has no effect.
  if (IsRoot(key)) return ERROR_SUCCESS;
  OpenKey* opened = reinterpret_cast<OpenKey*>(key);
  {
    KeyTable& table = Table();
    std::lock_guard lock(table.mutex);
    if (table.keys.erase(opened) == 0) return ERROR_INVALID_HANDLE;
  }
  // Outside the lock, since this may drop the last reference to a tree and free all of it.
  delete opened;
  return ERROR_SUCCESS;
}
