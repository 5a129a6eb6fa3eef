#pragma once

#include <vector>

namespace qm::tools {

inline constexpr int kPieceRate = 44100;
// The length of the piece the music tool writes for the game.
inline constexpr double kThemePieceSeconds = 12.0;

// A gentle piece of our own for the menus: a bell-like melody over soft low notes and chords,
// interleaved stereo at kPieceRate, `seconds` long, fading out at the end.
std::vector<float> ComposeOggPiece(double seconds);

}  // namespace qm::tools
