// Movable global memory. Every live block is registered so that any handle can be checked before use.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/win/kernel.h"

namespace {

struct Block {
  void* memory = nullptr;
  std::size_t size = 0;
  bool movable = false;
  int lockCount = 0;
};

// Keyed by handle: a fixed block's handle is its memory, a movable block's is a token of its own.
struct BlockRegistry {
  std::mutex mutex;
  std::unordered_map<HGLOBAL, Block> blocks;
};

BlockRegistry& Registry() {
  static BlockRegistry registry;
  return registry;
}

// The platform's blocks are sized by 32-bit counts; a larger request is refused before it reaches the heap.
constexpr std::size_t kMaxBlockSize = 0x7FFFFFFF;

// Zero-byte blocks still get memory so that each has a distinct, valid pointer.
void* Allocate(std::size_t bytes, bool zero) {
  if (bytes > kMaxBlockSize) return nullptr;
  return zero ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
}

Block* Lookup(BlockRegistry& registry, HGLOBAL handle) {
  auto it = registry.blocks.find(handle);
  if (it == registry.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return &it->second;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
  void* memory = Allocate(bytes, flags & GMEM_ZEROINIT);
  if (memory == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  bool movable = flags & GMEM_MOVEABLE;
  HGLOBAL handle = memory;
  if (movable) {
    handle = std::malloc(1);
    if (handle == nullptr) {
      std::free(memory);
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  }
  BlockRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  registry.blocks[handle] = Block{memory, bytes, movable, 0};
  return handle;
}

LPVOID GlobalLock(HGLOBAL memory) {
  BlockRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  Block* block = Lookup(registry, memory);
  if (block == nullptr) return nullptr;
  if (block->movable) ++block->lockCount;
  return block->memory;
}

BOOL GlobalUnlock(HGLOBAL memory) {
  BlockRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  Block* block = Lookup(registry, memory);
  if (block == nullptr) return FALSE;
  if (block->lockCount > 0) --block->lockCount;
  SetLastError(ERROR_SUCCESS);
  return block->lockCount > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, std::size_t bytes, UINT flags) {
  BlockRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  Block* block = Lookup(registry, memory);
  if (block == nullptr) return nullptr;
  if (block->lockCount > 0) {
    // Its lockers hold pointers into it: it may only shrink, in place.
    if (bytes > block->size) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    block->size = bytes;
    return memory;
  }
  void* grown = bytes > kMaxBlockSize ? nullptr : std::realloc(block->memory, bytes ? bytes : 1);
  if (grown == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if ((flags & GMEM_ZEROINIT) && bytes > block->size) {
    std::memset(static_cast<char*>(grown) + block->size, 0, bytes - block->size);
  }
  Block updated{grown, bytes, block->movable, block->lockCount};
  if (updated.movable) {
    *block = updated;
    return memory;
  }
  registry.blocks.erase(memory);
  registry.blocks[grown] = updated;
  return grown;
}

std::size_t GlobalSize(HGLOBAL memory) {
  BlockRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  Block* block = Lookup(registry, memory);
  return block == nullptr ? 0 : block->size;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  BlockRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  Block* block = Lookup(registry, memory);
  if (block == nullptr) return memory;
  std::free(block->memory);
  if (block->movable) std::free(memory);
  registry.blocks.erase(memory);
  return nullptr;
}
