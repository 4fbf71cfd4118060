// Serialises a Song as an XM module (format version 0x0104) or a 4-channel "M.K." MOD.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/compose/module.h"

namespace compose {

std::vector<uint8_t> WriteXm(const Song& song);
std::vector<uint8_t> WriteMod(const Song& song);

}  // namespace compose
