// Writes a test or placeholder picture of the pattern in picture_pattern.h.
//
//   qm_picture_maker --kind KIND --width W --height H --out FILE [--interlace] [--quality Q]
//
// KIND: rgb rgba rgb16 rgba16 rgb-trns palette palette-trns grey grey16 grey-alpha (PNG),
// jpeg jpeg-grey (JPEG), jpng (the greyscale PNG mask into FILE and the colour JPEG into
// FILE with its last four characters replaced by ".jpg"). Grey samples carry the pattern's
// alpha, so a mask and its colour picture make up the pattern with alpha.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tools/image_writer/image_writer.h"
#include "tools/picture_maker/picture_pattern.h"

namespace {

using qm::tools::PatternPixel;
using qm::tools::PngColorType;
using qm::tools::PngPicture;

// A width or height of 0 stands for "not given", and ParseOptions refuses it. `interlace` reaches
// only the PNG kinds and `quality` only the JPEG ones; the other kinds ignore them without
// complaint.
struct Options {
  std::string kind;
  int width = 0;
  int height = 0;
  std::string out;
  bool interlace = false;
  int quality = 95;
};

// Succeeds only if the whole text is a number that fits an int, so "12x" and "" fail. `value` may
// already be overwritten when it returns false, as "12x" stores 12 first.
bool ParseInt(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option that needs a value but comes last matches no branch below and ends in the final
    // else, like an unknown one. A value is taken as it stands, even if it starts with "--", and a
    // repeated option replaces the earlier value.
    const bool has_value = i + 1 < argc;
    if (arg == "--interlace") {
      options.interlace = true;
    } else if (arg == "--kind" && has_value) {
      options.kind = argv[++i];
    } else if (arg == "--out" && has_value) {
      options.out = argv[++i];
    } else if (arg == "--width" && has_value) {
      if (!ParseInt(argv[++i], options.width)) return false;
    } else if (arg == "--height" && has_value) {
      if (!ParseInt(argv[++i], options.height)) return false;
    } else if (arg == "--quality" && has_value) {
      if (!ParseInt(argv[++i], options.quality)) return false;
    } else {
      return false;
    }
  }
  // The kind is only tested for being present; an unknown name passes here and fails in
  // WritePicture. The upper bound keeps the products in PatternPixel far inside int: (x + y) * 255
  // reaches at most 8355330.
  return !options.kind.empty() && !options.out.empty() && options.width > 0 &&
         options.height > 0 && options.width <= 16384 && options.height <= 16384;
}

void PushSample(std::vector<std::uint8_t>& samples, int value, int bit_depth) {
  if (bit_depth == 16) {
    // Multiplying by 257 repeats the byte, so 0 stays 0, 128 becomes 0x8080 and 255 becomes 65535,
    // the full 16-bit range. The high byte goes first, as in PNG data.
    const int wide = value * 257;
    samples.push_back(static_cast<std::uint8_t>(wide >> 8));
    samples.push_back(static_cast<std::uint8_t>(wide & 0xFF));
  } else {
    samples.push_back(static_cast<std::uint8_t>(value));
  }
}

// Samples are laid down row by row from the top, the channels of a pixel side by side. Interlacing
// is only passed on as a flag and does not alter this order.
PngPicture MakePng(const Options& options, PngColorType type, int bit_depth) {
  PngPicture picture;
  picture.width = options.width;
  picture.height = options.height;
  picture.color_type = type;
  picture.bit_depth = bit_depth;
  picture.interlaced = options.interlace;
  for (int y = 0; y < options.height; ++y) {
    for (int x = 0; x < options.width; ++x) {
      const auto c = PatternPixel(x, y, options.width, options.height);
      switch (type) {
        case PngColorType::Grey: PushSample(picture.samples, c.a, bit_depth); break;
        case PngColorType::GreyAlpha:
          PushSample(picture.samples, c.a, bit_depth);
          // The alpha sample is the complement of the grey one: 64 is followed by 191. As 255 is
          // odd, the two are never equal, so swapped channels would show in every pixel.
          PushSample(picture.samples, 255 - c.a, bit_depth);
          break;
        case PngColorType::Palette:
          // An index is not a brightness and must not be widened, so it bypasses PushSample and
          // takes one byte.
          picture.samples.push_back(static_cast<std::uint8_t>(qm::tools::PatternPaletteIndex(x, y)));
          break;
        case PngColorType::Rgb:
        case PngColorType::Rgba:
          PushSample(picture.samples, c.r, bit_depth);
          PushSample(picture.samples, c.g, bit_depth);
          PushSample(picture.samples, c.b, bit_depth);
          if (type == PngColorType::Rgba) PushSample(picture.samples, c.a, bit_depth);
          break;
      }
    }
  }
  if (type == PngColorType::Palette) {
    // PatternPaletteIndex yields 0 to 255, so all 256 entries are needed whatever the picture's
    // size. Their alpha is left out here; "palette-trns" adds it.
    for (int i = 0; i < 256; ++i) {
      const auto e = qm::tools::PatternPaletteEntry(i);
      picture.palette.push_back({e.r, e.g, e.b});
    }
  }
  return picture;
}

// One component takes the pattern's alpha as grey; any other count yields interleaved red, green
// and blue, so callers pass 1 or 3.
std::vector<std::uint8_t> JpegSamples(const Options& options, int components) {
  std::vector<std::uint8_t> samples;
  for (int y = 0; y < options.height; ++y) {
    for (int x = 0; x < options.width; ++x) {
      const auto c = PatternPixel(x, y, options.width, options.height);
      if (components == 1) {
        samples.push_back(c.a);
      } else {
        samples.insert(samples.end(), {c.r, c.g, c.b});
      }
    }
  }
  return samples;
}

bool WriteJpegKind(const Options& options, const std::string& path, int components) {
  return qm::tools::WriteJpeg(path, options.width, options.height, components,
                              JpegSamples(options, components), options.quality);
}

bool WritePicture(const Options& options) {
  const std::string& kind = options.kind;
  if (kind == "rgb") return WritePng(options.out, MakePng(options, PngColorType::Rgb, 8));
  if (kind == "rgba") return WritePng(options.out, MakePng(options, PngColorType::Rgba, 8));
  if (kind == "rgb16") return WritePng(options.out, MakePng(options, PngColorType::Rgb, 16));
  if (kind == "rgba16") return WritePng(options.out, MakePng(options, PngColorType::Rgba, 16));
  if (kind == "grey") return WritePng(options.out, MakePng(options, PngColorType::Grey, 8));
  if (kind == "grey16") return WritePng(options.out, MakePng(options, PngColorType::Grey, 16));
  if (kind == "grey-alpha")
    return WritePng(options.out, MakePng(options, PngColorType::GreyAlpha, 8));
  if (kind == "palette") return WritePng(options.out, MakePng(options, PngColorType::Palette, 8));
  if (kind == "palette-trns") {
    auto picture = MakePng(options, PngColorType::Palette, 8);
    // Entry i gets alpha i, from fully transparent at index 0 to opaque at 255.
    for (int i = 0; i < 256; ++i)
      picture.palette_alpha.push_back(qm::tools::PatternPaletteEntry(i).a);
    return WritePng(options.out, picture);
  }
  if (kind == "rgb-trns") {
    auto picture = MakePng(options, PngColorType::Rgb, 8);
    // Makes the top left pixel's colour, 0/0/40, the transparent one. PNG matches by colour and
    // not by position, so its equals vanish too: at a width of 1024, red is still 0 for x from 0
    // to 4.
    const auto c = PatternPixel(0, 0, options.width, options.height);
    picture.trns_rgb = std::array<std::uint16_t, 3>{c.r, c.g, c.b};
    return WritePng(options.out, picture);
  }
  if (kind == "jpeg") return WriteJpegKind(options, options.out, 3);
  if (kind == "jpeg-grey") return WriteJpegKind(options, options.out, 1);
  if (kind == "jpng") {
    // A shorter name would make the length passed to substr wrap around. "mask.png" gives
    // "mask.jpg"; the last four characters are cut whatever they are.
    if (options.out.size() < 4) return false;
    const std::string colour = options.out.substr(0, options.out.size() - 4) + ".jpg";
    // The JPEG is attempted only after the mask was written; if it then fails, the mask stays on
    // disk.
    return WritePng(options.out, MakePng(options, PngColorType::Grey, 8)) &&
           WriteJpegKind(options, colour, 3);
  }
  // An unknown kind ends up here and is reported by main like a failed write, with exit code 1
  // instead of 2.
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s --kind KIND --width W --height H --out FILE [--interlace] "
                 "[--quality Q]\n",
                 argv[0]);
    return 2;
  }
  if (!WritePicture(options)) {
    std::fprintf(stderr, "%s: cannot write %s picture %s\n", argv[0], options.kind.c_str(),
                 options.out.c_str());
    return 1;
  }
  return 0;
}
