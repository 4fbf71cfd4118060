// Temporary wrapper objects (FromHandle of a handle that no object owns). A temporary lives until
// the message loop is idle at a handler depth below the one it was last handed out at, so it never
// dangles while a handler that got it is still running (even across a nested modal loop), and never
// outlives the loop that made it.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

namespace mfc {

// Handler nesting: the window procedure of the class library counts every message it handles.
int HandlerDepth();
class HandlerScope {
 public:
  HandlerScope();
  ~HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
};

// Deletes the temporaries handed out above `depth` (all of them for -1).
void DeleteTemporaries(int depth);
// Live temporaries of every kind.
int TemporaryCount();

namespace detail {

void RegisterTemporaryMap(std::function<void(int)> release, std::function<int()> count);

template <typename Wrapper>
class TemporaryMap {
 public:
  using Release = void (*)(Wrapper*);
  explicit TemporaryMap(Release release) : m_release(release) {
    RegisterTemporaryMap([this](int depth) { ReleaseAbove(depth); },
                         [this] { return static_cast<int>(m_entries.size()); });
  }
  ~TemporaryMap() { ReleaseAbove(-1); }
  TemporaryMap(const TemporaryMap&) = delete;
  TemporaryMap& operator=(const TemporaryMap&) = delete;

  template <typename Make>
  Wrapper* Get(const void* handle, Make make) {
    int depth = HandlerDepth();
    auto found = m_entries.find(handle);
    if (found != m_entries.end()) {
      if (depth < found->second.depth) found->second.depth = depth;
      return found->second.object.get();
    }
    std::unique_ptr<Wrapper> object = make();
    Wrapper* raw = object.get();
    m_entries.emplace(handle, Entry{std::move(object), depth});
    return raw;
  }
  // Forgets a handle that an object now owns.
  void Forget(const void* handle) {
    auto found = m_entries.find(handle);
    if (found == m_entries.end()) return;
    m_release(found->second.object.get());
    m_entries.erase(found);
  }

 private:
  struct Entry {
    std::unique_ptr<Wrapper> object;
    int depth;
  };
  void ReleaseAbove(int depth) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
      if (it->second.depth > depth) {
        m_release(it->second.object.get());
        it = m_entries.erase(it);
      } else {
        ++it;
      }
    }
  }

  Release m_release;
  std::unordered_map<const void*, Entry> m_entries;
};

}  // namespace detail
}  // namespace mfc
