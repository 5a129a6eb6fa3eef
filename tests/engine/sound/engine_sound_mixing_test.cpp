// The engine's music stack and muting heard through the real mixer, rendered into buffers:
// one music on the left side, the other on the right, so each can be followed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/sound/engine_sound.h"
#include "tests/engine/sound/deviceless_mixer.h"
#include "tests/engine/sound/sound_test_doubles.h"
#include "tools/audio_authoring/wav_writer.h"

namespace qm::testing {
namespace {

using platform::ChannelState;
using platform::kOutputRate;
using platform::SoundHandle;

constexpr int kFrame = kOutputRate / 100;  // one 10 ms engine frame
constexpr double kRampSeconds = 12.0;
constexpr float kRampLow = 0.1f, kRampHigh = 0.9f;

// Left: a rising ramp whose value tells the position. Right: silence.
std::vector<float> LeftRamp() {
  const auto frames = static_cast<std::size_t>(kRampSeconds * kOutputRate);
  std::vector<float> stereo(2 * frames, 0.0f);
  for (std::size_t i = 0; i < frames; ++i)
    stereo[2 * i] = kRampLow + (kRampHigh - kRampLow) * static_cast<float>(i) / static_cast<float>(frames);
  return stereo;
}

double RampSeconds(float value) {
  return (value - kRampLow) / (kRampHigh - kRampLow) * kRampSeconds;
}

// A 1 kHz sine of amplitude 0.5 on one side only.
std::vector<float> OneSidedSine(double seconds, int side) {
  const auto frames = static_cast<std::size_t>(seconds * kOutputRate);
  std::vector<float> stereo(2 * frames, 0.0f);
  for (std::size_t i = 0; i < frames; ++i)
    stereo[2 * i + static_cast<std::size_t>(side)] =
        0.5f * static_cast<float>(std::sin(6.283185307179586 * 1000.0 * static_cast<double>(i) / kOutputRate));
  return stereo;
}

double Rms(const std::vector<float>& stereo, int side) {
  double sum = 0.0;
  for (std::size_t i = static_cast<std::size_t>(side); i < stereo.size(); i += 2) sum += double{stereo[i]} * stereo[i];
  return std::sqrt(sum / static_cast<double>(stereo.size() / 2));
}

const double kSineRms = 0.5 / std::sqrt(2.0);

class EngineSoundMixing : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(QM_TEST_BINARY_DIR) / "engine_sound_mixing";
    std::filesystem::create_directories(folder_);
    auto resources = std::make_unique<FakeSoundResources>();
    resources_ = resources.get();
    sound_ = std::make_unique<TEngineSound>(std::make_shared<DevicelessMixer>(mixer_), std::move(resources));
    ASSERT_TRUE(sound_->InitSound(Variant(100), Variant(100)));
  }

  std::string Write(const char* name, const std::vector<float>& stereo) {
    const std::vector<std::uint8_t> wav = tools::EncodeWav16(stereo, 2, kOutputRate);
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                                static_cast<std::streamsize>(wav.size()));
    return path.string();
  }
  // A music made like an Ogg music resource: the channel of a looped sample.
  SoundHandle AddLoopedMusic(const char* name, const std::vector<float>& stereo) {
    const SoundHandle channel = sound_->LoadLoopedSample(Write(name, stereo)).channel;
    EXPECT_NE(channel, 0u);
    resources_->AddMusic(name, channel);
    return channel;
  }
  // Renders `seconds` in engine frames, updating the sound channels after each.
  std::vector<float> Frames(double seconds) {
    std::vector<float> out;
    for (int frame = 0; frame < static_cast<int>(seconds * 100); ++frame) {
      std::vector<float> block(2 * kFrame);
      mixer_.Render(block.data(), kFrame);
      out.insert(out.end(), block.begin(), block.end());
      sound_->UpdateSoundChannels();
    }
    return out;
  }
  static std::vector<float> Slice(const std::vector<float>& stereo, double from, double to) {
    return {stereo.begin() + static_cast<std::ptrdiff_t>(2 * static_cast<std::size_t>(from * kOutputRate)),
            stereo.begin() + static_cast<std::ptrdiff_t>(2 * static_cast<std::size_t>(to * kOutputRate))};
  }

  std::filesystem::path folder_;
  platform::Mixer mixer_;
  FakeSoundResources* resources_ = nullptr;
  std::unique_ptr<TEngineSound> sound_;
};

TEST_F(EngineSoundMixing, CrossFadeIsHeardAndTheFirstMusicResumesWhereItStopped) {
  const SoundHandle first = AddLoopedMusic("first.wav", LeftRamp());
  AddLoopedMusic("second.wav", OneSidedSine(1.0, 1));
  const auto a = MakeMusic("first.wav");
  const auto b = MakeMusic("second.wav");

  sound_->PlayMusic(a);
  Frames(3.0);
  sound_->PlayMusic(b);
  const std::vector<float> crossing = Frames(2.5);
  // Over the 2 s the first falls silent and stops while the second comes up to full.
  EXPECT_GT(Rms(Slice(crossing, 0.0, 0.1), 0), 0.25);  // the ramp is near 0.3 here
  EXPECT_LT(Rms(Slice(crossing, 0.0, 0.1), 1), 0.05 * kSineRms);
  EXPECT_GT(Rms(Slice(crossing, 0.9, 1.0), 0), Rms(Slice(crossing, 1.8, 1.9), 0));
  EXPECT_LT(Rms(Slice(crossing, 0.9, 1.0), 1), Rms(Slice(crossing, 1.8, 1.9), 1));
  EXPECT_LT(Rms(Slice(crossing, 2.1, 2.5), 0), 1e-4);
  EXPECT_NEAR(Rms(Slice(crossing, 2.1, 2.5), 1), kSineRms, 0.01);
  EXPECT_EQ(mixer_.ChannelIsActive(first), ChannelState::Stopped);

  sound_->StopMusic(b);
  const std::vector<float> back = Frames(2.5);
  EXPECT_LT(Rms(Slice(back, 2.1, 2.5), 1), 1e-4);
  // The first played 3 s, then about 2 s while fading out; 2.5 s after its return it is
  // about 7.5 s in, where a restart would be at 2.5 s.
  EXPECT_NEAR(RampSeconds(back[back.size() - 2]), 7.5, 0.1);
}

TEST_F(EngineSoundMixing, MutingSoundDipsTheMusicForAsLongAsItPlays) {
  AddLoopedMusic("music.wav", OneSidedSine(1.0, 0));
  resources_->AddSound("jingle", sound_->LoadSample(Write("jingle.wav", OneSidedSine(0.5, 1)), 1, false));
  sound_->PlayMusic(MakeMusic("music.wav"));
  Frames(2.1);

  sound_->PlaySound(MakeSound("jingle", -1, -101, true));
  const std::vector<float> out = Frames(1.0);
  EXPECT_NEAR(Rms(Slice(out, 0.15, 0.45), 0), 0.0, 1e-4);  // down within 100 ms
  EXPECT_NEAR(Rms(Slice(out, 0.15, 0.45), 1), kSineRms, 0.01);
  EXPECT_NEAR(Rms(Slice(out, 0.7, 1.0), 0), kSineRms, 0.01);  // back 100 ms after the end
  EXPECT_NEAR(Rms(Slice(out, 0.7, 1.0), 1), 0.0, 1e-4);
}

}  // namespace
}  // namespace qm::testing
