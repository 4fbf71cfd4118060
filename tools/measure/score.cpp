/*
 * Walks the order list and, for each entry, cuts every channel of its pattern into blocks of 16
 * rows. One pass gathers the instruments per channel, the effect letters and a count of identical
 * blocks; the shares are worked out from these at the end. A pattern is read again each time the
 * order list names it, so its blocks count once per play and a repeated pattern has no unique
 * blocks.
 */
#include "tools/measure/score.h"

#include <map>
#include <set>
#include <vector>

namespace measure {
namespace {

constexpr int kBlockRows = 16;

using Command = openmpt::module::command_index;
constexpr Command kCommands[] = {openmpt::module::command_note,        openmpt::module::command_instrument,
                                 openmpt::module::command_volumeffect, openmpt::module::command_effect,
                                 openmpt::module::command_volume,      openmpt::module::command_parameter};

}  // namespace

ScoreFigures MeasureScore(openmpt::module& module) {
  ScoreFigures figures;
  const int orders = module.get_num_orders();
  const int channels = module.get_num_channels();
  std::vector<std::set<int>> instruments(static_cast<size_t>(channels));
  std::map<int, int> plays;
  // Counted ahead of the main loop, so that the first play of a pattern already shows as reused.
  // Orders 0, 1, 0 give two reused out of three.
  for (int order = 0; order < orders; ++order) ++plays[module.get_order_pattern(order)];
  std::map<std::string, int> blocks;
  std::set<char> effects;
  int reused = 0;
  for (int order = 0; order < orders; ++order) {
    const int pattern = module.get_order_pattern(order);
    if (plays[pattern] > 1) ++reused;
    const int rows = module.get_pattern_num_rows(pattern);
    for (int ch = 0; ch < channels; ++ch) {
      for (int start = 0; start < rows; start += kBlockRows) {
        // The block's key is its raw cells, six bytes per row, so two blocks match when every
        // command agrees. The channel is not part of it: the same phrase on two channels counts as
        // a repeat. A pattern of 40 rows ends in a block of 8.
        std::string block;
        bool notes = false;
        for (int row = start; row < rows && row < start + kBlockRows; ++row) {
          for (Command command : kCommands)
            block += static_cast<char>(module.get_pattern_row_channel_command(pattern, row, ch, command));
          int note = module.get_pattern_row_channel_command(pattern, row, ch, openmpt::module::command_note);
          int instrument =
              module.get_pattern_row_channel_command(pattern, row, ch, openmpt::module::command_instrument);
          notes = notes || note != 0;
          if (instrument) instruments[static_cast<size_t>(ch)].insert(instrument);
          int effect = module.get_pattern_row_channel_command(pattern, row, ch, openmpt::module::command_effect);
          int param = module.get_pattern_row_channel_command(pattern, row, ch, openmpt::module::command_parameter);
          // An effect number of 0 can still be a command when it has a parameter, so either one is
          // enough to ask for the letter.
          if (effect || param) {
            std::string letter =
                module.format_pattern_row_channel_command(pattern, row, ch, openmpt::module::command_effect);
            if (!letter.empty() && letter[0] != '.' && letter[0] != ' ') effects.insert(letter[0]);
          }
        }
        // Blocks without a note are left out, or empty stretches would count as repetition.
        if (notes) ++blocks[block];
      }
    }
  }
  int playing = 0, triggered = 0;
  for (const auto& set : instruments) {
    if (set.empty()) continue;
    ++playing;
    triggered += static_cast<int>(set.size());
  }
  int total = 0, once = 0;
  for (const auto& [block, count] : blocks) {
    total += count;
    once += count == 1;
  }
  figures.instruments_per_channel = playing ? static_cast<double>(triggered) / playing : 0;
  figures.reused_orders = orders ? static_cast<double>(reused) / orders : 0;
  // Blocks A, B, A, C make a total of 4 with 2 that occur once, so 0.5. Like the other shares, it
  // stays 0 when there is nothing to divide by.
  figures.unique_blocks = total ? static_cast<double>(once) / total : 0;
  figures.effects.assign(effects.begin(), effects.end());
  return figures;
}

}  // namespace measure
