/*
 * Decodes Ogg Vorbis from memory and resamples it to the output rate. Read walks position_ through
 * block_ in steps of step_, blending two neighbouring frames; when the second is not there yet,
 * Refill keeps the last frame and has Decode append new ones behind it. libvorbisfile fetches its
 * bytes through the three memory callbacks, which share the cursor in reader_. at_end_ stops
 * further decoding until Rewind clears it.
 */
#include "platform/audio/ogg_stream.h"

#include <cstdio>
#include <cstring>

#include "platform/audio/sound_backend.h"

namespace qm::platform {
namespace {

// A damaged stream may report holes over and over; this many in a row end it.
constexpr int kMaxConsecutiveHoles = 32;

std::size_t ReadMemory(void* destination, std::size_t size, std::size_t count, void* source) {
  auto& reader = *static_cast<OggMemoryReader*>(source);
  if (size == 0) return 0;
  const std::size_t left = reader.size - reader.position;
  // Whole items only, as with fread: with 10 bytes left and a size of 4, two items are copied and
  // 2 bytes stay unread.
  const std::size_t items = std::min(count, left / size);
  std::memcpy(destination, reader.data + reader.position, items * size);
  reader.position += items * size;
  return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto& reader = *static_cast<OggMemoryReader*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(reader.position);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(reader.size);
  const ogg_int64_t target = base + offset;
  // The position just past the last byte is allowed, since seeking to the end is how the length of
  // the data is found.
  if (target < 0 || target > static_cast<ogg_int64_t>(reader.size)) return -1;
  reader.position = static_cast<std::size_t>(target);
  return 0;
}

long TellMemory(void* source) {
  return static_cast<long>(static_cast<OggMemoryReader*>(source)->position);
}

}  // namespace

std::unique_ptr<OggStream> OggStream::Open(std::span<const std::uint8_t> data) {
  std::unique_ptr<OggStream> stream(new OggStream());
  stream->reader_ = {data.data(), data.size(), 0};
  // No close callback: the stream does not own the bytes. The decoder keeps the address of
  // reader_, which stays put because the stream lives on the heap.
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  if (ov_open_callbacks(&stream->reader_, &stream->file_, nullptr, 0, callbacks) != 0)
    return nullptr;
  stream->opened_ = true;
  return stream;
}

OggStream::~OggStream() {
  if (opened_) ov_clear(&file_);
}

void OggStream::Rewind() {
  block_frames_ = 0;
  position_ = 0.0;
  // If the seek fails the stream counts as ended, and with the block emptied Read returns 0.
  at_end_ = ov_raw_seek(&file_, 0) != 0;
}

int OggStream::Decode(int limit) {
  int holes = 0;
  while (true) {
    float** channels = nullptr;
    int link = 0;
    const long got = ov_read_float(&file_, &channels, limit, &link);
    // The first 31 holes in a row are skipped; the 32nd falls through and, being negative, ends
    // decoding below.
    if (got == OV_HOLE && ++holes < kMaxConsecutiveHoles) continue;
    if (got <= 0) return 0;
    const vorbis_info* info = ov_info(&file_, link);
    if (info == nullptr || info->channels <= 0 || info->rate <= 0) return 0;
    // Set on each decode, as chained streams may change rate between links: 22050 Hz gives 0.5, so
    // each decoded frame spans two output frames.
    step_ = static_cast<double>(info->rate) / kOutputRate;
    // Mono plays on both sides; of more channels the front left and right are kept (Vorbis
    // orders three and five or more channels left, centre, right, ...).
    const float* left = channels[0];
    const float* right = info->channels == 1 ? channels[0]
                         : (info->channels == 2 || info->channels == 4) ? channels[1]
                                                                        : channels[2];
    float* out = block_ + block_frames_ * 2;
    for (long i = 0; i < got; ++i) {
      out[2 * i] = left[i];
      out[2 * i + 1] = right[i];
    }
    block_frames_ += static_cast<int>(got);
    return static_cast<int>(got);
  }
}

bool OggStream::Refill(bool loop) {
  if (at_end_) return false;
  if (block_frames_ > 0) {
    block_[0] = block_[(block_frames_ - 1) * 2];
    block_[1] = block_[(block_frames_ - 1) * 2 + 1];
    // Shifts the position along with the kept frame: with 1025 frames in the block, 1024.25
    // becomes 0.25.
    position_ -= block_frames_ - 1;
    block_frames_ = 1;
  }
  if (Decode(kBlockFrames) > 0) return true;
  // After the wrap the kept last frame blends into the first one. A loop that decodes nothing even
  // from the start ends here instead of retrying forever.
  if (loop && ov_raw_seek(&file_, 0) == 0 && Decode(kBlockFrames) > 0) return true;
  at_end_ = true;
  return false;
}

int OggStream::Read(float* stereo, int frames, bool loop) {
  int produced = 0;
  while (produced < frames) {
    const int index = static_cast<int>(position_);
    if (index + 1 >= block_frames_ && !at_end_) {
      Refill(loop);
      continue;
    }
    if (index >= block_frames_) break;
    const float* a = block_ + index * 2;
    // At the very end there is no next frame, so the last one is held.
    const float* b = index + 1 < block_frames_ ? a + 2 : a;
    const float t = static_cast<float>(position_ - index);
    stereo[2 * produced] = a[0] + (b[0] - a[0]) * t;
    stereo[2 * produced + 1] = a[1] + (b[1] - a[1]) * t;
    ++produced;
    position_ += step_;
  }
  return produced;
}

}  // namespace qm::platform
