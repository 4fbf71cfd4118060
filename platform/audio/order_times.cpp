/*
 * Fills a table of order start frames on first use and answers from it afterwards. The constructor
 * only copies the bytes; StartFrame measures under the mutex, so callers arriving meanwhile wait
 * and then read the finished table.
 */
#include "platform/audio/order_times.h"

#include <libopenmpt/libopenmpt.h>

#include <cmath>

namespace platform::audio {

OrderTimes::OrderTimes(const void* data, std::size_t size, int rate, std::uint64_t lengthFrames)
    : module_(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size),
      rate_(rate),
      lengthFrames_(lengthFrames) {}

std::uint64_t OrderTimes::StartFrame(DWORD order) {
  std::lock_guard lock(mutex_);
  if (!measured_) Measure();
  return order < starts_.size() ? starts_[order] : lengthFrames_;
}

void OrderTimes::Measure() {
  // Set even if the decoder cannot be made: the bytes are given up below, so no second try is
  // possible, and the empty table then yields the song's length for every order.
  measured_ = true;
  const openmpt_module_initial_ctl ctls[] = {{"play.at_end", "stop"}, {nullptr, nullptr}};
  openmpt_module* module =
      openmpt_module_create_from_memory2(module_.data(), module_.size(), openmpt_log_func_silent, nullptr,
                                         openmpt_error_func_ignore, nullptr, nullptr, nullptr, ctls);
  std::vector<std::uint8_t>().swap(module_);
  if (module == nullptr) return;
  const std::int32_t orders = openmpt_module_get_num_orders(module);
  for (std::int32_t order = 0; order < orders; ++order) {
    const double seconds = openmpt_module_set_position_order_row(module, order, 0);
    starts_.push_back(seconds > 0 ? static_cast<std::uint64_t>(std::llround(seconds * rate_)) : 0);
  }
  openmpt_module_destroy(module);
}

}  // namespace platform::audio
