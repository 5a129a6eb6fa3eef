/*
 * Turns an image file, or a colour and mask pair, into a 32-bit surface. Loading reads the bytes
 * through the owner, decodes them by the configured format and keeps the surface, its sizes and a
 * flag against decoding again. The size and surface getters run a pending load first. Decoders
 * write straight into the surface's memory, which they get from a callback that can also refuse
 * the picture.
 */
#include "engine/resource/image_resource.h"

#include <new>
#include <optional>
#include <span>
#include <vector>

#include "engine/objects/storage_values.h"
#include "engine/resource/jpeg_decoder.h"
#include "engine/resource/png_decoder.h"
#include "engine/resource/resource_owner.h"

namespace qm {
namespace {

// The order must follow the values of TImageFormat, because the index is cast to it and back:
// "jpng" is at 2, as is Jpng.
constexpr std::string_view kImageFormats = "/png/jpeg/jpng/unknown";

std::optional<std::vector<std::uint8_t>> ReadWholeFile(IResourceOwner& owner,
                                                       const std::string& file_name) {
  const std::unique_ptr<TStream> stream = owner.OpenFile(file_name);
  if (!stream) return std::nullopt;
  const std::int64_t size = stream->Size();
  // A size of zero or less gives an empty buffer and leaves all the reading to the chunk loop.
  std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
  // Cuts the buffer to what really arrived: with a size of 100 and 60 bytes read, 60 stay and the
  // loop appends after them.
  bytes.resize(bytes.empty() ? 0 : stream->Read(bytes.data(), bytes.size()));
  // Whatever a stream of unknown or wrong size still delivers.
  std::uint8_t chunk[16 * 1024];
  for (std::size_t got; (got = stream->Read(chunk, sizeof chunk)) > 0;)
    bytes.insert(bytes.end(), chunk, chunk + got);
  return bytes;
}

using Decoder = bool (*)(std::span<const std::uint8_t>, const PixelRowsAllocator&);

// The picture decoded straight into a new surface, which exists only once the decoder has
// accepted the header. With a mask, a picture of another size is refused before its
// surface exists, and the mask's samples become the alpha bytes.
std::shared_ptr<ISurface> DecodeToSurface(Decoder decode,
                                          const std::optional<std::vector<std::uint8_t>>& bytes,
                                          const TDecodedMask* mask = nullptr) {
  if (!bytes) return nullptr;
  std::shared_ptr<TSurface> surface;
  const auto allocate = [&](int width, int height, bool has_alpha) -> std::uint32_t* {
    if (mask != nullptr && (width != mask->width || height != mask->height)) return nullptr;
    surface = CreateObject<TSurface>();
    surface->SetSize(width, height);
    // A JPEG brings no alpha of its own, so a mask has to switch the channel on for its samples to
    // count.
    surface->SetAlphaChannel(has_alpha || mask != nullptr);
    // Only the first row's address is handed out, so this relies on the surface keeping its rows
    // one after another without gaps.
    return surface->GetScanLine(0);
  };
  // When decoding fails, the local surface goes away here together with its partly written rows.
  if (!decode(*bytes, allocate)) return nullptr;
  if (mask != nullptr) {
    std::uint32_t* pixels = surface->GetScanLine(0);
    const std::uint8_t* alpha = mask->samples.get();
    const std::size_t count = static_cast<std::size_t>(mask->width) * static_cast<std::size_t>(mask->height);
    // Keeps the colour and replaces the top byte: pixel 0xFF102030 with sample 0x80 becomes
    // 0x80102030.
    for (std::size_t i = 0; i < count; ++i)
      pixels[i] = (pixels[i] & 0x00FFFFFFu) | static_cast<std::uint32_t>(alpha[i]) << 24;
  }
  return surface;
}

std::shared_ptr<ISurface> DecodeFile(IResourceOwner& owner, TImageFormat format,
                                     const std::string& file_name) {
  switch (format) {
    case TImageFormat::Png: return DecodeToSurface(DecodePngImage, ReadWholeFile(owner, file_name));
    case TImageFormat::Jpeg: return DecodeToSurface(DecodeJpegImage, ReadWholeFile(owner, file_name));
    case TImageFormat::Jpng: {
      const auto colour_name = JpngColourFileName(file_name);
      if (!colour_name) return nullptr;
      // The mask comes first because its size decides whether the colour picture is accepted; when
      // it fails, the JPEG is not even opened.
      const auto mask_bytes = ReadWholeFile(owner, file_name);
      const auto mask = mask_bytes ? DecodePngMask(*mask_bytes) : std::nullopt;
      if (!mask) return nullptr;
      return DecodeToSurface(DecodeJpegImage, ReadWholeFile(owner, *colour_name), &*mask);
    }
    case TImageFormat::Unknown: break;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> JpngColourFileName(const std::string& mask_file) {
  if (mask_file.size() < 4) return std::nullopt;
  // Counts characters and does not look for a dot, so it suits three-letter extensions: "hero.png"
  // gives "hero.jpg".
  return mask_file.substr(0, mask_file.size() - 4) + ".jpg";
}

void TImageResource::Load() {
  TResource::Load();
  // Without an owner decoded_ stays false, so a later Load with an owner still decodes.
  if (decoded_ || GetOwner() == nullptr) return;
  try {
    surface_ = DecodeFile(*GetOwner(), format_, GetFileName());
  } catch (const std::bad_alloc&) {
    surface_.reset();  // a picture within the size cap that memory cannot hold: no data
  }
  width_ = surface_ ? surface_->GetWidth() : 0;
  height_ = surface_ ? surface_->GetHeight() : 0;
  // Set after a failure too, so a broken file is not read again on each Load.
  decoded_ = true;
}

void TImageResource::Unload() {
  TResource::Unload();
  surface_.reset();
  decoded_ = false;
}

bool TImageResource::Exists() {
  // Really opens the file to find out; the stream is closed again as the temporary goes away.
  return GetOwner() != nullptr && GetOwner()->OpenFile(GetFileName()) != nullptr;
}

void TImageResource::LoadIfPending() {
  if (IsLoadPending()) Load();
}

int TImageResource::GetWidth() {
  LoadIfPending();
  return width_;
}

int TImageResource::GetHeight() {
  LoadIfPending();
  return height_;
}

std::shared_ptr<ISurface> TImageResource::GetSurface() {
  LoadIfPending();
  // The caller shares ownership, so a surface it holds outlives a later Unload.
  return surface_;
}

void TImageResource::LoadData(const HierStoragePtr& storage) {
  TResource::LoadData(storage);
  // The default 3 is Unknown, so a missing or unrecognised format still casts to a declared value.
  format_ = static_cast<TImageFormat>(ReadStorageEnum(storage, "format", kImageFormats, 3));
}

void TImageResource::SaveData(const HierStoragePtr& storage) {
  TResource::SaveData(storage);
  WriteStorageEnum(storage, "format", kImageFormats, static_cast<int>(format_),
                   format_ != TImageFormat::Unknown);
}

}  // namespace qm
