#pragma once

#include <vector>

namespace qm::tools {

inline constexpr int kEffectRate = 44100;

// The game's sound effects, mono at kEffectRate, peaks below 1.
std::vector<float> SynthesizeClick();     // a short tick for buttons
std::vector<float> SynthesizeChime();     // two bell strikes
std::vector<float> SynthesizeSoftThud();  // a low, muffled knock
std::vector<float> SynthesizeFanfare();   // a rising brass call ending on a held chord

// The frequency of a MIDI note number (69 is 440 Hz).
double NoteFrequency(int note);

}  // namespace qm::tools
