// Writes the game's tracker module and its Ogg Vorbis piece.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/audio_authoring/file_output.h"
#include "tools/audio_authoring/ogg_piece.h"
#include "tools/audio_authoring/ogg_writer.h"
#include "tools/audio_authoring/tracker_song.h"

// Returns 2 for bad arguments and 1 for a failed write or encode.
int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s MODULE_FILE OGG_FILE [OGG_SECONDS]\n", argv[0]);
    return 2;
  }
  // atof gives 0 for text that is not a number, so the check below rejects "abc" as well as 0.
  const double seconds = argc == 4 ? std::atof(argv[3]) : qm::tools::kThemePieceSeconds;
  if (seconds <= 0.0) {
    std::fprintf(stderr, "the piece needs a positive length\n");
    return 2;
  }
  // The module is written first and stays on disk if the Ogg step fails.
  if (!qm::tools::WriteBinaryFile(argv[1], qm::tools::ComposeTrackerSong())) return 1;
  const auto ogg = qm::tools::EncodeOggVorbis(qm::tools::ComposeOggPiece(seconds),
                                              qm::tools::kPieceRate, 0.3f);
  if (ogg.empty()) {
    std::fprintf(stderr, "the Vorbis encoder refused the settings\n");
    return 1;
  }
  return qm::tools::WriteBinaryFile(argv[2], ogg) ? 0 : 1;
}
