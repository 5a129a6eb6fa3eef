#pragma once

// Every picture the painter makes: its folder, its name (the file is NAME.png), its size,
// whether it keeps alpha, and the code that paints it.
#include <functional>
#include <string>
#include <vector>

#include "tools/art_painter/canvas.h"
#include "tools/art_painter/text.h"

namespace qm::tools::art {

// What painters share: the fonts they write with.
struct TArtContext {
  TFontSheet logo_font;
};

struct TArtPiece {
  std::string folder;
  std::string name;
  int width = 0;
  int height = 0;
  bool alpha = true;
  std::function<void(TCanvas&, const TArtContext&)> paint;
};

// The whole catalogue, in a fixed order.
std::vector<TArtPiece> ArtCatalogue();

// Its parts, one per source file.
void AddScreenArt(std::vector<TArtPiece>& pieces);
void AddControlArt(std::vector<TArtPiece>& pieces);
void AddPointerArt(std::vector<TArtPiece>& pieces);
void AddNonogramArt(std::vector<TArtPiece>& pieces);

}  // namespace qm::tools::art
