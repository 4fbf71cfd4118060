/*
 * Chains each thread's allowances from the innermost outwards, so they must be destroyed in the
 * reverse order of their construction.
 */
#include "platform/picture/picture_allowance.h"

namespace platform {
namespace {

thread_local PictureAllowance* innermost = nullptr;

}  // namespace

PictureAllowance::PictureAllowance(std::int64_t pixels) : left_(pixels), outer_(innermost) { innermost = this; }

PictureAllowance::~PictureAllowance() { innermost = outer_; }

PictureAllowance* PictureAllowance::Current() { return innermost; }

}  // namespace platform
