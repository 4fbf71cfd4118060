/*
 * Tracks how deeply message handlers are nested, and releases or counts temporaries across the
 * registered maps through callbacks that hide each map's wrapper type.
 */
#include "platform/mfc/temporary.h"

#include <vector>

namespace mfc {
namespace {

int g_depth = 0;

struct Registered {
  std::function<void(int)> release;
  std::function<int()> count;
};

std::vector<Registered>& Maps() {
  // Built on first use, so a map constructed during static initialization can already register.
  static std::vector<Registered> maps;
  return maps;
}

}  // namespace

int HandlerDepth() { return g_depth; }
HandlerScope::HandlerScope() { ++g_depth; }
HandlerScope::~HandlerScope() { --g_depth; }

void DeleteTemporaries(int depth) {
  for (Registered& map : Maps()) map.release(depth);
}

int TemporaryCount() {
  int total = 0;
  for (Registered& map : Maps()) total += map.count();
  return total;
}

namespace detail {
void RegisterTemporaryMap(std::function<void(int)> release, std::function<int()> count) {
  Maps().push_back({std::move(release), std::move(count)});
}
}  // namespace detail

}  // namespace mfc
