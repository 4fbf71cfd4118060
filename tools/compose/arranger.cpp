/*
 * Turns a Plan into a Song by writing a separate pattern for each entry of the plan's orders, so a
 * section that comes back can be varied by its pass number. A SectionWriter fills one pattern:
 * control effects first, then the layers that make their own notes, then echoes and doubles copied
 * from those, and finally loudness and panning over the whole pattern. All of them write through
 * Put, which replaces a note, and Effect, which gives way to an effect already in the cell. The
 * order of the steps therefore decides which effect wins.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/compose/melody.h"
#include "tools/compose/plan.h"

namespace compose {
namespace {

constexpr uint8_t kArpeggio = 0x0, kPortaUp = 0x1, kPortaDown = 0x2, kTonePorta = 0x3, kVibrato = 0x4, kPanning = 0x8,
                  kTremolo = 0x7, kOffset = 0x9, kVolumeSlide = 0xA, kBreak = 0xD, kExtended = 0xE, kSpeed = 0xF;
// The sub-command is the high nibble and its value the low one: kNoteCut | 2 gives 0xC2, a cut at
// tick 2.
constexpr uint8_t kRetrigger = 0x90, kNoteCut = 0xC0, kNoteDelay = 0xD0;  // kExtended's sub-commands
constexpr uint8_t kPanSlide = 0x19;                                       // XM only

// The level of a section by its intensity, in decibels, before the plan's dynamics scale it.
constexpr double kIntensityLevel[] = {-7.0, -4.0, -1.5, 0.0};

// A well-mixed hash of a cell's place, so that velocities stray the same way on every run.
uint32_t Scatter(uint32_t a, uint32_t b, uint32_t c) {
  // The constants added to b and c keep channel 0 and row 0 from turning their terms into zero.
  // Unsigned arithmetic wraps, so overflow is harmless here.
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15, h *= 0x2C1B3C6Du, h ^= h >> 12;
  return h;
}

// Writes the pattern for one playing of a section. It keeps references to the plan and the
// section, so both must outlive it. Write is meant to be called once, since a second call would
// lift and scale the same cells again.
class SectionWriter {
 public:
  // `pass` counts the earlier orders of the same section; `order` is this one's place in the song.
  SectionWriter(const Plan& plan, const Section& section, int pass, int order)
      : plan_(plan),
        s_(section),
        pass_(pass),
        order_(order),
        chords_(ParseChords(section.chords)),
        pattern_(plan.mod ? 64 : section.rows, plan.channels),
        bar_(plan.bar_rows),
        body_(section.ending ? section.rows - 2 * plan.bar_rows : section.rows) {
    // A MOD pattern has 64 rows whatever the section's length, so a longer section is refused. An
    // ending needs two bars of its own, and a section shorter than that makes body_ negative.
    if (chords_.empty() || section.rows > pattern_.rows() || body_ < 0)
      throw std::runtime_error("bad section in " + plan.name);
  }

  // Control effects go in first because Effect never replaces one, so speed and break commands
  // keep their cells. Lift comes before the copies, which thus take over notes already transposed
  // and must not be lifted again. Shape follows the copies, so that sources and copies are each
  // scaled once, and Pan comes last to use only the room that is left.
  Pattern Write() {
    WriteControl();
    for (int ch = 0; ch < plan_.channels; ++ch) {
      const Layer& layer = plan_.layers[ch];
      if (layer.role == Role::kEcho || layer.role == Role::kDouble) continue;
      if (ActiveAnywhere(layer)) WriteLayer(ch, layer);
      Mask(ch, layer);
      if (s_.ending) WriteEnding(ch, layer);
      Lift(ch, layer);
    }
    // Echoes and doubles wait for a second loop because their source may sit on a higher channel,
    // which must be complete before it is read.
    for (int ch = 0; ch < plan_.channels; ++ch) {
      const Layer& layer = plan_.layers[ch];
      if (!ActiveAnywhere(layer) || (layer.role != Role::kEcho && layer.role != Role::kDouble)) continue;
      Copy(ch, layer);
      Mask(ch, layer);
    }
    // Put leaves effects alone, so a tempo or break command on the last row survives this
    // note-off.
    if (s_.ending)
      for (int ch = 0; ch < plan_.channels; ++ch) Put(s_.rows - 1, ch, kNoteOff, 0, -1);
    Shape();
    Pan();
    return pattern_;
  }

 private:
  // The section's intensity at a row: its arc, group of bars by group, or the section's own.
  int IntensityAt(int row) const {
    if (s_.arc.empty()) return s_.intensity;
    // With 16-row bars and arc_bars of 4, row 70 falls in group 70 / 64 = 1 and takes the arc's
    // second digit. Rows beyond the arc's end keep its last digit.
    size_t group = static_cast<size_t>(row / (s_.arc_bars * bar_));
    return s_.arc[std::min(group, s_.arc.size() - 1)] - '0';
  }
  static bool Active(const Layer& layer, int intensity) {
    return intensity >= layer.min_intensity && intensity <= layer.max_intensity;
  }
  bool ActiveAnywhere(const Layer& layer) const {
    if (s_.arc.empty()) return Active(layer, s_.intensity);
    for (char c : s_.arc)
      if (Active(layer, c - '0')) return true;
    return false;
  }
  // Silences the layer in the groups of bars where the arc leaves it out.
  void Mask(int ch, const Layer& layer) {
    if (s_.arc.empty()) return;
    // Starting from true gives a layer that is left out at row 0 a note-off there, which stops a
    // note still ringing from the previous pattern.
    bool was = true;
    for (int row = 0; row < body_; ++row) {
      bool active = Active(layer, IntensityAt(row));
      Cell& c = pattern_.at(row, ch);
      // The song's speed and breaks stay whoever plays on the channel.
      if (!active) c = c.effect == kSpeed || c.effect == kBreak ? Cell{.effect = c.effect, .param = c.param} : Cell{};
      // Only the first silent row gets the note-off, and it must come after the cell is cleared or
      // it would be wiped. When the layer returns, it is heard again from its next written note.
      if (!active && was) Put(row, ch, kNoteOff, 0, -1);
      was = active;
    }
  }

  // A climax carries the tunes and the chords' figures up, the bass and drums stay where they are.
  void Lift(int ch, const Layer& layer) {
    bool tune = layer.role == Role::kLead || layer.role == Role::kCounter || layer.role == Role::kArp ||
                layer.role == Role::kBroken;
    // Runs over all rows of the section, so the closing note of an ending is lifted too.
    for (int row = 0; tune && s_.lift && row < s_.rows; ++row) {
      Cell& c = pattern_.at(row, ch);
      if (c.note && c.note != kNoteOff) c.note = static_cast<uint8_t>(std::clamp(c.note + s_.lift, 1, 96));
    }
  }

  int InstrumentFor(const Layer& layer) const {
    if (layer.colours.empty()) return layer.instrument;
    // The colours rotate with the passes: with three colours and s_.colour at 1, passes 0, 1 and 2
    // take entries 1, 2 and 0.
    return layer.colours[static_cast<size_t>(pass_ + s_.colour) % layer.colours.size()];
  }

  // Velocities follow the section's intensity and its crescendo, and stray a little, as a player's do.
  void Shape() {
    for (int row = 0; row < s_.rows; ++row) {
      // Dynamics scale the decibels, not the volume: intensity 1 at dynamics 50 gives -4 * 0.5 =
      // -2 dB, a factor of about 0.79, so volume 64 becomes 51. At dynamics 0 all intensities are
      // equally loud.
      double level = kIntensityLevel[std::clamp(IntensityAt(row), 0, 3)] * plan_.dynamics / 100.0;
      double grow = s_.crescendo ? 0.55 + 0.45 * row / std::max(1, s_.rows - 1) : 1.0;
      for (int ch = 0; ch < plan_.channels; ++ch) {
        Cell& c = pattern_.at(row, ch);
        // A negative volume means the cell sets none, as with notes reached by a slide; giving it
        // one here would break the slide's even level.
        if (!c.note || c.note == kNoteOff || c.volume < 0) continue;
        // The hash is folded to -100..100 and scaled by humanise, so humanise 10 moves a volume by
        // at most 10 percent. The order is part of the hash, so a repeated section strays
        // differently.
        double stray = (static_cast<int>(Scatter(order_, ch, row) % 201) - 100) / 100.0 * plan_.humanise / 100.0;
        double v = c.volume * std::pow(10.0, level / 20) * grow * (1 + stray);
        // The floor of 1 keeps a quiet note from vanishing altogether.
        c.volume = std::clamp(static_cast<int>(std::lround(v)), 1, 64);
      }
    }
  }

  // A layer's panning goes with each of its notes in an XM, where each instrument brings its own; a
  // MOD's channel keeps its panning, so it is set once, on the first cell that has room.
  void Pan() {
    for (int ch = 0; ch < plan_.channels; ++ch) {
      int pan = plan_.layers[ch].pan;
      // A negative pan means the layer asks for no panning, and the loop does not run.
      for (int row = 0; pan >= 0 && row < s_.rows; ++row) {
        Cell& c = pattern_.at(row, ch);
        // A note that already carries an effect, such as a delay or an offset, keeps it and goes
        // without the panning command.
        if (!plan_.mod && c.instrument) Effect(row, ch, kPanning, static_cast<uint8_t>(pan));
        // An arpeggio that runs on every row gives up one row's chord for it.
        if (plan_.mod && !c.note && c.volume < 0 && c.effect == kArpeggio) {
          // Written straight into the cell, because Effect would refuse one that holds an
          // arpeggio.
          c.effect = kPanning;
          c.param = static_cast<uint8_t>(pan);
          break;
        }
      }
    }
  }

  // Chords repeat when the section outlasts them: with 16 rows a chord and two chords, row 40
  // gives 40 / 16 = 2 and wraps to the first.
  const Chord& ChordAt(int row) const { return chords_[(row / s_.rows_per_chord) % chords_.size()]; }
  // Capped at the section's last row, so the last chord is followed by itself and not by the first
  // chord or the next section's.
  const Chord& NextChordAfter(int row) const { return ChordAt(std::min(row + s_.rows_per_chord, s_.rows - 1)); }

  // Rows outside the section are dropped silently, which lets callers run past its end. The cell's
  // effect is left as it is. A volume of -1 means none is set, and a note-off never carries an
  // instrument or a volume.
  void Put(int row, int ch, int note, int instrument, int volume) {
    if (row < 0 || row >= s_.rows) return;
    Cell& c = pattern_.at(row, ch);
    c.note = static_cast<uint8_t>(note);
    c.instrument = static_cast<uint8_t>(note == kNoteOff ? 0 : instrument);
    c.volume = note == kNoteOff ? -1 : std::clamp(volume, -1, 64);
  }
  // The first effect written to a cell stays, so callers write the more important one first.
  void Effect(int row, int ch, uint8_t effect, uint8_t param) {
    if (row < 0 || row >= s_.rows) return;
    Cell& c = pattern_.at(row, ch);
    if (c.HasEffect()) return;
    c.effect = effect;
    c.param = param;
  }

  void WriteControl() {
    int ch = plan_.control_channel;
    for (int row = 0; !plan_.swing.empty() && row < s_.rows; ++row)
      Effect(row, ch, kSpeed, static_cast<uint8_t>(plan_.swing[row % plan_.swing.size()]));
    // An explicit break row wins. Otherwise a MOD section shorter than 64 rows breaks on its last
    // row, row 47 for 48 rows, so the empty rest of the pattern is not played.
    int last = s_.break_row >= 0 ? s_.break_row : (plan_.mod && s_.rows < 64 ? s_.rows - 1 : -1);
    if (last >= 0) Effect(last, plan_.channels - 1, kBreak, 0);
    // Slows the last bar on every second row: tempo 125 goes to 121, 115, 109 and so on. Effect F
    // reads values below 32 as ticks per row, so the floor of 32 keeps each value a tempo.
    if (s_.ending && plan_.ritardando)
      for (int step = 0; step < bar_; step += 2)
        Effect(s_.rows - bar_ + step, plan_.channels - 1, kSpeed,
               static_cast<uint8_t>(std::max(32, plan_.tempo - 3 * step - 4)));
  }

  // The layer's template for the intensity the arc has reached at `row`.
  const std::string& Template(const Layer& layer, int row) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    if (layer.patterns.empty()) return kNone;
    // A layer with min_intensity 1 and two patterns uses the first at intensity 1 and the second
    // at 2 and 3. Below the minimum it takes the first, and Mask clears those rows afterwards.
    size_t step = static_cast<size_t>(std::max(0, IntensityAt(row) - layer.min_intensity));
    return layer.patterns[std::min(step, layer.patterns.size() - 1)];
  }

  void WriteLayer(int ch, const Layer& layer) {
    switch (layer.role) {
      case Role::kDrums:
        return Drums(ch, layer);
      case Role::kBass:
        return Bass(ch, layer);
      case Role::kChord:
        return ChordVoice(ch, layer);
      case Role::kArp:
        return Arpeggio(ch, layer);
      case Role::kBroken:
        return Broken(ch, layer);
      case Role::kLead:
      case Role::kCounter:
        return Melody(ch, layer);
      case Role::kFx:
        return Fx(ch, layer);
      case Role::kBreak:
        return Slices(ch, layer);
      case Role::kEcho:
      case Role::kDouble:
        return;
    }
  }

  int KitInstrument(char letter) const {
    const Kit& k = plan_.kit;
    // Setting bit 0x20 lower-cases a letter, so accented and plain strokes find the same
    // instrument. A '.' already has that bit and falls through to 0, which callers treat as a
    // rest.
    switch (letter | 0x20) {
      case 'k':
        return k.kick;
      case 's':
        return k.snare;
      case 'h':
        return k.hat;
      case 'o':
        return k.open_hat;
      case 'c':
        return k.clap;
      case 't':
        return k.tom_low;
      case 'm':
        return k.tom_high;
      case 'r':
        return k.rim;
      case 'p':
        return k.shaker;
      case 'y':
        return k.crash;
      default:
        return 0;
    }
  }

  // The fill of a bar: the whole fill before a section that leads on, its second half every fourth bar
  // (every eighth in a quiet section), nothing elsewhere; -1 where the groove plays.
  int FillStart(const Layer& layer, int bar, int bars) const {
    // At intensity 2, an eight-bar section gets a half fill in bar 3 and a whole one in bar 7,
    // counting from 0. At intensity 1, bar 7 is the only candidate, but as the last bar it gets
    // none. The section's own intensity counts here, not the arc's.
    if (layer.fill.empty() || s_.ending) return -1;
    bool last = bar == bars - 1;
    if (last && s_.intensity >= 2) return 0;
    int every = s_.intensity >= 2 ? 4 : 8;
    if (!last && bar % every == every - 1) return bar_ / 2;
    return -1;
  }

  void Drums(int ch, const Layer& layer) {
    // The pass is part of the seed, so each repeat draws its own ghost strokes.
    synth::Rng rng(s_.seed * 131 + pass_ * 17 + ch);
    int bars = std::max(1, s_.rows / bar_);
    for (int row = 0; row < body_; ++row) {
      const std::string& groove = Template(layer, row);
      if (groove.empty()) continue;
      // The ghost stroke is the groove's first letter that is not a rest, made unaccented. In a
      // groove of rests alone the search returns npos; the modulo brings it back into range and
      // the ghost stays a '.', which plays nothing.
      char ghost = static_cast<char>(groove[groove.find_first_not_of('.') % groove.size()] | 0x20);
      int at = row % bar_, start = s_.rows >= bar_ ? FillStart(layer, row / bar_, bars) : -1;
      bool in_fill = start >= 0 && at >= start;
      // The fill is indexed from the start of the bar, so a fill that starts halfway plays the
      // later part of its text.
      char letter = in_fill ? layer.fill[at % layer.fill.size()] : groove[row % groove.size()];
      // Later passes add ghost strokes where the groove rests, as a drummer would.
      if (letter == '.' && pass_ > 0 && !in_fill && rng.Chance(6)) letter = ghost;
      int instrument = KitInstrument(letter);
      if (!instrument) continue;
      bool accent = letter >= 'A' && letter <= 'Z';
      // Capitals play at the layer's volume and small letters at five eighths of it: 48 becomes
      // 30.
      Put(row, ch, NoteOf(0, 4), instrument, accent ? layer.volume : layer.volume * 5 / 8);
      if (in_fill && (letter | 0x20) == 't') Effect(row, ch, kPortaDown, 0x0C);
      // A closed hat is choked after a tick or two, as the pedal closes.
      if (layer.cut && (letter | 0x20) == 'h') Effect(row, ch, kExtended, static_cast<uint8_t>(kNoteCut | layer.cut));
      // On every second pass, a snare on the last row of a fill becomes a roll, retriggered every
      // 3 ticks.
      if (in_fill && at == bar_ - 1 && pass_ % 2 == 1 && (letter | 0x20) == 's')
        Effect(row, ch, kExtended, kRetrigger | 3);
    }
  }

  // Turns a bass letter into a note above the current chord's root. The result 0 means no new
  // note, so in Bass the previous one rings on.
  int Degree(char d, int row, const Layer& layer) const {
    const Chord& chord = ChordAt(row);
    int root = chord.RootIn(layer.octave);
    if (d == 'R' || d == 'r') return chord.BassIn(layer.octave);
    // The intervals are semitones above the root; a chord that lacks one gets a major third, fifth
    // or minor seventh instead.
    auto interval = [&](size_t i, int fallback) { return i < chord.intervals.size() ? chord.intervals[i] : fallback; };
    switch (d) {
      case '3':
        return root + interval(0, 4);
      case '5':
        return root + interval(1, 7);
      case '6':
        return root + 9;
      case '7':
        return root + interval(2, 10);
      case '8':
        return root + 12;
      case 'b': {
        // Approaches the next chord's root from a semitone below, moved up an octave if that lies
        // more than 5 under the present root. With root 40 and next root 33, 32 is below 35, so
        // the note is 44. The row is first taken back to the chord's start so that the lookup
        // lands on the next chord.
        int next = NextChordAfter(row - row % s_.rows_per_chord).RootIn(layer.octave);
        return next - 1 < root - 5 ? next + 11 : next - 1;
      }
      default:
        return 0;
    }
  }

  void Bass(int ch, const Layer& layer) {
    synth::Rng rng(s_.seed * 31 + ch);
    int previous = 0;
    for (int row = 0; row < body_; ++row) {
      const std::string& line = Template(layer, row);
      if (line.empty()) continue;
      char d = line[row % line.size()];
      if (d == '-') {
        Put(row, ch, kNoteOff, 0, -1);
        // With no note sounding there is nothing to slide from, so the next one must be struck.
        previous = 0;
        continue;
      }
      // A later pass answers some off-beat notes with the fifth or the octave.
      if (pass_ > 0 && row % plan_.beat_rows != 0 && (d == 'R' || d == 'r') && rng.Chance(15))
        d = rng.Chance(50) ? '5' : '8';
      int note = Degree(d, row, layer);
      if (!note) continue;
      int volume = d == 'r' ? layer.volume * 5 / 8 : layer.volume;
      // A slid note has neither instrument nor volume, since an instrument would restart its
      // level; the tone portamento then bends the sounding note to the new pitch.
      if (previous && layer.slide && note != previous && rng.Chance(layer.slide)) {
        Put(row, ch, note, 0, -1);
        Effect(row, ch, kTonePorta, 0x40);
      } else {
        Put(row, ch, note, InstrumentFor(layer), volume);
      }
      previous = note;
    }
  }

  std::vector<int> Voicing(int row, const Layer& layer, int count) const {
    return ChordAt(row).TonesFrom(NoteOf(5, layer.octave), count);
  }

  // Swells from volume 8 to `volume`, one slide row in three.
  void FadeIn(int ch, int row, int volume) {
    // The slide adds 1 on each tick but the first, hence speed - 1 a row. From 8 to 48 at speed 6
    // that is 5 a row, so 8 slides on rows 1, 4 and so on to 22.
    int per_row = std::max(1, plan_.speed - 1);
    for (int step = 0; step * per_row < volume - 8; ++step) Effect(row + 1 + 3 * step, ch, kVolumeSlide, 0x10);
  }

  void ChordVoice(int ch, const Layer& layer) {
    for (int row = 0; row < body_; ++row) {
      const std::string& rhythm = Template(layer, row);
      bool change = row % s_.rows_per_chord == 0;
      // Without a rhythm the voice is struck once at each chord change and held between.
      char mark = rhythm.empty() ? (change ? 'x' : '.') : rhythm[row % rhythm.size()];
      if (mark == '-') Put(row, ch, kNoteOff, 0, -1);
      if (mark != 'x' && mark != 'X') continue;
      int note = Voicing(row, layer, layer.voice + 1)[layer.voice];
      bool swell = s_.fade_in && row == 0;
      int volume = mark == 'X' ? layer.volume : layer.volume * 7 / 8;
      Put(row, ch, note, InstrumentFor(layer), swell ? 8 : volume);
      if (swell) FadeIn(ch, row, volume);
    }
    // Comes after the notes and the fade-in, so it fills only cells that neither has taken.
    Sustain(ch, layer);
  }

  // Held chord notes shimmer at full intensity (string tremolo) and sway across the field, a slide
  // right over the first half of each chord and back over the second.
  void Sustain(int ch, const Layer& layer) {
    for (int row = 0; row < body_; ++row) {
      // Skips note-offs as well as notes. Where tremolo is written below, the sway finds the cell
      // taken and is dropped.
      if (pattern_.at(row, ch).note) continue;
      if (layer.tremolo && IntensityAt(row) >= 3) Effect(row, ch, kTremolo, static_cast<uint8_t>(layer.tremolo));
      if (layer.sway && !plan_.mod)
        Effect(row, ch, kPanSlide, row % s_.rows_per_chord < s_.rows_per_chord / 2 ? layer.sway << 4 : layer.sway);
    }
  }

  void Arpeggio(int ch, const Layer& layer) {
    for (int row = 0; row < body_; ++row) {
      const std::string& rhythm = Template(layer, row);
      const Chord& chord = ChordAt(row);
      char mark = rhythm.empty() ? (row % s_.rows_per_chord == 0 ? 'x' : '.') : rhythm[row % rhythm.size()];
      if (mark == '-') {
        Put(row, ch, kNoteOff, 0, -1);
        continue;
      }
      if (mark == 'x') Put(row, ch, chord.RootIn(layer.octave), InstrumentFor(layer), layer.volume);
      // Each interval has one hex digit of the parameter, hence the cap at 15: a minor chord of 3
      // and 7 gives 0x37. The chord must hold at least two intervals.
      int third = std::min(chord.intervals[0], 15), fifth = std::min(chord.intervals[1], 15);
      // Repeated on rows without a strike too, because the effect lasts only for its own row.
      Effect(row, ch, kArpeggio, static_cast<uint8_t>(third << 4 | fifth));
    }
  }

  void Broken(int ch, const Layer& layer) {
    for (int row = 0; row < body_; ++row) {
      const std::string& figure = Template(layer, row);
      if (figure.empty()) continue;
      char mark = figure[row % figure.size()];
      if (mark == '-') Put(row, ch, kNoteOff, 0, -1);
      // The digits 0 to 7 pick one of the eight tones asked for below; other marks leave the last
      // note ringing.
      if (mark < '0' || mark > '7') continue;
      int note = Voicing(row, layer, 8)[mark - '0'];
      Put(row, ch, note, InstrumentFor(layer), row % plan_.beat_rows == 0 ? layer.volume : layer.volume * 3 / 4);
    }
  }

  void Melody(int ch, const Layer& layer) {
    // The seed leaves the pass out, so each repeat starts from the same tune, which Ornament then
    // varies with random numbers of its own.
    synth::Rng rng(s_.seed * 7919 + (layer.role == Role::kCounter ? 17 : 0));
    MelodyContext context{plan_, s_, layer, body_, chords_};
    std::vector<NoteEvent> events = ComposeMelody(context, rng);
    if (pass_ > 0) {
      synth::Rng variation(s_.seed * 613 + pass_ * 7 + ch);
      Ornament(events, context, variation);
    }
    int previous = 0;
    for (const NoteEvent& e : events) {
      if (e.note == kNoteOff) {
        Put(e.row, ch, kNoteOff, 0, -1);
        previous = 0;
        continue;
      }
      // Only steps of up to 5 semitones glide, and only from a note still sounding; a note-off
      // resets previous to 0.
      bool glide = previous && layer.slide && std::abs(e.note - previous) <= 5 && rng.Chance(layer.slide);
      int volume = e.row % bar_ == 0 ? layer.volume : layer.volume - 6;
      if (glide) {
        Put(e.row, ch, e.note, 0, -1);
        Effect(e.row, ch, kTonePorta, 0x28);
        // Parameter 0 carries on at the last slide speed, giving the glide a second row to arrive.
        Effect(e.row + 1, ch, kTonePorta, 0);
      } else {
        Put(e.row, ch, e.note, InstrumentFor(layer), volume);
        if (e.delay) Effect(e.row, ch, kExtended, static_cast<uint8_t>(kNoteDelay | e.delay));
      }
      // Vibrato starts two rows in, clear of a glide's two rows, and only on notes of 4 rows or
      // more: a note of length 4 gets it on its last two.
      for (int row = e.row + 2; layer.vibrato && e.length >= 4 && row < e.row + e.length; ++row)
        Effect(row, ch, kVibrato, static_cast<uint8_t>(layer.vibrato));
      previous = e.note;
    }
  }

  // Each slice starts the break at the row it names, by a sample offset (9xx, 256 frames a step).
  void Slices(int ch, const Layer& layer) {
    for (int row = 0; row < body_; ++row) {
      const std::string& slices = Template(layer, row);
      if (slices.empty()) continue;
      char mark = slices[row % slices.size()];
      int slice = mark >= '0' && mark <= '9' ? mark - '0' : mark >= 'a' && mark <= 'f' ? mark - 'a' + 10 : -1;
      if (slice < 0) continue;
      Put(row, ch, NoteOf(0, 4), InstrumentFor(layer), layer.volume);
      // For this role layer.delay is the length of a slice in frames: slice 3 of 2048 frames gives
      // 6144 / 256 = 24. Slice 0 starts at the beginning and needs no effect.
      if (slice) Effect(row, ch, kOffset, static_cast<uint8_t>(std::min(255, slice * layer.delay / 256)));
    }
  }

  void Fx(int ch, const Layer& layer) {
    if (s_.intensity >= 2 && plan_.kit.crash) Put(0, ch, NoteOf(0, 4), plan_.kit.crash, layer.volume);
    if (s_.riser && layer.voice && s_.rows >= bar_) {
      // The riser fills the last bar of the body and takes layer.voice as its instrument. From
      // volume 16, odd rows raise the pitch and even rows the volume.
      int start = body_ - bar_;
      Put(start, ch, NoteOf(0, 3), layer.voice, 16);
      for (int row = start + 1; row < body_; ++row)
        Effect(row, ch, row % 2 ? kPortaUp : kVolumeSlide, row % 2 ? 0x08 : 0x20);
    }
  }

  // The final chord is the first of the ending section: the piece closes where that section set out.
  void WriteEnding(int ch, const Layer& layer) {
    // With 64 rows and 16-row bars the closing chord is struck at row 32, held for a bar, faded
    // from row 48 to 62 and cut at row 63 by Write.
    int start = body_;
    const Chord& chord = chords_.front();
    int note = 0;
    switch (layer.role) {
      case Role::kChord:
        note = chord.TonesFrom(NoteOf(5, layer.octave), layer.voice + 1)[layer.voice];
        break;
      case Role::kBass:
        note = chord.RootIn(layer.octave);
        break;
      case Role::kLead:
        note = chord.TonesFrom(NoteOf(plan_.key, layer.octave), 1)[0];
        break;
      case Role::kDrums:
        // Several channels may carry drums, so only the one on the control channel strikes the
        // final kick.
        if (ch == plan_.control_channel && plan_.kit.kick) Put(start, ch, NoteOf(0, 4), plan_.kit.kick, layer.volume);
        return;
      case Role::kFx:
        if (plan_.kit.crash) Put(start, ch, NoteOf(0, 4), plan_.kit.crash, layer.volume);
        return;
      default:
        // Arpeggios, counter-melodies and the remaining roles stop where the closing chord begins.
        Put(start, ch, kNoteOff, 0, -1);
        return;
    }
    Put(start, ch, note, InstrumentFor(layer), layer.volume);
    for (int row = start + bar_; row < s_.rows - 1; ++row) Effect(row, ch, kVolumeSlide, 0x01);
    for (int row = start + 2; layer.role == Role::kLead && layer.vibrato && row < start + bar_; ++row)
      Effect(row, ch, kVibrato, static_cast<uint8_t>(layer.vibrato));
  }

  void Copy(int ch, const Layer& layer) {
    bool echo = layer.role == Role::kEcho;
    int shift = echo ? layer.delay : 0;
    for (int row = 0; row < s_.rows; ++row) {
      // An echo reads its source layer.delay rows back, so its first rows stay empty; a double
      // reads the same row.
      int from = row - shift;
      if (from < 0) continue;
      const Cell& src = pattern_.at(from, layer.source);
      // Slides and vibrato travel with the copy, so an echo fades and sings with its source.
      if (src.effect == kVolumeSlide || src.effect == kVibrato) Effect(row, ch, src.effect, src.param);
      if (!src.note) continue;
      if (src.note == kNoteOff) {
        Put(row, ch, kNoteOff, 0, -1);
        continue;
      }
      // For a double layer.delay is an interval in semitones, not a distance in rows.
      int note = echo ? src.note : src.note + layer.delay;
      // A note the source slides to has no volume and counts as 48: at layer volume 32 the copy
      // plays at 24. Tone portamento is not copied, so the copy strikes such a note afresh.
      int volume = (src.volume >= 0 ? src.volume : 48) * layer.volume / 64;
      bool own = layer.instrument || !layer.colours.empty();
      // Without an instrument of its own the copy follows the source's colour for this pass.
      int instrument = own ? InstrumentFor(layer) : InstrumentFor(plan_.layers[layer.source]);
      Put(row, ch, note, instrument, volume);
    }
  }

  const Plan& plan_;
  const Section& s_;
  int pass_;
  int order_;
  std::vector<Chord> chords_;
  Pattern pattern_;
  int bar_;
  // Rows that the layers fill from their templates; in an ending section the two closing bars come
  // after them.
  int body_;
};

}  // namespace

Song Arrange(const Plan& plan) {
  for (const Layer& layer : plan.layers) {
    bool melodic = layer.role == Role::kLead || layer.role == Role::kCounter;
    bool bars = std::all_of(layer.rhythms.begin(), layer.rhythms.end(),
                            [&](const std::string& r) { return static_cast<int>(r.size()) == plan.bar_rows; });
    // The melody needs at least two rhythms, each exactly one bar long.
    if (melodic && (layer.rhythms.size() < 2 || !bars)) throw std::runtime_error("melody rhythms in " + plan.name);
  }
  // SectionWriter looks up layers by channel number, so there must be exactly one for each
  // channel.
  if (static_cast<int>(plan.layers.size()) != plan.channels)
    throw std::runtime_error("layers != channels: " + plan.name);
  Song song;
  song.name = plan.name;
  song.channels = plan.channels;
  song.speed = plan.swing.empty() ? plan.speed : plan.swing[0];
  song.tempo = plan.tempo;
  song.instruments = plan.instruments;
  std::vector<int> passes(plan.sections.size());
  for (int order : plan.orders) {
    if (order < 0 || order >= static_cast<int>(plan.sections.size()))
      throw std::runtime_error("bad order in " + plan.name);
    int index = static_cast<int>(song.patterns.size());
    // Orders 0, 1, 0 give patterns 0, 1 and 2 with passes 0, 0 and 1. The index is both the
    // pattern's number and its place in the song.
    song.patterns.push_back(SectionWriter(plan, plan.sections[order], passes[order]++, index).Write());
    song.orders.push_back(index);
  }
  return song;
}

}  // namespace compose
