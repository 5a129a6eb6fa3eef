#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>
#include <span>

namespace qm::platform {

// The read cursor of one decoder over data shared by all decoders of a sample.
struct OggMemoryReader {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t position = 0;
};

// A streaming Ogg Vorbis decoder over compressed data in memory: decodes a block at a time
// and resamples linearly to kOutputRate, so a song is never decoded whole.
class OggStream {
 public:
  // Nothing when the data are not Ogg Vorbis. The data must outlive the stream.
  static std::unique_ptr<OggStream> Open(std::span<const std::uint8_t> data);
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // Writes up to `frames` interleaved stereo frames; fewer only when a stream that does not
  // loop has ended. A looping stream wraps to its start.
  int Read(float* stereo, int frames, bool loop);
  void Rewind();

 private:
  static constexpr int kBlockFrames = 1024;

  OggStream() = default;
  // Decodes more frames after the last one kept; false when nothing more comes.
  bool Refill(bool loop);
  // Appends up to `limit` decoded frames; 0 at the end of the stream or on a fatal error.
  int Decode(int limit);

  OggMemoryReader reader_;
  OggVorbis_File file_{};
  bool opened_ = false;
  bool at_end_ = false;
  // Decoded stereo frames at the stream's own rate; the first one carries over from the
  // previous block so that interpolation runs across block edges.
  float block_[(kBlockFrames + 1) * 2] = {};
  int block_frames_ = 0;
  double position_ = 0.0;  // of the next output frame, in block frames
  double step_ = 1.0;      // stream rate / output rate
};

}  // namespace qm::platform
