// Feeds arbitrary bytes to image resources: as a PNG, as a JPEG, and split in two as the
// mask and colour files of a JPEG + mask pair (the first two bytes give the split).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/abstract_object.h"
#include "engine/core/stream.h"
#include "engine/resource/image_resource.h"
#include "engine/resource/resource_collection.h"
#include "engine/resource/resource_definitions.h"
#include "engine/resource/resource_owner.h"
#include "engine/storage/xml_storage.h"

namespace {

// Serves the fuzzer's input as files and answers the sound calls with 0 and resource lookups with
// null. The spans do not own their bytes, so the input must outlive the owner's use.
class FuzzOwner : public qm::IResourceOwner {
 public:
  std::span<const std::uint8_t> whole, mask, colour;

  std::unique_ptr<qm::TStream> OpenFile(const std::string& file_name) override {
    // Any name outside the pair, here all.png and all.jpg, gets the entire input.
    const std::span<const std::uint8_t> bytes =
        file_name == "pair.png" ? mask : file_name == "pair.jpg" ? colour : whole;
    return std::make_unique<qm::TMemoryViewStream>(bytes.data(), bytes.size());
  }
  qm::SoundHandle LoadMusic(const std::string&) override { return 0; }
  void FreeMusic(qm::SoundHandle) override {}
  qm::SoundHandle LoadSample(const std::string&, int, bool) override { return 0; }
  qm::SoundHandle LoadLoopedSample(const std::string&, qm::SoundHandle&) override { return 0; }
  void FreeSample(qm::SoundHandle) override {}
  std::shared_ptr<qm::IResource> GetResource(std::string_view) override { return nullptr; }
};

// The file names must agree with those that OpenFile tells apart.
constexpr const char* kDefinitions =
    "<resources><content>"
    "<resource name=\"png\" type=\"ImageResource\" format=\"png\" file=\"all.png\"/>"
    "<resource name=\"jpeg\" type=\"ImageResource\" format=\"jpeg\" file=\"all.jpg\"/>"
    "<resource name=\"jpng\" type=\"ImageResource\" format=\"jpng\" file=\"pair.png\"/>"
    "</content></resources>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Runs once per process; the classes are registered before the definitions are loaded.
  static const qm::HierStoragePtr definitions = [] {
    qm::RegisterEngineClasses();
    return qm::LoadStorageFromText(kDefinitions);
  }();
  // Declared before the table, so it is destroyed after it.
  FuzzOwner owner;
  owner.whole = {data, size};
  // The split lies between 2 and size. With size 10 and first bytes 1 and 4, 260 % 9 + 2 = 10: the
  // mask gets 8 bytes and the colour none. Size 2 gives 0 + 2, leaving both empty; below 2 the
  // split is size, which keeps the subtractions from wrapping.
  const std::size_t split = size >= 2 ? (std::size_t{data[0]} << 8 | data[1]) % (size - 1) + 2 : size;
  owner.mask = {data + (size >= 2 ? 2 : size), split - (size >= 2 ? 2 : size)};
  owner.colour = {data + split, size - split};

  auto table = qm::CreateObject<qm::TResourceCollection>();
  qm::LoadResourceDefinitions(definitions, "fuzz", *table, owner);
  for (int i = 0; i < table->GetCount(); ++i) {
    auto image = std::dynamic_pointer_cast<qm::IImageResource>(table->GetResource(i));
    // A null surface is an accepted outcome for bytes that do not decode.
    if (const auto surface = image->GetSurface()) {
      // A decoded picture is whole: every row is there and reads back.
      volatile std::uint32_t last = surface->GetPixel(surface->GetWidth() - 1, surface->GetHeight() - 1);
      (void)last;
    }
  }
  table->UnloadGroup("");
  return 0;
}
