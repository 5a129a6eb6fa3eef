/*
 * Builds the picture list by handing one vector to four part functions in turn.
 */
#include "tools/art_painter/art_catalogue.h"

namespace qm::tools::art {

std::vector<TArtPiece> ArtCatalogue() {
  std::vector<TArtPiece> pieces;
  AddScreenArt(pieces);
  AddControlArt(pieces);
  AddPointerArt(pieces);
  AddNonogramArt(pieces);
  return pieces;
}

}  // namespace qm::tools::art
