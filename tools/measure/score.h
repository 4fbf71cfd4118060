// What a module's pattern data shows as it plays through its order list: how many instruments each
// channel plays, how much the patterns repeat, and which effects it uses.
#pragma once

#include <libopenmpt/libopenmpt.hpp>
#include <string>

namespace measure {

struct ScoreFigures {
  double instruments_per_channel = 0;  // distinct instruments triggered, averaged over the channels that play
  double reused_orders = 0;            // share of orders whose pattern another order also plays
  double unique_blocks = 0;            // share of 16-row single-channel blocks with notes that occur once
  std::string effects;                 // the effect letters used, in the module's own notation
};

ScoreFigures MeasureScore(openmpt::module& module);

}  // namespace measure
