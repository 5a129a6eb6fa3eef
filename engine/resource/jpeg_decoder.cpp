#include "engine/resource/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

namespace qm {
namespace {

// Work memory of the decoder itself (progressive files buffer all their coefficients):
// beyond it libjpeg fails cleanly instead of reserving what a forged header asks for.
constexpr long kJpegWorkMemory = 512L * 1024 * 1024;

// Everything libjpeg can longjmp across is plain data: this state, the callbacks and the
// functions that call setjmp. Buffers with destructors live in the callers.
struct JpegReader {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr errors;
  std::jmp_buf on_error;
  bool created = false;
};

[[noreturn]] void OnJpegError(j_common_ptr cinfo) {
  std::longjmp(static_cast<JpegReader*>(cinfo->client_data)->on_error, 1);
}

// A warning means corrupt or missing data that libjpeg would paint over with grey; such a
// file counts as undecodable.
void OnJpegMessage(j_common_ptr cinfo, int level) {
  if (level < 0) std::longjmp(static_cast<JpegReader*>(cinfo->client_data)->on_error, 1);
}

bool ReadJpegHeader(JpegReader& reader, const std::uint8_t* data, std::size_t size) {
  reader.cinfo.err = jpeg_std_error(&reader.errors);
  reader.errors.error_exit = OnJpegError;
  reader.errors.emit_message = OnJpegMessage;
  reader.cinfo.client_data = &reader;
  if (setjmp(reader.on_error)) return false;
  jpeg_create_decompress(&reader.cinfo);
  reader.created = true;
  reader.cinfo.mem->max_memory_to_use = kJpegWorkMemory;
  jpeg_mem_src(&reader.cinfo, data, static_cast<unsigned long>(size));
  return jpeg_read_header(&reader.cinfo, TRUE) == JPEG_HEADER_OK;
}

// Rows become bytes B, G, R, A (0xAARRGGBB in memory) with alpha 255.
bool ReadJpegRows(JpegReader& reader, std::uint32_t* pixels) {
  if (setjmp(reader.on_error)) return false;
  jpeg_decompress_struct& cinfo = reader.cinfo;
  cinfo.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 4) return false;
  const std::size_t stride = cinfo.output_width;
  JSAMPROW rows[16];
  while (cinfo.output_scanline < cinfo.output_height) {
    const JDIMENSION batch = cinfo.output_height - cinfo.output_scanline < 16
                                 ? cinfo.output_height - cinfo.output_scanline
                                 : 16;
    for (JDIMENSION i = 0; i < batch; ++i)
      rows[i] = reinterpret_cast<JSAMPROW>(pixels + (cinfo.output_scanline + i) * stride);
    if (jpeg_read_scanlines(&cinfo, rows, batch) == 0) return false;
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

// Every block of a Huffman-coded scan takes at least one bit and the first scan codes at
// least one component whole, so a file too short for that is cut short: refused before its
// pixels are allocated. Arithmetic coding has no such floor and is not taken.
bool DataCanHoldBlocks(const jpeg_decompress_struct& cinfo, std::size_t size) {
  if (cinfo.arith_code) return false;
  std::uint64_t fewest_blocks = UINT64_MAX;
  for (int i = 0; i < cinfo.num_components; ++i) {
    const jpeg_component_info& component = cinfo.comp_info[i];
    fewest_blocks = std::min<std::uint64_t>(
        fewest_blocks, std::uint64_t{component.width_in_blocks} * component.height_in_blocks);
  }
  return fewest_blocks <= std::uint64_t{size} * 8;
}

bool IsColour(const jpeg_decompress_struct& cinfo) {
  return cinfo.num_components == 3 &&
         (cinfo.jpeg_color_space == JCS_YCbCr || cinfo.jpeg_color_space == JCS_RGB);
}

class JpegReaderGuard {
 public:
  JpegReaderGuard() = default;
  ~JpegReaderGuard() {
    if (reader_.created) jpeg_destroy_decompress(&reader_.cinfo);
  }
  JpegReaderGuard(const JpegReaderGuard&) = delete;
  JpegReaderGuard& operator=(const JpegReaderGuard&) = delete;
  JpegReader& reader() { return reader_; }

 private:
  JpegReader reader_{};
};

}  // namespace

bool DecodeJpegImage(std::span<const std::uint8_t> data, const PixelRowsAllocator& allocate) {
  if (data.size() < 3 || data[0] != 0xFF || data[1] != 0xD8) return false;
  JpegReaderGuard guard;
  JpegReader& reader = guard.reader();
  if (!ReadJpegHeader(reader, data.data(), data.size()) || !IsColour(reader.cinfo) ||
      !ImageSizeAllowed(reader.cinfo.image_width, reader.cinfo.image_height) ||
      !DataCanHoldBlocks(reader.cinfo, data.size()))
    return false;
  std::uint32_t* pixels = allocate(static_cast<int>(reader.cinfo.image_width),
                                   static_cast<int>(reader.cinfo.image_height), false);
  return pixels != nullptr && ReadJpegRows(reader, pixels);
}

}  // namespace qm
