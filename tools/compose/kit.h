// Shorthands that keep each track's plan to what makes it different: instruments with their envelopes,
// and the layer and section forms the tracks use.
#pragma once

#include <string>
#include <vector>

#include "tools/compose/plan.h"
#include "tools/compose/synth.h"

namespace compose::kit {

// Rises from silence over `attack` ticks, falls to `level` over `decay` ticks and holds until key-off.
Envelope Sustained(int attack, int decay, int level);
// Dies away over `ticks` whatever the key does.
Envelope Fading(int ticks);

Instrument Make(const std::string& name, Sample sample, Envelope envelope = {}, int fadeout = 0, int panning = 128);

Layer Drums(std::vector<std::string> grooves, int volume, int min_intensity = 1, std::string fill = "");
Layer Bass(int instrument, std::vector<std::string> lines, int octave, int volume, int min_intensity = 1,
           int slide = 0);
Layer Voice(int instrument, int voice, int octave, int volume, int min_intensity = 0,
            std::vector<std::string> rhythm = {});
Layer Arp(int instrument, int octave, int volume, std::vector<std::string> rhythm, int min_intensity = 1);
Layer Broken(int instrument, std::vector<std::string> figures, int octave, int volume, int min_intensity = 1);
Layer Lead(int instrument, int octave, int volume, std::vector<std::string> rhythms, int min_intensity = 2,
           int vibrato = 0, int slide = 0);
Layer Counter(int instrument, int octave, int volume, std::vector<std::string> rhythms, int min_intensity = 2);
// A copy of channel `source`, `delay` rows later; a non-zero instrument replaces the source's.
Layer Echo(int source, int delay, int volume, int pan, int min_intensity = 0);
Layer Double(int source, int semitones, int volume, int instrument = 0, int min_intensity = 0);
Layer Fx(int riser, int volume);
Layer Break(int instrument, std::vector<std::string> slices, int row_frames, int volume, int min_intensity = 1);

// The layer with the instruments it changes between and its own place in the stereo field.
Layer Swap(Layer layer, std::vector<int> colours, int pan = -1);
// An instrument with more samples above: each (lowest note, sample) plays from its note upwards.
Instrument Ranged(Instrument low, std::vector<std::pair<int, Sample>> upper);
Instrument Vibrato(Instrument inst, int depth, int rate, int sweep);
// A panning envelope that drifts from `from` to `to` (0..64) over `ticks` and stays.
Instrument Drift(Instrument inst, int from, int to, int ticks);

Section Part(std::string chords, int rows_per_chord, int rows, int intensity, uint32_t seed);
Layer Only(Layer layer, int min_intensity, int max_intensity);
// The section with its arc of intensities, one digit per `bars` bars, starting on `colour`.
Section Arc(Section section, std::string arc, int bars, int colour = 0);

}  // namespace compose::kit
