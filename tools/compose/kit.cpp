/*
 * Builds the envelopes, instruments, layers and sections of a track plan as plain values. Some
 * functions fill a fresh struct and leave the fields they don't take at their defaults; others
 * take a finished value by copy, change part of it and return it, so calls can be nested. The
 * layer fields `delay` and `voice` carry different things depending on the role.
 */
#include "tools/compose/kit.h"

#include <algorithm>
#include <utility>

namespace compose::kit {

Envelope Sustained(int attack, int decay, int level) {
  Envelope e;
  // Both stages last at least one tick, which keeps the points on rising ticks: attack 0, decay 0
  // and level 40 give 64 at tick 0, 64 at 1 and 40 at 2.
  e.points = {{0, attack ? 0 : 64}, {std::max(attack, 1), 64}, {std::max(attack, 1) + std::max(decay, 1), level}};
  // Index of the last point, where the level holds.
  e.sustain = 2;
  return e;
}

Envelope Fading(int ticks) {
  Envelope e;
  // Falls fast, then more slowly: 50 ticks give 40 at tick 10, 16 at 25 and 0 at 50. Below 5 ticks
  // the first two points would share tick 0.
  e.points = {{0, 64}, {ticks / 5, 40}, {ticks / 2, 16}, {ticks, 0}};
  return e;
}

Instrument Make(const std::string& name, Sample sample, Envelope envelope, int fadeout, int panning) {
  Instrument inst;
  inst.name = name;
  inst.sample = std::move(sample);
  // Set after the move, so it replaces the panning the sample came with.
  inst.sample.panning = panning;
  inst.volume_envelope = std::move(envelope);
  inst.fadeout = fadeout;
  return inst;
}

Layer Drums(std::vector<std::string> grooves, int volume, int min_intensity, std::string fill) {
  Layer l;
  l.role = Role::kDrums;
  l.patterns = std::move(grooves);
  l.volume = volume;
  l.min_intensity = min_intensity;
  l.fill = std::move(fill);
  return l;
}

Layer Bass(int instrument, std::vector<std::string> lines, int octave, int volume, int min_intensity, int slide) {
  Layer l;
  l.role = Role::kBass;
  l.instrument = instrument;
  l.patterns = std::move(lines);
  l.octave = octave;
  l.volume = volume;
  l.min_intensity = min_intensity;
  l.slide = slide;
  return l;
}

Layer Voice(int instrument, int voice, int octave, int volume, int min_intensity, std::vector<std::string> rhythm) {
  Layer l;
  l.role = Role::kChord;
  l.instrument = instrument;
  l.voice = voice;
  l.octave = octave;
  l.volume = volume;
  l.min_intensity = min_intensity;
  l.patterns = std::move(rhythm);
  return l;
}

Layer Arp(int instrument, int octave, int volume, std::vector<std::string> rhythm, int min_intensity) {
  Layer l;
  l.role = Role::kArp;
  l.instrument = instrument;
  l.octave = octave;
  l.volume = volume;
  l.patterns = std::move(rhythm);
  l.min_intensity = min_intensity;
  return l;
}

Layer Broken(int instrument, std::vector<std::string> figures, int octave, int volume, int min_intensity) {
  Layer l;
  l.role = Role::kBroken;
  l.instrument = instrument;
  l.patterns = std::move(figures);
  l.octave = octave;
  l.volume = volume;
  l.min_intensity = min_intensity;
  return l;
}

Layer Lead(int instrument, int octave, int volume, std::vector<std::string> rhythms, int min_intensity, int vibrato,
           int slide) {
  Layer l;
  l.role = Role::kLead;
  l.instrument = instrument;
  l.octave = octave;
  l.volume = volume;
  // A lead fills `rhythms` rather than `patterns`; the melody writer keeps the last entry for
  // cadences and picks its motifs from those before it.
  l.rhythms = std::move(rhythms);
  l.min_intensity = min_intensity;
  l.vibrato = vibrato;
  l.slide = slide;
  return l;
}

Layer Counter(int instrument, int octave, int volume, std::vector<std::string> rhythms, int min_intensity) {
  Layer l = Lead(instrument, octave, volume, std::move(rhythms), min_intensity);
  l.role = Role::kCounter;
  // Semitones either side of the melody's centre beyond which its notes are turned back.
  l.range = 5;
  return l;
}

Layer Echo(int source, int delay, int volume, int pan, int min_intensity) {
  Layer l;
  l.role = Role::kEcho;
  l.source = source;
  l.delay = delay;
  l.volume = volume;
  l.pan = pan;
  l.min_intensity = min_intensity;
  return l;
}

Layer Double(int source, int semitones, int volume, int instrument, int min_intensity) {
  Layer l;
  l.role = Role::kDouble;
  l.source = source;
  // The interval travels in `delay`; the role tells it apart from an echo's rows.
  l.delay = semitones;
  l.volume = volume;
  l.instrument = instrument;
  l.min_intensity = min_intensity;
  return l;
}

Layer Fx(int riser, int volume) {
  Layer l;
  l.role = Role::kFx;
  l.voice = riser;
  l.volume = volume;
  l.min_intensity = 0;
  return l;
}

Layer Swap(Layer layer, std::vector<int> colours, int pan) {
  layer.colours = std::move(colours);
  // Overwritten even when left at -1, so a pan given to Echo must be passed again here.
  layer.pan = pan;
  return layer;
}

Instrument Ranged(Instrument low, std::vector<std::pair<int, Sample>> upper) {
  // The upper samples take the low one's panning, so that has to be settled before this call.
  for (auto& [from, sample] : upper) sample.panning = low.sample.panning;
  low.upper = std::move(upper);
  return low;
}

Instrument Vibrato(Instrument inst, int depth, int rate, int sweep) {
  // The fields are named because the struct's order differs from that of the parameters.
  inst.vibrato = {.type = 0, .sweep = sweep, .depth = depth, .rate = rate};
  return inst;
}

Instrument Drift(Instrument inst, int from, int to, int ticks) {
  inst.panning_envelope.points = {{0, from}, {ticks, to}};
  return inst;
}

Layer Break(int instrument, std::vector<std::string> slices, int row_frames, int volume, int min_intensity) {
  Layer l;
  l.role = Role::kBreak;
  l.instrument = instrument;
  l.patterns = std::move(slices);
  l.delay = row_frames;
  l.volume = volume;
  l.min_intensity = min_intensity;
  return l;
}

Section Part(std::string chords, int rows_per_chord, int rows, int intensity, uint32_t seed) {
  Section s;
  s.chords = std::move(chords);
  // The melody writer divides by this to find the chord of a row, so it must not be 0.
  s.rows_per_chord = rows_per_chord;
  s.rows = rows;
  s.intensity = intensity;
  s.seed = seed;
  return s;
}

Layer Only(Layer layer, int min_intensity, int max_intensity) {
  layer.min_intensity = min_intensity;
  layer.max_intensity = max_intensity;
  return layer;
}

Section Arc(Section section, std::string arc, int bars, int colour) {
  section.arc = std::move(arc);
  section.arc_bars = bars;
  section.colour = colour;
  return section;
}

}  // namespace compose::kit
