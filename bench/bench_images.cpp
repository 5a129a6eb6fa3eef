// Decoding a 1024 x 768 picture through the image resource (stream read, decoder, surface)
// against plain libpng and libjpeg decoding of the same bytes into 32-bit BGRA rows; the
// ratio of the pairs is the resource's overhead.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "engine/core/abstract_object.h"
#include "engine/core/stream.h"
#include "engine/resource/image_resource.h"
#include "engine/resource/resource_collection.h"
#include "engine/resource/resource_definitions.h"
#include "engine/resource/resource_owner.h"
#include "engine/storage/xml_storage.h"
#include "tools/image_writer/image_writer.h"
#include "tools/picture_maker/picture_pattern.h"

namespace {

// Makes one PNG and one JPEG on first use, reads them into memory and keeps them for the whole
// run. The plain benchmarks hand these bytes straight to the libraries, while the resource
// benchmarks reach the same bytes through a resource owner that picks them by file name. The
// buffers of the plain pair are allocated once, before the timed loop.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The test pattern with a little deterministic grain, so the files compress like pictures
// rather than like flat gradients.
std::vector<std::uint8_t> PictureSamples(int components) {
  std::vector<std::uint8_t> samples;
  samples.reserve(static_cast<std::size_t>(kWidth) * kHeight * components);
  // The fixed seed gives the same picture in every run. The noise steps once per pixel, not once
  // per sample, so the three- and four-component pictures have the same colours.
  std::uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      // The top four bits give 0 to 15, so the grain is -8 to 7, and all three channels of a pixel
      // share it. The clamp is needed at the ends: 252 + 7 becomes 255 and 3 - 8 becomes 0. Alpha
      // gets no grain.
      const int grain = static_cast<int>(noise >> 28) - 8;
      const auto c = qm::tools::PatternPixel(x, y, kWidth, kHeight);
      for (int channel : {c.r, c.g, c.b})
        samples.push_back(static_cast<std::uint8_t>(std::clamp(channel + grain, 0, 255)));
      if (components == 4) samples.push_back(c.a);
    }
  }
  return samples;
}

// Binary mode keeps the bytes free of newline translation. A file that can't be opened gives an
// empty vector.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Pictures {
  std::vector<std::uint8_t> png;
  std::vector<std::uint8_t> jpeg;
};

const Pictures& BenchPictures() {
  // The static is initialised once, on the first call; later calls return the same vectors, so
  // pointers into their bytes stay valid until the program ends.
  static const Pictures pictures = [] {
    const auto folder = std::filesystem::temp_directory_path() / "qm_bench_images";
    std::filesystem::create_directories(folder);
    qm::tools::PngPicture png;
    png.width = kWidth;
    png.height = kHeight;
    png.color_type = qm::tools::PngColorType::Rgba;
    png.samples = PictureSamples(4);
    qm::tools::WritePng((folder / "bench.png").string(), png);
    qm::tools::WriteJpeg((folder / "bench.jpg").string(), kWidth, kHeight, 3, PictureSamples(3), 90);
    Pictures result{ReadFile(folder / "bench.png"), ReadFile(folder / "bench.jpg")};
    // The folder can go only now, when both files have been read back into memory.
    std::filesystem::remove_all(folder);
    return result;
  }();
  return pictures;
}

// Answers every file from memory, so the resource's figures hold no disk time.
class MemoryOwner : public qm::IResourceOwner {
 public:
  // Any name that does not end in ".png" gets the JPEG bytes. The stream is built over the static
  // pictures, which outlive it.
  std::unique_ptr<qm::TStream> OpenFile(const std::string& file_name) override {
    const auto& bytes = file_name.ends_with(".png") ? BenchPictures().png : BenchPictures().jpeg;
    return std::make_unique<qm::TMemoryViewStream>(bytes.data(), bytes.size());
  }
  // The table holds a single picture, so sounds and lookups of other resources get empty answers.
  qm::SoundHandle LoadMusic(const std::string&) override { return 0; }
  void FreeMusic(qm::SoundHandle) override {}
  qm::SoundHandle LoadSample(const std::string&, int, bool) override { return 0; }
  qm::SoundHandle LoadLoopedSample(const std::string&, qm::SoundHandle&) override { return 0; }
  void FreeSample(qm::SoundHandle) override {}
  std::shared_ptr<qm::IResource> GetResource(std::string_view) override { return nullptr; }
};

void DecodeThroughResource(benchmark::State& state, const char* format, const char* file) {
  qm::RegisterEngineClasses();
  // Declared before the table and the image, so it is destroyed after both of them.
  MemoryOwner owner;
  auto table = qm::CreateObject<qm::TResourceCollection>();
  const auto document = qm::LoadStorageFromText(std::string("<r><content><resource name=\"picture\" type=\"ImageResource\" "
                                     "loadbydemand=\"yes\" format=\"") +
                         format + "\" file=\"" + file + "\"/></content></r>");
  qm::LoadResourceDefinitions(document, "bench", *table, owner);
  auto image = std::dynamic_pointer_cast<qm::IImageResource>(table->GetResource("picture"));
  for (auto _ : state) {
    // Drops the surface of the previous iteration, so that GetSurface has to decode again instead
    // of handing back what it already has.
    image->Unload();
    benchmark::DoNotOptimize(image->GetSurface());
  }
  // Checked once after the loop, which keeps the test out of the measured time.
  if (!image->GetSurface()) state.SkipWithError("the picture did not decode");
  table->UnloadGroup("");
}

void BM_PngThroughResource(benchmark::State& state) { DecodeThroughResource(state, "png", "bench.png"); }
void BM_JpegThroughResource(benchmark::State& state) { DecodeThroughResource(state, "jpeg", "bench.jpg"); }

void BM_PngPlainLibpng(benchmark::State& state) {
  const auto& bytes = BenchPictures().png;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (auto _ : state) {
    // libpng wants this structure zeroed and its version set before reading begins, so each
    // iteration starts with a fresh one.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
      state.SkipWithError("libpng refused the picture");
      break;
    }
    // Has to come after the begin call, which fills in the file's own format, and before the
    // finish call, which converts to the format found here.
    image.format = PNG_FORMAT_BGRA;
    // A row stride of 0 means tightly packed rows, here 1024 * 4 = 4096 bytes each.
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    benchmark::DoNotOptimize(pixels.data());
  }
}

// The manager must stay the first member: libjpeg hands back only a pointer to it, and the error
// handler casts that pointer to the whole structure to reach the jump buffer.
struct PlainJpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

bool PlainJpegDecode(const std::vector<std::uint8_t>& bytes, std::uint32_t* pixels) {
  jpeg_decompress_struct cinfo;
  PlainJpegError error;
  cinfo.err = jpeg_std_error(&error.manager);
  // Replaces the default handler, which would end the process. It must be set after
  // jpeg_std_error, which fills in the manager, and it must not return to libjpeg.
  error.manager.error_exit = [](j_common_ptr c) {
    std::longjmp(reinterpret_cast<PlainJpegError*>(c->err)->jump, 1);
  };
  // Returns 0 when first called and 1 when the handler jumps back, so a failed decode ends in this
  // branch.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  // Reading the header sets a default output colour space, so the choice has to fall between the
  // header and the start of decompression.
  cinfo.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    // The pointer counts in 32-bit pixels: row 2 of a 1024-wide picture starts at pixel 2048. The
    // caller's buffer must hold the full width times height. jpeg_read_scanlines advances
    // output_scanline, which ends the loop.
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + cinfo.output_scanline * cinfo.output_width);
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

void BM_JpegPlainLibjpeg(benchmark::State& state) {
  const auto& bytes = BenchPictures().jpeg;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (auto _ : state) {
    if (!PlainJpegDecode(bytes, pixels.data())) {
      state.SkipWithError("libjpeg refused the picture");
      break;
    }
    benchmark::DoNotOptimize(pixels.data());
  }
}

// In this order a plain benchmark runs first and makes the pictures before its loop, so the
// resource benchmarks find them ready.
BENCHMARK(BM_PngPlainLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngThroughResource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegPlainLibjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegThroughResource)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
