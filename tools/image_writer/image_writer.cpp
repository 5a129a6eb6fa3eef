/*
 * Writes pixel buffers to PNG and JPEG files through libpng and libjpeg. The public functions
 * check sizes, open the file and close it; the inner ones drive the codec. Fatal codec errors
 * arrive by longjmp, so each inner function sets its jump target before encoding, then frees the
 * codec state and returns false when it lands there.
 */
#include "tools/image_writer/image_writer.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

namespace qm::tools {
namespace {

int SamplesPerPixel(PngColorType type) {
  switch (type) {
    case PngColorType::Grey:
    case PngColorType::Palette: return 1;
    case PngColorType::GreyAlpha: return 2;
    case PngColorType::Rgb: return 3;
    case PngColorType::Rgba: return 4;
  }
  return 0;
}

// Only plain data lives in the functions that call setjmp, so a longjmp out of the codec
// skips no destructor.
bool WritePngFile(std::FILE* file, const PngPicture& picture, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // Libpng errors from the calls below come back here with a nonzero value; one cleanup serves
  // them and a failed info allocation.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), picture.bit_depth,
               static_cast<int>(picture.color_type),
               picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[256];
  if (picture.color_type == PngColorType::Palette) {
    const int count = static_cast<int>(picture.palette.size());
    for (int i = 0; i < count; ++i)
      palette[i] = png_color{picture.palette[i][0], picture.palette[i][1], picture.palette[i][2]};
    png_set_PLTE(png, info, palette, count);
    if (!picture.palette_alpha.empty())
      png_set_tRNS(png, info, picture.palette_alpha.data(),
                   static_cast<int>(picture.palette_alpha.size()), nullptr);
  }
  if (picture.trns_rgb) {
    png_color_16 colour{};
    colour.red = (*picture.trns_rgb)[0];
    colour.green = (*picture.trns_rgb)[1];
    colour.blue = (*picture.trns_rgb)[2];
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  // Writes the chunks that precede the pixels, so palette and transparency have to be set by now.
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WriteJpegFile(std::FILE* file, int width, int height, int components,
                   const std::uint8_t* samples, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  std::jmp_buf on_error;
  cinfo.err = jpeg_std_error(&jerr);
  // The library's default handler ends the process; this one jumps back through the address stored
  // in client_data.
  jerr.error_exit = [](j_common_ptr common) {
    std::longjmp(*static_cast<std::jmp_buf*>(common->client_data), 1);
  };
  // Set before creation, because jpeg_create_compress can itself raise an error.
  cinfo.client_data = &on_error;
  if (setjmp(on_error)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  cinfo.client_data = &on_error;
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; they also reset quality and
  // sampling, which therefore follow.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // Full-resolution colour: test pictures are compared pixel by pixel after decoding.
  cinfo.comp_info[0].h_samp_factor = 1;
  // With the first component at 1x1 like the others, chroma is not reduced; the default for RGB
  // input is 2x2.
  cinfo.comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
  // The library advances next_scanline after each write; at width 100 with 3 components, row 2
  // starts at byte 600.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(samples + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const PngPicture& picture) {
  // Bytes per row: width 10 in 16-bit RGB is 10 * 3 * 2 = 60.
  const std::size_t stride = static_cast<std::size_t>(picture.width) *
                             static_cast<std::size_t>(SamplesPerPixel(picture.color_type)) *
                             static_cast<std::size_t>(picture.bit_depth / 8);
  // Checked before fopen, since opening with "wb" would empty an existing file.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.samples.size() != stride * static_cast<std::size_t>(picture.height))
    return false;
  std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
  for (std::size_t y = 0; y < rows.size(); ++y)
    rows[y] = const_cast<png_bytep>(picture.samples.data() + y * stride);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = WritePngFile(file, picture, rows.data());
  // Calling fclose first in the condition closes the file even after a failed encode, and catches
  // buffered data that could not be written.
  return std::fclose(file) == 0 && written;
}

bool WriteJpeg(const std::string& path, int width, int height, int components,
               const std::vector<std::uint8_t>& samples, int quality) {
  // WriteJpegFile maps 1 component to grey and anything else to RGB, so counts other than 1 and 3
  // are refused here.
  if (width <= 0 || height <= 0 || (components != 1 && components != 3) ||
      samples.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                             static_cast<std::size_t>(components))
    return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = WriteJpegFile(file, width, height, components, samples.data(), quality);
  return std::fclose(file) == 0 && written;
}

}  // namespace qm::tools
