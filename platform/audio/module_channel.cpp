/*
 * Decodes one module through libopenmpt and ties each decoded stretch to the output frame it lands
 * on. Play and PlayAt set the starting stamp in the position history, and MixInto adds sound to
 * the mix while extending that history chunk by chunk. The heard position is then looked up at an
 * earlier frame, because rendering runs ahead of the ear. An end likewise has two stages: the
 * decoder reaches it, and later it is reported once heard. Nothing here locks, so callers must
 * serialise their calls.
 */
#include "platform/audio/module_channel.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/bass.h"

namespace platform::audio {
namespace {

// The order fills the low word and the row the high one: order 3, row 16 gives 0x00100003. The
// mask keeps a negative order out of the row's bits.
DWORD PackPosition(std::int32_t order, std::int32_t row) {
  return (static_cast<DWORD>(order) & 0xFFFF) | (static_cast<DWORD>(row) << 16);
}

}  // namespace

std::unique_ptr<ModuleChannel> ModuleChannel::Load(const void* data, std::size_t size, DWORD flags, int rate) {
  // Bytes that no format's header fits are refused before a whole player (over a megabyte) is built.
  if (openmpt_probe_file_header(OPENMPT_PROBE_FILE_HEADER_FLAGS_DEFAULT, data, size, size, openmpt_log_func_silent,
                                nullptr, openmpt_error_func_ignore, nullptr, nullptr,
                                nullptr) == OPENMPT_PROBE_FILE_HEADER_RESULT_FAILURE) {
    return nullptr;
  }
  // A module plays once and stops: the decoder must report its end instead of fading or looping.
  const openmpt_module_initial_ctl ctls[] = {{"play.at_end", "stop"}, {nullptr, nullptr}};
  openmpt_module* module = openmpt_module_create_from_memory2(
      data, size, openmpt_log_func_silent, nullptr, openmpt_error_func_ignore, nullptr, nullptr, nullptr, ctls);
  if (module == nullptr) return nullptr;
  // No channel owns the decoder yet, so this path has to destroy it by hand.
  if (openmpt_module_get_num_orders(module) <= 0) {
    openmpt_module_destroy(module);
    return nullptr;
  }
  std::unique_ptr<ModuleChannel> channel(new ModuleChannel(module, rate));
  channel->ApplyFlags(flags);
  // Must come before OrderTimes is built, which answers with this length for orders past the last.
  channel->lengthFrames_ = channel->ToFrames(openmpt_module_get_duration_seconds(module));
  channel->orders_ = std::make_shared<OrderTimes>(data, size, rate, channel->lengthFrames_);
  return channel;
}

ModuleChannel::ModuleChannel(openmpt_module* module, int rate) : module_(module), rate_(rate) {}

ModuleChannel::~ModuleChannel() { openmpt_module_destroy(module_); }

void ModuleChannel::ApplyFlags(DWORD flags) {
  // -1 is libopenmpt's own recommended ramping; 0 switches it off.
  openmpt_module_set_render_param(module_, OPENMPT_MODULE_RENDER_VOLUMERAMPING_STRENGTH,
                                  (flags & BASS_MUSIC_RAMP) ? -1 : 0);
  // FastTracker 2 mixes MOD files like any other module, without the Amiga's resampler.
  openmpt_module_ctl_set_boolean(module_, "render.resampler.emulate_amiga", (flags & BASS_MUSIC_FT2MOD) ? 0 : 1);
}

DWORD ModuleChannel::OrderCount() const { return static_cast<DWORD>(openmpt_module_get_num_orders(module_)); }

std::uint64_t ModuleChannel::ToFrames(double seconds) const {
  // Rounds to the nearest frame: 1.5 s at 44100 Hz is frame 66150. Zero, negative and NaN times
  // give 0.
  return seconds > 0 ? static_cast<std::uint64_t>(std::llround(seconds * rate_)) : 0;
}

std::uint64_t ModuleChannel::DecoderSongFrame() const { return ToFrames(openmpt_module_get_position_seconds(module_)); }

DWORD ModuleChannel::DecoderPosition() const {
  return PackPosition(openmpt_module_get_current_order(module_), openmpt_module_get_current_row(module_));
}

void ModuleChannel::Play(std::uint64_t frame) {
  if (playing_) return;
  // PlayAt seeks back to the first row and also clears the end flags, which a plain restart would
  // leave set.
  if (ended_) {
    PlayAt(0, 0, true, frame);
    return;
  }
  playing_ = true;
  // An empty run makes the position known at once; the first chunk mixed at the same frame extends
  // or replaces it.
  history_.Record(frame, DecoderPosition(), DecoderSongFrame(), 0);
}

bool ModuleChannel::PlayAt(DWORD order, DWORD row, bool reset, std::uint64_t frame) {
  const std::int32_t orders = openmpt_module_get_num_orders(module_);
  if (order >= static_cast<DWORD>(orders)) return false;
  const std::int32_t pattern = openmpt_module_get_order_pattern(module_, static_cast<std::int32_t>(order));
  // A negative row count cast to unsigned would let nearly any row through; clamped to 0 it
  // refuses them all.
  if (row >= static_cast<DWORD>(std::max(0, openmpt_module_get_pattern_num_rows(module_, pattern)))) return false;
  // Without a reset, notes sounding at the target are picked up as if the song had played there.
  openmpt_module_ctl_set_boolean(module_, "seek.sync_samples", reset ? 0 : 1);
  const double seconds =
      openmpt_module_set_position_order_row(module_, static_cast<std::int32_t>(order), static_cast<std::int32_t>(row));
  // An end rendered before the jump but not yet heard is forgotten, and the new play-through can
  // report its own.
  ended_ = false;
  endReported_ = false;
  playing_ = true;
  history_.Record(frame, PackPosition(static_cast<std::int32_t>(order), static_cast<std::int32_t>(row)),
                  ToFrames(seconds), 0);
  return true;
}

void ModuleChannel::Stop() {
  playing_ = false;
  // ended_ stays set, so the next Play still begins from the start.
  if (ended_) endReported_ = true;
}

void ModuleChannel::MixInto(float* out, std::size_t frames, std::uint64_t firstFrame) {
  std::size_t done = 0;
  while (playing_ && done < frames) {
    const std::size_t wanted = std::min(kChunkFrames, frames - done);
    // Past the last row the decoder reports where it would go next, so a position only counts
    // once frames were rendered from it.
    const DWORD position = DecoderPosition();
    // Read before decoding, since the read below moves the decoder on.
    const std::uint64_t songFrame = DecoderSongFrame();
    const std::size_t got = openmpt_module_read_interleaved_float_stereo(module_, rate_, wanted, chunk_.data());
    if (got == 0) {
      playing_ = false;
      ended_ = true;
      // The first frame without sound from this module: with firstFrame 1000 and 300 frames done,
      // it is 1300.
      endFrame_ = firstFrame + done;
      break;
    }
    history_.Record(firstFrame + done, position, songFrame, got);
    float* target = out + 2 * done;
    // Added, not assigned, so several modules can share one buffer; it must already hold silence
    // or the mix so far.
    for (std::size_t i = 0; i < 2 * got; ++i) target[i] += chunk_[i];
    // A short read is not the end: the loop asks again, and only a read of 0 frames stops the
    // module.
    done += got;
  }
}

DWORD ModuleChannel::HeardPosition(std::uint64_t heardFrame) {
  history_.DropBefore(heardFrame);
  DWORD position = 0;
  // The decoder's own position serves only while nothing has been recorded, as dropping history
  // keeps the last stamp.
  return history_.At(heardFrame, &position) ? position : DecoderPosition();
}

std::optional<std::uint64_t> ModuleChannel::PendingEndFrame() const {
  if (!ended_ || endReported_) return std::nullopt;
  return endFrame_;
}

bool ModuleChannel::TakeHeardEnd(std::uint64_t heardFrame) {
  if (!ended_ || endReported_ || heardFrame < endFrame_) return false;
  endReported_ = true;
  return true;
}

}  // namespace platform::audio
