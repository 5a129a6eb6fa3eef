// Channels of the mixer: attributes, slides, stopping and resuming, playback limits, handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/platform/audio/audio_test_support.h"
#include "tests/platform/audio/mixer_test_fixtures.h"

namespace qm::platform::testing {
namespace {

constexpr float kSineLevel = 0.5f;
// A sine's root mean square is its peak divided by the square root of 2, here 0.5 / 1.414 = 0.354.
// The level checks below are multiples of this.
const double kSineRms = kSineLevel / std::sqrt(2.0);

// GoogleTest builds a new fixture for each test, so no handle or attribute carries over. No device
// is opened: time passes for the channels only when a test renders, which makes positions and
// slide times repeatable.
class MixerChannel : public ::testing::Test {
 protected:
  // Gives back only the channel, so a test that needs the sample handle loads the sample itself.
  // The checks are EXPECT because ASSERT can't be used in a function that returns a value.
  SoundHandle PlayNew(const std::vector<std::uint8_t>& wav, bool loop = true, int max = 1) {
    const SoundHandle sample = mixer_.SampleLoad(wav, max, loop);
    EXPECT_NE(sample, 0u);
    const SoundHandle channel = mixer_.SampleGetChannel(sample);
    EXPECT_TRUE(mixer_.ChannelPlay(channel, true));
    return channel;
  }
  Mixer mixer_;
};

// Pan only lowers the side it moves away from, and volume scales both: volume 60 with pan -50
// gives 0.6 on the left and 0.6 * 0.5 = 0.3 on the right. Values outside the range are clamped, so
// 250 and -300 act as 100 and -100, and -7 as 0.
TEST_F(MixerChannel, VolumeAndPanSetTheLevelOfEachSide) {
  struct Case {
    int volume, pan;
    double left, right;
  };
  const Case cases[] = {
      {100, 0, 1.0, 1.0},   {50, 0, 0.5, 0.5},    {0, 0, 0.0, 0.0},
      {100, 100, 0.0, 1.0}, {100, -100, 1.0, 0.0}, {100, 50, 0.5, 1.0},
      {60, -50, 0.6, 0.3},  {250, -300, 1.0, 0.0}, {-7, 0, 0.0, 0.0},
  };
  const SoundHandle channel = PlayNew(SineWav(1.0, kSineLevel));
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "volume " << c.volume << " pan " << c.pan);
    mixer_.ChannelSetAttributes(channel, c.volume, c.pan);
    const std::vector<float> out = Render(mixer_, 4410);
    EXPECT_NEAR(Rms(out, 0), c.left * kSineRms, 0.01);
    EXPECT_NEAR(Rms(out, 1), c.right * kSineRms, 0.01);
  }
}

TEST_F(MixerChannel, UnchangedValuesKeepTheCurrentAttributes) {
  const SoundHandle channel = PlayNew(SineWav(1.0, kSineLevel));
  mixer_.ChannelSetAttributes(channel, 40, 100);
  mixer_.ChannelSetAttributes(channel, kVolumeUnchanged, kPanUnchanged);
  // A slide with nothing to change must hold the values set before it, for its 100 ms and
  // afterwards. If either marker were taken as a number, the sound would leave volume 40 or come
  // back on the left.
  mixer_.ChannelSlideAttributes(channel, kVolumeUnchanged, kPanUnchanged, 100);
  const std::vector<float> out = Render(mixer_, 8820);
  EXPECT_NEAR(Rms(out, 0), 0.0, 0.01);
  EXPECT_NEAR(Rms(out, 1), 0.4 * kSineRms, 0.01);
}

TEST_F(MixerChannel, VolumeSlidesOverItsTimeAndKeepsPlaying) {
  const SoundHandle channel = PlayNew(SineWav(1.0, kSineLevel));
  mixer_.ChannelSlideAttributes(channel, 0, kPanUnchanged, 200);
  const std::vector<float> out = Render(mixer_, kOutputRate / 2);
  // The 200 ms slide covers four such windows, and each must be quieter than the one before. An
  // even fall gives about 0.88 of full level in the first, so the bound of 0.6 leaves room for a
  // volume that changes in steps.
  const std::size_t window = kOutputRate / 20;  // 50 ms
  double previous = Rms(out, 0, 0, window);
  EXPECT_GT(previous, 0.6 * kSineRms);
  for (std::size_t w = 1; w < 4; ++w) {
    const double level = Rms(out, 0, w * window, (w + 1) * window);
    EXPECT_LT(level, previous);
    previous = level;
  }
  EXPECT_LT(Rms(out, 0, 5 * window), 1e-4);  // silent after 200 ms and a mixing block
  // Reaching volume 0 by a plain slide doesn't stop the channel. Only kVolumeFadeOutAndStop does,
  // as the test of resuming shows.
  EXPECT_EQ(mixer_.ChannelIsActive(channel), ChannelState::Playing);
}

TEST_F(MixerChannel, PanSlidesMoveTheSoundAcross) {
  const SoundHandle channel = PlayNew(SineWav(1.0, kSineLevel));
  mixer_.ChannelSetAttributes(channel, 100, -100);
  mixer_.ChannelSlideAttributes(channel, kVolumeUnchanged, 100, 100);
  const std::vector<float> out = Render(mixer_, kOutputRate / 4);
  // Just the first 100 frames are measured, while the slide has hardly begun. The later checks
  // start at 200 ms, well after its 100 ms are over.
  EXPECT_GT(Rms(out, 0, 0, 100), 0.9 * kSineRms);
  EXPECT_LT(Rms(out, 1, 0, 100), 0.1 * kSineRms);
  EXPECT_LT(Rms(out, 0, kOutputRate / 5), 1e-4);
  EXPECT_NEAR(Rms(out, 1, kOutputRate / 5), kSineRms, 0.01);
}

// A stopped channel (by a stop or by a fade out and stop) resumes where it stopped; a
// restart starts over.
TEST_F(MixerChannel, StoppedChannelResumesWhereItStopped) {
  // The ramp is longer than all that is played of it, so the sound can't end by itself and each
  // sample value stands for one position.
  constexpr int kRampFrames = 20000;
  constexpr int kPlayedFrames = 4000;
  constexpr int kFadeMs = 20;
  constexpr int kFadeFrames = kFadeMs * kOutputRate / 1000;
  enum class Stop { Stop, FadeOut, Pause };
  for (Stop how : {Stop::Stop, Stop::FadeOut, Stop::Pause}) {
    SCOPED_TRACE(static_cast<int>(how));
    Mixer mixer;
    const SoundHandle channel = mixer.SampleGetChannel(mixer.SampleLoad(RampWav(kRampFrames), 1, false));
    ASSERT_TRUE(mixer.ChannelPlay(channel, true));
    Render(mixer, kPlayedFrames);
    int fade_frames = 0;
    switch (how) {
      case Stop::Stop: mixer.ChannelStop(channel); break;
      case Stop::Pause: mixer.ChannelPause(channel); break;
      case Stop::FadeOut:
        mixer.ChannelSlideAttributes(channel, kVolumeFadeOutAndStop, kPanUnchanged, kFadeMs);
        EXPECT_EQ(mixer.ChannelIsActive(channel), ChannelState::Playing);
        // Counts whole blocks, so the fade may take up to 1024 frames more than its nominal
        // length. The count is added to the expected position below, which holds only if the
        // channel moves on to the end of the block it stops in.
        fade_frames = static_cast<int>(RenderUntilStopped(mixer, channel, kOutputRate).size() / 2);
        EXPECT_GE(fade_frames, kFadeFrames);
        EXPECT_LE(fade_frames, kFadeFrames + 1024);
        // RampPosition reads the position from the sample value, so the level must be back at 100
        // before the channel plays again. Setting it must not wake the channel, which the next
        // check confirms.
        mixer.ChannelSetAttributes(channel, 100, kPanUnchanged);
        break;
    }
    EXPECT_EQ(mixer.ChannelIsActive(channel),
              how == Stop::Pause ? ChannelState::Paused : ChannelState::Stopped);
    // Besides being silent, these 1000 frames must not move the position, or the resumed sound
    // would start 1000 frames too late.
    EXPECT_LT(Rms(Render(mixer, 1000), 0), 1e-4);

    ASSERT_TRUE(mixer.ChannelPlay(channel, false));
    // One frame is enough to read the position. The ramp climbs 1.8 / 20000 = 0.00009 a frame and
    // a 16-bit step is about 0.00003, so rounding costs less than a frame and the margin of 4 is
    // ample.
    EXPECT_NEAR(RampPosition(Render(mixer, 1)[0], kRampFrames), kPlayedFrames + fade_frames, 4.0);
    ASSERT_TRUE(mixer.ChannelPlay(channel, true));
    EXPECT_NEAR(RampPosition(Render(mixer, 1)[0], kRampFrames), 0.0, 4.0);
  }
}

TEST_F(MixerChannel, SoundThatEndedPlaysAgainFromTheStart) {
  constexpr int kRampFrames = 3000;
  const SoundHandle channel = PlayNew(RampWav(kRampFrames), false);
  RenderUntilStopped(mixer_, channel, kOutputRate);
  EXPECT_EQ(mixer_.ChannelIsActive(channel), ChannelState::Stopped);
  // Even without a restart the sound begins at 0, since a sound that ran out has nothing left to
  // resume. This differs from a channel stopped midway.
  ASSERT_TRUE(mixer_.ChannelPlay(channel, false));
  EXPECT_NEAR(RampPosition(Render(mixer_, 1)[0], kRampFrames), 0.0, 4.0);
}

// A full sample hands out its oldest playback: the old handle goes stale, and however many
// plays are made no more than the limit ever sound.
TEST_F(MixerChannel, FullSampleReplacesItsOldestPlayback) {
  const SoundHandle sample = mixer_.SampleLoad(SineWav(1.0, kSineLevel), 2, true);
  const SoundHandle first = mixer_.SampleGetChannel(sample);
  ASSERT_TRUE(mixer_.ChannelPlay(first, true));
  Render(mixer_, 100);
  const SoundHandle second = mixer_.SampleGetChannel(sample);
  ASSERT_TRUE(mixer_.ChannelPlay(second, true));
  Render(mixer_, 100);
  const SoundHandle third = mixer_.SampleGetChannel(sample);
  ASSERT_NE(third, 0u);
  ASSERT_TRUE(mixer_.ChannelPlay(third, true));
  EXPECT_EQ(mixer_.ChannelIsActive(first), ChannelState::Stopped);
  // The replaced handle is refused even though its sample is still loaded, so an owner that kept
  // it can't disturb the playback that took its place.
  EXPECT_FALSE(mixer_.ChannelPlay(first, false));
  EXPECT_EQ(mixer_.ChannelIsActive(second), ChannelState::Playing);
  EXPECT_EQ(mixer_.ChannelIsActive(third), ChannelState::Playing);

  std::vector<SoundHandle> handles;
  // Each new channel pushes out an older one, and stale handles report Stopped, so of the 1000
  // handles just two may still be active.
  for (int i = 0; i < 1000; ++i) {
    handles.push_back(mixer_.SampleGetChannel(sample));
    ASSERT_TRUE(mixer_.ChannelPlay(handles.back(), true));
  }
  EXPECT_EQ(std::count_if(handles.begin(), handles.end(),
                          [&](SoundHandle h) { return mixer_.ChannelIsActive(h) != ChannelState::Stopped; }),
            2);
  // Two sines in phase at most.
  const std::vector<float> out = Render(mixer_, 4410);
  // Nothing is rendered between the last plays, so the two remaining sines start on the same frame
  // and add up fully: 2 * 0.354 = 0.707. A third playback would raise this to about 1.06.
  EXPECT_NEAR(Rms(out, 0), 2 * kSineRms, 0.02);
}

TEST_F(MixerChannel, SampleStopStopsEveryChannelOfThatSampleOnly) {
  const SoundHandle sample = mixer_.SampleLoad(SineWav(1.0, kSineLevel), 3, true);
  const SoundHandle a = mixer_.SampleGetChannel(sample);
  const SoundHandle b = mixer_.SampleGetChannel(sample);
  mixer_.ChannelPlay(a, true);
  mixer_.ChannelPlay(b, true);
  const SoundHandle other = PlayNew(SineWav(1.0, kSineLevel));
  mixer_.SampleStop(sample);
  EXPECT_EQ(mixer_.ChannelIsActive(a), ChannelState::Stopped);
  EXPECT_EQ(mixer_.ChannelIsActive(b), ChannelState::Stopped);
  EXPECT_EQ(mixer_.ChannelIsActive(other), ChannelState::Playing);
  // One sine at 0.354 is left. This checks the mixed sound itself and not just the states reported
  // above.
  EXPECT_NEAR(Rms(Render(mixer_, 4410), 0), kSineRms, 0.01);
}

TEST_F(MixerChannel, FreedSampleFallsSilentAndItsHandlesGoStale) {
  const SoundHandle sample = mixer_.SampleLoad(SineWav(1.0, kSineLevel), 1, true);
  const SoundHandle channel = mixer_.SampleGetChannel(sample);
  mixer_.ChannelPlay(channel, true);
  Render(mixer_, 1000);
  // Frees the sample while its channel is playing. The free has to end the playback too, with no
  // stop call before it.
  mixer_.SampleFree(sample);
  EXPECT_LT(Rms(Render(mixer_, 1000), 0), 1e-4);
  EXPECT_EQ(mixer_.ChannelIsActive(channel), ChannelState::Stopped);
  EXPECT_EQ(mixer_.SampleGetChannel(sample), 0u);

  // A sample loaded into the freed place is not reached through the old handles.
  const SoundHandle reloaded = mixer_.SampleLoad(SineWav(1.0, kSineLevel), 1, true);
  ASSERT_NE(reloaded, 0u);
  // The new sample may take the same place, so a handle has to tell one load from the next.
  // Otherwise the old channel handle would play the new sound.
  EXPECT_NE(reloaded, sample);
  EXPECT_FALSE(mixer_.ChannelPlay(channel, true));
  EXPECT_EQ(mixer_.SampleGetChannel(sample), 0u);
}

// The engine tells a music from a sample channel by asking for a channel of it.
TEST_F(MixerChannel, OnlySamplesHandOutChannels) {
  const SoundHandle sample = mixer_.SampleLoad(SineWav(0.1, kSineLevel), 1, false);
  const SoundHandle channel = mixer_.SampleGetChannel(sample);
  ASSERT_NE(channel, 0u);
  // A channel handle, zero and a made-up number all give 0, and a sample handle can't be played
  // directly. A sound therefore needs two steps, SampleGetChannel and then ChannelPlay, while a
  // music handle goes straight to ChannelPlay.
  EXPECT_EQ(mixer_.SampleGetChannel(channel), 0u);
  EXPECT_EQ(mixer_.SampleGetChannel(0), 0u);
  EXPECT_EQ(mixer_.SampleGetChannel(0xDEADBEEFCAFEull), 0u);
  EXPECT_FALSE(mixer_.ChannelPlay(sample, true));
  const std::set<SoundHandle> distinct = {sample, channel};
  EXPECT_EQ(distinct.size(), 2u);
}

TEST_F(MixerChannel, ManySoundsTogetherStayWithinFullScale) {
  // Each call loads its own sample, because one sample with a limit of 1 would keep replacing its
  // playback. Eight sines in phase would reach 8 * 0.9 = 7.2, and the output must still stay
  // within 1.0.
  for (int i = 0; i < 8; ++i) PlayNew(SineWav(1.0, 0.9f));
  const std::vector<float> out = Render(mixer_, 4410);
  EXPECT_LE(*std::max_element(out.begin(), out.end()), 1.0f);
  EXPECT_GE(*std::min_element(out.begin(), out.end()), -1.0f);
}

}  // namespace
}  // namespace qm::platform::testing
