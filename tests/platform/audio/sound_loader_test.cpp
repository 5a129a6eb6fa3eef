// What the loaders take and refuse: WAV and Ogg at other rates and channel counts play at
// the right length and pitch; damaged data give no handle.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/audio/audio_test_support.h"
#include "tests/platform/audio/mixer_test_fixtures.h"
#include "tools/audio_authoring/ogg_writer.h"

namespace qm::platform::testing {
namespace {

// Counts sign changes on the left side. Zero counts as positive, so a wave that lands exactly on
// zero while crossing is counted once. A sine crosses twice a period, so one second at 1 kHz gives
// about 2000.
int ZeroCrossings(const std::vector<float>& stereo, std::size_t frames) {
  int crossings = 0;
  for (std::size_t i = 1; i < std::min(frames, stereo.size() / 2); ++i)
    if ((stereo[2 * i - 2] < 0.0f) != (stereo[2 * i] < 0.0f)) ++crossings;
  return crossings;
}

// A refused load is reported here, but the test goes on, and the caller's checks of length and
// level then fail as well.
std::vector<float> PlayToEnd(Mixer& mixer, const std::vector<std::uint8_t>& data) {
  const SoundHandle sample = mixer.SampleLoad(data, 1, false);
  EXPECT_NE(sample, 0u);
  const SoundHandle channel = mixer.SampleGetChannel(sample);
  mixer.ChannelPlay(channel, true);
  return RenderUntilStopped(mixer, channel, 10 * kOutputRate);
}

// Encodes the same value on both sides, with the 0.5 peak the WAV cases use, so one expected level
// serves every case.
std::vector<std::uint8_t> SineOgg(int rate, double seconds) {
  std::vector<float> stereo;
  for (int i = 0; i < static_cast<int>(seconds * rate); ++i) {
    const auto value = static_cast<float>(0.5 * std::sin(6.283185307179586 * 1000.0 * i / rate));
    stereo.insert(stereo.end(), {value, value});
  }
  return tools::EncodeOggVorbis(stereo, rate, 0.4f);
}

// One second of a 1 kHz tone, in whatever layout it comes, plays for one second at 1 kHz.
TEST(SoundLoader, OtherRatesAndLayoutsPlayAtTheirLengthAndPitch) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
  };
  const Case cases[] = {
      {"wav mono 44100", SineWav(1.0, 0.5f, 44100, 1)},
      {"wav stereo 22050", SineWav(1.0, 0.5f, 22050, 2)},
      {"wav mono 11025", SineWav(1.0, 0.5f, 11025, 1)},
      {"wav stereo 48000", SineWav(1.0, 0.5f, 48000, 2)},
      {"ogg 44100", SineOgg(44100, 1.0)},
      {"ogg 22050", SineOgg(22050, 1.0)},
      {"ogg 32000", SineOgg(32000, 1.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    const std::vector<float> out = PlayToEnd(mixer, c.data);
    // A wrong rate shows up here: 22050 Hz data played as if it were at twice that rate would last
    // half a second. The crossings check the pitch separately, so stretching the sound to the
    // right length is not enough.
    EXPECT_NEAR(static_cast<double>(SoundingFrames(out)), kOutputRate, 0.01 * kOutputRate);
    EXPECT_NEAR(ZeroCrossings(out, kOutputRate), 2000, 20);
    // Measures the first nine tenths only, so a slightly short or fading end, which the length
    // check allows, doesn't lower the level.
    EXPECT_NEAR(Rms(out, 0, 0, kOutputRate * 9 / 10), 0.5 / std::sqrt(2.0), 0.03);
    EXPECT_NEAR(Rms(out, 1, 0, kOutputRate * 9 / 10), 0.5 / std::sqrt(2.0), 0.03);
  }
}

// Takes the data by value, so the caller's file stays intact for the next case. A position past
// the end changes nothing.
std::vector<std::uint8_t> Damaged(std::vector<std::uint8_t> data, std::size_t at, std::uint8_t value) {
  if (at < data.size()) data[at] = value;
  return data;
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> data, std::size_t size) {
  // The minimum keeps resize from growing short data with zero bytes.
  data.resize(std::min(size, data.size()));
  return data;
}

std::vector<std::uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

TEST(SoundLoader, DamagedDataGiveNoHandle) {
  const std::vector<std::uint8_t> wav = SineWav(0.1, 0.5f);
  const std::vector<std::uint8_t> ogg = SineOgg(44100, 0.5);
  const std::vector<std::uint8_t> module = GeneratedAudio("theme.mod");
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
  };
  // The WAV cases rely on the plain 44-byte header: the encoding is stored at byte 20 and the
  // channel count at byte 22, and the samples follow the header. A changed writer layout would
  // make these offsets damage something else.
  const Case samples[] = {
      {"nothing", {}},
      {"text", Text("this is not a sound at all, just words")},
      {"wav header only", Cut(wav, 44)},
      {"wav cut inside its header", Cut(wav, 30)},
      {"wav with an unknown encoding", Damaged(wav, 20, 0x77)},
      {"wav with no channels", Damaged(wav, 22, 0)},
      {"ogg page header only", Cut(ogg, 40)},
      {"ogg cut inside its codebooks", Cut(ogg, 200)},
      {"ogg with its identification damaged", Damaged(ogg, 30, 0xFF)},
      {"ogg magic then noise", Text("OggS\x01\x02\x03\x04 and noise after the magic number")},
      {"a module is no sample", module},
  };
  for (const Case& c : samples) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    EXPECT_EQ(mixer.SampleLoad(c.data, 1, false), 0u);
    // Asks again with looping on, since a loop must not let through data that a single play
    // refuses.
    EXPECT_EQ(mixer.SampleLoad(c.data, 1, true), 0u);
  }
  // The two loaders must not accept each other's formats: SampleLoad refuses the module above, and
  // MusicLoad refuses a valid WAV and a valid Ogg here.
  const Case musics[] = {
      {"nothing", {}},
      {"text", Text("this is not a module either, just some words in a row")},
      {"a wav is no module", wav},
      {"an ogg is no module", ogg},
      {"module cut before its patterns", Cut(module, 600)},
  };
  for (const Case& c : musics) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    EXPECT_EQ(mixer.MusicLoad(c.data, true), 0u);
  }
}

}  // namespace
}  // namespace qm::platform::testing
