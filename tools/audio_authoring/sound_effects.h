#pragma once

#include <vector>

namespace qm::tools {

inline constexpr int kEffectRate = 44100;

// The game's sound effects, mono at kEffectRate, peaks below 1.
std::vector<float> SynthesizeClick();     // a short tick for buttons
std::vector<float> SynthesizeChime();     // two bell strikes
std::vector<float> SynthesizeSoftThud();  // a low, muffled knock
std::vector<float> SynthesizeFanfare();   // a rising brass call ending on a held chord
std::vector<float> SynthesizeTock();      // a soft wooden knock for buttons
std::vector<float> SynthesizeSwishUp();   // an airy rising sweep: a window opens
std::vector<float> SynthesizeSwishDown(); // the same sweep falling: a window closes
std::vector<float> SynthesizeDing();      // one clear bell strike, to hear a volume
std::vector<float> SynthesizeSparkle();   // a quick rising arpeggio of small bells
std::vector<float> SynthesizePlink();     // a bright plucked drop: a right guess
std::vector<float> SynthesizeBuzz();      // a low, rough double tone: a wrong guess
std::vector<float> SynthesizeShimmer();   // a trembling rising chord: a hint is used
std::vector<float> SynthesizeFallingCall();  // three sinking brass notes: a lost game

// The frequency of a MIDI note number (69 is 440 Hz).
double NoteFrequency(int note);

}  // namespace qm::tools
