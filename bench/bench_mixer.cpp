// The cost of mixing one device block (1024 frames): plain sample voices, a tracker module
// and a streamed Ogg Vorbis piece. Real time at 44.1 kHz allows 23 ms per block.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/mixer.h"
#include "tools/audio_authoring/ogg_piece.h"
#include "tools/audio_authoring/ogg_writer.h"
#include "tools/audio_authoring/tracker_song.h"
#include "tools/audio_authoring/wav_writer.h"

namespace {

// Each benchmark loads its sound into a fresh mixer, starts the channels and leaves the timed loop
// to one shared routine that renders block after block. Composing, encoding and loading thus stay
// outside the measured time.
constexpr int kBlock = 1024;

// One second of mono sound. A step of 0.0628 radians makes a cycle of about 100 samples, near 441
// Hz at 44.1 kHz.
std::vector<std::uint8_t> SineWav() {
  std::vector<float> mono(qm::platform::kOutputRate);
  for (std::size_t i = 0; i < mono.size(); ++i)
    mono[i] = 0.2f * static_cast<float>(std::sin(0.0628 * static_cast<double>(i)));
  return qm::tools::EncodeWav16(mono, 1, qm::platform::kOutputRate);
}

void RenderBlocks(benchmark::State& state, qm::platform::Mixer& mixer) {
  // Two floats for each frame, 2048 in all.
  std::vector<float> out(2 * kBlock);
  for (auto _ : state) {
    mixer.Render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  // Items are frames, so the reported rate divided by 44100 tells how many times faster than real
  // time the mixing runs.
  state.SetItemsProcessed(state.iterations() * kBlock);
}

void BM_MixSampleVoices(benchmark::State& state) {
  qm::platform::Mixer mixer;
  const auto voices = static_cast<int>(state.range(0));
  const qm::platform::SoundHandle sample = mixer.SampleLoad(SineWav(), voices, true);
  for (int i = 0; i < voices; ++i) {
    const qm::platform::SoundHandle channel = mixer.SampleGetChannel(sample);
    mixer.ChannelPlay(channel, true);
    // Spreads the last argument over -100 to 100: the first voices get -100, -63, -26 and 11. As
    // 37 and 201 share no factor, all 32 voices differ.
    mixer.ChannelSetAttributes(channel, 50, (i * 37) % 201 - 100);
  }
  RenderBlocks(state, mixer);
}
BENCHMARK(BM_MixSampleVoices)->Arg(1)->Arg(8)->Arg(32);

void BM_MixTrackerModule(benchmark::State& state) {
  qm::platform::Mixer mixer;
  const qm::platform::SoundHandle music = mixer.MusicLoad(qm::tools::ComposeTrackerSong(), true);
  mixer.ChannelPlay(music, true);
  RenderBlocks(state, mixer);
}
BENCHMARK(BM_MixTrackerModule);

void BM_MixOggStream(benchmark::State& state) {
  qm::platform::Mixer mixer;
  const auto ogg = qm::tools::EncodeOggVorbis(qm::tools::ComposeOggPiece(4.0), qm::tools::kPieceRate, 0.3f);
  const qm::platform::SoundHandle channel = mixer.SampleGetChannel(mixer.SampleLoad(ogg, 1, true));
  mixer.ChannelPlay(channel, true);
  RenderBlocks(state, mixer);
}
BENCHMARK(BM_MixOggStream);

}  // namespace

BENCHMARK_MAIN();
