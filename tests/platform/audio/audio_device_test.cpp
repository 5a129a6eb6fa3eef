// The mixer on a real SDL device: SDL's disk driver stands in for a sound card, and without
// any usable driver the library reports that there is no sound.
#include <gtest/gtest.h>

#include <cstring>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/platform/audio/audio_test_support.h"
#include "tests/platform/audio/mixer_test_fixtures.h"

namespace qm::platform::testing {
namespace {

class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const std::string& value) : name_(name) {
    setenv(name, value.c_str(), 1);
  }
  ~EnvironmentVariable() { unsetenv(name_); }

 private:
  const char* name_;
};

std::vector<float> ReadFloats(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  std::vector<float> floats(bytes.size() / sizeof(float));
  std::memcpy(floats.data(), bytes.data(), floats.size() * sizeof(float));
  return floats;
}

TEST(AudioDevice, DiskDriverReceivesTheMixedSound) {
  const std::string path = std::string(QM_TEST_BINARY_DIR) + "/disk_audio_output.raw";
  std::filesystem::remove(path);
  EnvironmentVariable driver("SDL_AUDIODRIVER", "disk");
  EnvironmentVariable file("SDL_DISKAUDIOFILE", path);
  EnvironmentVariable delay("SDL_DISKAUDIODELAY", "0");  // as fast as it can write

  // The sound is playing before the device opens, so the file holds it from its first frame.
  Mixer mixer;
  const SoundHandle channel = mixer.SampleGetChannel(mixer.SampleLoad(SineWav(1.0, 0.5f), 1, true));
  ASSERT_TRUE(mixer.ChannelPlay(channel, true));
  ASSERT_TRUE(mixer.Init());
  const std::uintmax_t wanted = kOutputRate * 2 * sizeof(float);  // one second
  for (int wait = 0; wait < 3000; ++wait) {  // up to 30 s on a loaded machine
    std::error_code error;
    if (std::filesystem::file_size(path, error) >= wanted) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  mixer.Free();

  const std::vector<float> out = ReadFloats(path);
  std::filesystem::remove(path);
  ASSERT_GE(out.size() * sizeof(float), wanted);
  EXPECT_NEAR(Rms(out, 0, 0, kOutputRate), 0.5 / std::sqrt(2.0), 0.01);
  EXPECT_NEAR(Rms(out, 1, 0, kOutputRate), 0.5 / std::sqrt(2.0), 0.01);
}

// Loading, playing, sliding and freeing while the device thread mixes: a free must wait for
// a mix that still reads the sample (the sanitizer build catches a use after free).
TEST(AudioDevice, ControlCallsWhileTheDeviceMixes) {
  const std::string path = std::string(QM_TEST_BINARY_DIR) + "/disk_audio_busy.raw";
  EnvironmentVariable driver("SDL_AUDIODRIVER", "disk");
  EnvironmentVariable file("SDL_DISKAUDIOFILE", path);
  EnvironmentVariable delay("SDL_DISKAUDIODELAY", "1");

  const std::vector<std::uint8_t> wav = SineWav(0.05, 0.5f);
  const std::vector<std::uint8_t> module = GeneratedAudio("theme.mod");
  Mixer mixer;
  ASSERT_TRUE(mixer.Init());
  for (int round = 0; round < 60; ++round) {
    const SoundHandle sample = mixer.SampleLoad(wav, 4, round % 2 == 0);
    const SoundHandle music = mixer.MusicLoad(module, true);
    for (int play = 0; play < 6; ++play) {
      const SoundHandle channel = mixer.SampleGetChannel(sample);
      mixer.ChannelPlay(channel, true);
      mixer.ChannelSlideAttributes(channel, kVolumeFadeOutAndStop, 50, 5);
    }
    mixer.ChannelPlay(music, true);
    mixer.ChannelSetAttributes(music, 40, -30);
    if (round % 3 == 0) mixer.SampleStop(sample);
    mixer.SampleFree(sample);
    mixer.MusicFree(music);
  }
  mixer.Free();
  std::error_code error;
  EXPECT_GT(std::filesystem::file_size(path, error), 0u);
  std::filesystem::remove(path, error);
}

TEST(AudioDevice, NoUsableDriverMeansNoSound) {
  EnvironmentVariable driver("SDL_AUDIODRIVER", "no-such-driver");
  Mixer mixer;
  EXPECT_FALSE(mixer.Init());
  mixer.Pause();
  mixer.Start();
  mixer.Free();
}

}  // namespace
}  // namespace qm::platform::testing
