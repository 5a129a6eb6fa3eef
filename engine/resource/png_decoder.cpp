#include "engine/resource/png_decoder.h"

#include <cstring>
#include <vector>

#include <png.h>

namespace qm {
namespace {

enum class PngTarget { Image, Mask };

// Everything libpng can longjmp across is plain data: the reader state below, the callbacks
// and the functions that call setjmp. Buffers with destructors live in the callers.
struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t offset = 0;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bit_depth = 0;
  int color_type = 0;
};

void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep out, std::size_t length) {
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
  if (length > reader->size - reader->offset) png_error(png, "truncated");
  std::memcpy(out, reader->data + reader->offset, length);
  reader->offset += length;
}

bool ReadPngHeader(PngReader& reader) {
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (reader.png == nullptr) return false;
  reader.info = png_create_info_struct(reader.png);
  if (reader.info == nullptr) return false;
  if (setjmp(png_jmpbuf(reader.png))) return false;
  png_set_read_fn(reader.png, &reader, ReadFromMemory);
  png_set_user_limits(reader.png, kMaxImageSide, kMaxImageSide);
  png_read_info(reader.png, reader.info);
  reader.width = png_get_image_width(reader.png, reader.info);
  reader.height = png_get_image_height(reader.png, reader.info);
  reader.bit_depth = png_get_bit_depth(reader.png, reader.info);
  reader.color_type = png_get_color_type(reader.png, reader.info);
  return true;
}

// Pixels become bytes B, G, R, A (0xAARRGGBB in memory) with alpha 255 for RGB files.
bool ReadPngRows(PngReader& reader, PngTarget target, png_bytep* rows) {
  if (setjmp(png_jmpbuf(reader.png))) return false;
  if (target == PngTarget::Image) {
    if (reader.bit_depth == 16) png_set_strip_16(reader.png);
    png_set_bgr(reader.png);
    if (reader.color_type == PNG_COLOR_TYPE_RGB) png_set_filler(reader.png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(reader.png);
  png_read_update_info(reader.png, reader.info);
  png_read_image(reader.png, rows);
  png_read_end(reader.png, nullptr);
  return true;
}

bool LayoutFits(const PngReader& reader, PngTarget target) {
  if (target == PngTarget::Mask) return reader.color_type == PNG_COLOR_TYPE_GRAY && reader.bit_depth == 8;
  return (reader.color_type == PNG_COLOR_TYPE_RGB || reader.color_type == PNG_COLOR_TYPE_RGB_ALPHA) &&
         (reader.bit_depth == 8 || reader.bit_depth == 16);
}

// Deflate expands at most 1032 to 1, so a file too small for the header's rows is cut short:
// refused before its pixels are allocated.
bool DataCanHoldRows(const PngReader& reader) {
  const std::uint64_t row_bytes = png_get_rowbytes(reader.png, reader.info) + 1;
  return row_bytes * reader.height <= (static_cast<std::uint64_t>(reader.size) + 1) * 1032;
}

class PngReaderGuard {
 public:
  explicit PngReaderGuard(std::span<const std::uint8_t> data) {
    reader_.data = data.data();
    reader_.size = data.size();
  }
  ~PngReaderGuard() { png_destroy_read_struct(&reader_.png, &reader_.info, nullptr); }
  PngReaderGuard(const PngReaderGuard&) = delete;
  PngReaderGuard& operator=(const PngReaderGuard&) = delete;
  PngReader& reader() { return reader_; }

 private:
  PngReader reader_;
};

// Reads the header, refuses what the target cannot use before anything is allocated, then
// decodes into `allocate(reader)`, which answers the first byte of height rows of
// `bytes_per_pixel` x width bytes, or nullptr to refuse.
template <class Allocate>
bool DecodePng(std::span<const std::uint8_t> data, PngTarget target, int bytes_per_pixel,
               Allocate allocate) {
  if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) return false;
  PngReaderGuard guard(data);
  PngReader& reader = guard.reader();
  if (!ReadPngHeader(reader) || !ImageSizeAllowed(reader.width, reader.height) ||
      !LayoutFits(reader, target) || !DataCanHoldRows(reader))
    return false;
  std::uint8_t* first = allocate(static_cast<const PngReader&>(reader));
  if (first == nullptr) return false;
  const std::size_t stride = static_cast<std::size_t>(reader.width) * static_cast<std::size_t>(bytes_per_pixel);
  std::vector<png_bytep> rows(reader.height);
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = first + y * stride;
  return ReadPngRows(reader, target, rows.data());
}

}  // namespace

bool DecodePngImage(std::span<const std::uint8_t> data, const PixelRowsAllocator& allocate) {
  return DecodePng(data, PngTarget::Image, 4, [&allocate](const PngReader& reader) {
    return reinterpret_cast<std::uint8_t*>(allocate(static_cast<int>(reader.width),
                                                    static_cast<int>(reader.height),
                                                    reader.color_type == PNG_COLOR_TYPE_RGB_ALPHA));
  });
}

std::optional<TDecodedMask> DecodePngMask(std::span<const std::uint8_t> data) {
  TDecodedMask mask;
  const bool decoded = DecodePng(data, PngTarget::Mask, 1, [&mask](const PngReader& reader) {
    mask.width = static_cast<int>(reader.width);
    mask.height = static_cast<int>(reader.height);
    mask.samples = std::make_unique_for_overwrite<std::uint8_t[]>(
        static_cast<std::size_t>(reader.width) * reader.height);
    return mask.samples.get();
  });
  if (!decoded) return std::nullopt;
  return mask;
}

}  // namespace qm
