// Renders a bitmap font: the glyph sheet as a PNG with alpha (the colour everywhere, the
// glyphs' coverage as alpha) and a resource-definition document with one font resource
// whose "symbols" table places every glyph in the sheet.
//
//   qm_font_maker --size PX --png SHEET.png --xml FONT.xml [--name NAME] [--file PATH]
//                 [--font FILE.ttf] [--chars 32-126,160-255] [--sheet-width 512]
//                 [--color RRGGBB]
//
// --file is the virtual path the document gives for the sheet (default: SHEET.png's name).
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/font_maker/glyph_sheet.h"
#include "tools/image_writer/image_writer.h"

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kLatin1 = "32-126,160-255";

struct Options {
  qm::tools::GlyphSheetRequest request;
  std::string chars = kLatin1;
  std::string png_path;
  std::string xml_path;
  std::string name = "font";
  std::string file;
  std::uint32_t color = 0xFFFFFF;
};

// Accepts text only when the number uses it up: "12px", an empty string and an out-of-range value
// fail.
template <class T>
bool ParseNumber(std::string_view text, T& value, int base = 10) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size();
}

// "32-126,160-255,8364": decimal codes and ranges of them.
bool ParseCodes(std::string_view text, std::vector<std::uint32_t>& codes) {
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    // Without a comma, find gives npos and the piece is the whole remaining text. An empty piece,
    // as in "32,,40", fails in ParseNumber, while one trailing comma is accepted.
    const std::string_view piece = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    const std::size_t dash = piece.find('-');
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    if (!ParseNumber(piece.substr(0, dash), first)) return false;
    last = first;
    if (dash != std::string_view::npos && !ParseNumber(piece.substr(dash + 1), last)) return false;
    // Capping last at the highest Unicode code point also keeps the loop below from wrapping
    // around.
    if (last < first || last > 0x10FFFF) return false;
    // Overlapping pieces keep their duplicates: "65-66,66" yields 65, 66, 66.
    for (std::uint32_t code = first; code <= last; ++code) codes.push_back(code);
  }
  return !codes.empty();
}

bool ParseOptions(int argc, char** argv, Options& options) {
  options.request.font_path = kDefaultFont;
  // Replaces the request's default of 16 with 0, so that leaving out --size fails the range check
  // at the end.
  options.request.pixel_size = 0;
  // Walks flag and value pairs; a flag left without a value is not read here but caught by the
  // parity test below, since argc also counts the program name.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view arg = argv[i];
    const std::string_view value = argv[i + 1];
    bool ok = true;
    if (arg == "--font") options.request.font_path = value;
    else if (arg == "--size") ok = ParseNumber(value, options.request.pixel_size);
    else if (arg == "--sheet-width") ok = ParseNumber(value, options.request.sheet_width);
    else if (arg == "--chars") options.chars = value;
    else if (arg == "--png") options.png_path = value;
    else if (arg == "--xml") options.xml_path = value;
    else if (arg == "--name") options.name = value;
    else if (arg == "--file") options.file = value;
    else if (arg == "--color") ok = value.size() == 6 && ParseNumber(value, options.color, 16);
    else ok = false;
    if (!ok) return false;
  }
  if (argc % 2 == 0) return false;
  // Waits until the loop is done, because --png may come after the other flags; "out/sheet.png"
  // gives "sheet.png".
  if (options.file.empty())
    options.file = std::filesystem::path(options.png_path).filename().string();
  // Missing output paths are still empty here and fail. The character list is parsed last, once
  // the cheaper checks have passed.
  return options.request.pixel_size > 0 && options.request.pixel_size <= 512 &&
         options.request.sheet_width > 0 && options.request.sheet_width <= 16384 &&
         !options.png_path.empty() && !options.xml_path.empty() &&
         ParseCodes(options.chars, options.request.codes);
}

std::string XmlEscaped(std::string_view text) {
  std::string out;
  // Works character by character, so the ampersand of an entity just added is not escaped again.
  // Apostrophes can stay, as the attributes here use double quotes.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

bool WriteSheet(const Options& options, const qm::tools::GlyphSheet& sheet) {
  qm::tools::PngPicture picture;
  picture.width = sheet.width;
  picture.height = sheet.height;
  picture.color_type = qm::tools::PngColorType::Rgba;
  picture.samples.reserve(sheet.coverage.size() * 4);
  // Each coverage byte becomes four bytes, the casts keeping the low byte of each shift: color
  // FF8000 with coverage 128 gives FF, 80, 00, 80.
  for (const std::uint8_t coverage : sheet.coverage) {
    picture.samples.insert(picture.samples.end(),
                           {static_cast<std::uint8_t>(options.color >> 16),
                            static_cast<std::uint8_t>(options.color >> 8),
                            static_cast<std::uint8_t>(options.color), coverage});
  }
  return qm::tools::WritePng(options.png_path, picture);
}

// Attributes follow the font resource's saving rules: zero positions and spacings are left out.
bool WriteDefinition(const Options& options, const qm::tools::GlyphSheet& sheet) {
  // A failed open leaves the stream in a failed state, so the writes below do nothing and the last
  // line returns false.
  std::ofstream out(options.xml_path, std::ios::binary | std::ios::trunc);
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n<content>\n"
      << "<resource name=\"" << XmlEscaped(options.name) << "\" type=\"FontResource\" file=\""
      << XmlEscaped(options.file) << "\" format=\"png\">\n<symbols>\n";
  for (const qm::tools::GlyphCell& cell : sheet.cells) {
    out << "<symbol scancode=\"" << cell.code << '"';
    if (cell.left != 0) out << " left=\"" << cell.left << '"';
    if (cell.top != 0) out << " top=\"" << cell.top << '"';
    out << " width=\"" << cell.width << "\" height=\"" << cell.height << '"';
    if (cell.left_space != 0) out << " wleft=\"" << cell.left_space << '"';
    if (cell.right_space != 0) out << " wright=\"" << cell.right_space << '"';
    out << "/>\n";
  }
  out << "</symbols>\n</resource>\n</content>\n</resources>\n";
  // Closing flushes the buffer before the state is tested, so a write that fails this late still
  // counts.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Bad arguments exit with 2, rendering and writing failures with 1.
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s --size PX --png SHEET.png --xml FONT.xml [--name NAME] "
                 "[--file PATH] [--font FILE.ttf] [--chars %s] [--sheet-width 512] "
                 "[--color RRGGBB]\n",
                 argv[0], kLatin1);
    return 2;
  }
  qm::tools::GlyphSheet sheet;
  std::string error;
  // Rendering comes before both writes, so an unusable font leaves existing output files as they
  // were.
  if (!qm::tools::RenderGlyphSheet(options.request, sheet, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 1;
  }
  // The definition is not attempted after a failed sheet; the message names both paths because
  // either write may be the one that failed.
  if (!WriteSheet(options, sheet) || !WriteDefinition(options, sheet)) {
    std::fprintf(stderr, "%s: cannot write %s or %s\n", argv[0], options.png_path.c_str(),
                 options.xml_path.c_str());
    return 1;
  }
  return 0;
}
