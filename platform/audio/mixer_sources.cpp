/*
 * Turns the bytes of a sound file into a source that renders interleaved stereo floats, voice by
 * voice. CreateSampleSource yields a PcmSample, decoded whole at load, or an OggSample, decoded
 * while it plays; CreateModuleSource yields a ModuleMusic. The voices of a sample share its data,
 * but each has its own position, so they can overlap. An Ogg voice needs PrepareVoice before
 * Render gives any sound.
 */
#include "platform/audio/mixer_sources.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/ogg_stream.h"
#include "platform/audio/tracker_module.h"
#include "platform/audio/wav_decoder.h"

namespace qm::platform {
namespace {

class PcmSample final : public MixerSource {
 public:
  PcmSample(std::vector<float> frames, int voice_count, bool loop)
      : MixerSource(Kind::Sample, voice_count),
        frames_(std::move(frames)),
        positions_(static_cast<std::size_t>(voice_count), 0),
        loop_(loop) {}

  int Render(int voice, bool restart, float* stereo, int frames) override {
    std::size_t& position = positions_[static_cast<std::size_t>(voice)];
    if (restart) position = 0;
    const std::size_t total = frames_.size() / 2;
    int produced = 0;
    while (produced < frames) {
      // With 100 frames in all, position 90 and 30 wanted, a looping voice copies 10, wraps and
      // copies 20 more, ending at position 20; without loop it returns 10. A looping sample must
      // not be empty, or this would spin forever: CreateSampleSource refuses empty ones.
      if (position >= total) {
        if (!loop_) break;
        position = 0;
      }
      const std::size_t count =
          std::min(static_cast<std::size_t>(frames - produced), total - position);
      std::memcpy(stereo + 2 * produced, frames_.data() + 2 * position,
                  count * 2 * sizeof(float));
      position += count;
      produced += static_cast<int>(count);
    }
    return produced;
  }

 private:
  std::vector<float> frames_;
  std::vector<std::size_t> positions_;
  bool loop_;
};

class OggSample final : public MixerSource {
 public:
  OggSample(std::span<const std::uint8_t> data, int voice_count, bool loop)
      : MixerSource(Kind::Sample, voice_count),
        data_(data.begin(), data.end()),
        streams_(static_cast<std::size_t>(voice_count)),
        loop_(loop) {}

  // The first voice's decoder is opened now, and the first frames decoded, so that data
  // which are not Ogg Vorbis, or whose sound does not decode, are refused at load.
  bool Probe() {
    if (!PrepareVoice(0)) return false;
    float probe[64 * 2];
    const bool sounds = streams_[0]->Read(probe, 64, false) > 0;
    // The probe must leave no trace: a sound shorter than 64 frames has just reached its end, and
    // the rewind makes it playable again.
    streams_[0]->Rewind();
    return sounds;
  }

  bool PrepareVoice(int voice) override {
    auto& stream = streams_[static_cast<std::size_t>(voice)];
    // An open decoder is kept along with its position, so preparing a voice again does not disturb
    // it.
    if (!stream) stream = OggStream::Open(data_);
    return stream != nullptr;
  }

  int Render(int voice, bool restart, float* stereo, int frames) override {
    OggStream* stream = streams_[static_cast<std::size_t>(voice)].get();
    // A voice that was never prepared, or whose decoder did not open, renders nothing.
    if (stream == nullptr) return 0;
    if (restart) stream->Rewind();
    return stream->Read(stereo, frames, loop_);
  }

 private:
  // Own copy of the compressed bytes, which the decoders read in place. Declared before streams_
  // so that it is destroyed after them.
  std::vector<std::uint8_t> data_;
  std::vector<std::unique_ptr<OggStream>> streams_;
  bool loop_;
};

class ModuleMusic final : public MixerSource {
 public:
  explicit ModuleMusic(std::unique_ptr<TrackerModule> module)
      : MixerSource(Kind::Music, 1), module_(std::move(module)) {}

  int Render(int /*voice*/, bool restart, float* stereo, int frames) override {
    if (restart) module_->Rewind();
    return module_->Read(stereo, frames);
  }

 private:
  std::unique_ptr<TrackerModule> module_;
};

bool IsOgg(std::span<const std::uint8_t> data) {
  return data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0;
}

}  // namespace

MixerSource::MixerSource(Kind kind, int voice_count)
    : kind_(kind), voices_(static_cast<std::size_t>(voice_count)) {
  for (int i = 0; i < voice_count; ++i) {
    voices_[static_cast<std::size_t>(i)].source = this;
    voices_[static_cast<std::size_t>(i)].index = i;
  }
}

std::unique_ptr<MixerSource> CreateSampleSource(std::span<const std::uint8_t> data,
                                                int voice_count, bool loop) {
  // The signature alone decides: data that begin with OggS but fail the probe are not tried as
  // WAV.
  if (IsOgg(data)) {
    auto sample = std::make_unique<OggSample>(data, voice_count, loop);
    if (!sample->Probe()) return nullptr;
    return sample;
  }
  std::vector<float> frames = DecodeWavToStereo(data);
  if (frames.empty()) return nullptr;
  return std::make_unique<PcmSample>(std::move(frames), voice_count, loop);
}

std::unique_ptr<MixerSource> CreateModuleSource(std::span<const std::uint8_t> data, bool loop) {
  auto module = TrackerModule::Load(data, loop);
  if (!module) return nullptr;
  return std::make_unique<ModuleMusic>(std::move(module));
}

}  // namespace qm::platform
