/*
 * Keeps a per-thread flag that, once set, stays set until that thread ends.
 */
#include "platform/audio/output.h"

namespace platform::audio {
namespace {

thread_local bool t_onOutputThread = false;

}  // namespace

bool Output::OnOutputThread() { return t_onOutputThread; }

void Output::MarkOutputThread() { t_onOutputThread = true; }

}  // namespace platform::audio
