// The mixer plays what our content tools write: each file comes out as long and as loud as
// it was made.
#include <gtest/gtest.h>

#include "tests/platform/audio/audio_test_support.h"
#include "tools/audio_authoring/ogg_piece.h"
#include "tools/audio_authoring/sound_effects.h"
#include "tools/audio_authoring/tracker_song.h"

namespace qm::platform::testing {
namespace {

// Writes each sample twice, so {0.2, 0.3} becomes {0.2, 0.2, 0.3, 0.3}. Rms and SoundingFrames
// read interleaved pairs, so the synthesized sound can then be measured by the same helpers as the
// mixer's output.
std::vector<float> ToStereo(const std::vector<float>& mono) {
  std::vector<float> stereo;
  for (float s : mono) stereo.insert(stereo.end(), {s, s});
  return stereo;
}

// The reference is the synthesizer's own output, not stored numbers, so a changed effect needs no
// change here as long as the WAV files are generated again from the same code.
TEST(GeneratedContentPlayback, EffectWavPlaysAtItsLengthAndLoudness) {
  struct Case {
    const char* file;
    std::vector<float> (*synthesize)();
  };
  const Case cases[] = {{"chime.wav", tools::SynthesizeChime},
                        {"fanfare.wav", tools::SynthesizeFanfare},
                        {"thud.wav", tools::SynthesizeSoftThud},
                    {"tock.wav", tools::SynthesizeTock},
                    {"swish_up.wav", tools::SynthesizeSwishUp},
                    {"swish_down.wav", tools::SynthesizeSwishDown},
                    {"ding.wav", tools::SynthesizeDing},
                    {"sparkle.wav", tools::SynthesizeSparkle},
                    {"plink.wav", tools::SynthesizePlink},
                    {"buzz.wav", tools::SynthesizeBuzz},
                    {"shimmer.wav", tools::SynthesizeShimmer},
                    {"falling_call.wav", tools::SynthesizeFallingCall}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<float> made = ToStereo(c.synthesize());
    Mixer mixer;
    const SoundHandle sample = mixer.SampleLoad(GeneratedAudio(c.file), 1, false);
    ASSERT_NE(sample, 0u);
    const SoundHandle channel = mixer.SampleGetChannel(sample);
    ASSERT_TRUE(mixer.ChannelPlay(channel, true));
    // The limit of ten seconds of frames ends the loop for a channel that never stops, so the
    // checks below fail where the test would otherwise hang.
    const std::vector<float> out = RenderUntilStopped(mixer, channel, 10 * kOutputRate);

    const std::size_t made_frames = made.size() / 2;
    // The output is a whole number of 1024-frame blocks. SoundingFrames drops the silence at the
    // end of both sides, which is what lets the lengths be compared exactly.
    EXPECT_EQ(SoundingFrames(out), SoundingFrames(made));
    for (int side : {0, 1}) {
      SCOPED_TRACE(side);
      // The window ends at the made length because block padding would lower the result: 1000
      // sounding frames measured over a 1024-frame block read sqrt(1000/1024) = 0.988 of their
      // level, already outside the 1% allowed.
      EXPECT_NEAR(Rms(out, side, 0, made_frames), Rms(made, side), 0.01 * Rms(made, side));
    }
  }
}

TEST(GeneratedContentPlayback, TrackerModulePlaysTheWholeSongAudibly) {
  Mixer mixer;
  const SoundHandle music = mixer.MusicLoad(GeneratedAudio("theme.mod"), false);
  ASSERT_NE(music, 0u);
  ASSERT_TRUE(mixer.ChannelPlay(music, true));
  const std::vector<float> out = RenderUntilStopped(mixer, music, 60 * kOutputRate);

  const double expected_frames = tools::TrackerSongSeconds() * kOutputRate;
  // The output size counts whole blocks, up to 1023 frames more than were needed, and the 2% has
  // to cover that as well as any difference in tempo.
  EXPECT_NEAR(static_cast<double>(out.size() / 2), expected_frames, 0.02 * expected_frames);
  // Every second of the song sounds, on both sides.
  for (std::size_t second = 0; second + 1 < out.size() / 2 / kOutputRate; ++second) {
    SCOPED_TRACE(second);
    // Both divisions are integer ones: for 10.5 s of output the bound is 10 and second runs from 0
    // to 8, so the last whole second and the rest after it are not measured.
    const std::size_t first = second * kOutputRate;
    EXPECT_GT(Rms(out, 0, first, first + kOutputRate), 0.02);
    EXPECT_GT(Rms(out, 1, first, first + kOutputRate), 0.02);
  }
  EXPECT_LT(Rms(out, 0), 0.5);
}

TEST(GeneratedContentPlayback, LoopedModuleKeepsPlayingPastItsEnd) {
  Mixer mixer;
  const SoundHandle music = mixer.MusicLoad(GeneratedAudio("theme.mod"), true);
  ASSERT_TRUE(mixer.ChannelPlay(music, true));
  const int song = static_cast<int>(tools::TrackerSongSeconds() * kOutputRate);
  // Renders one second more than the song lasts. A module that did not loop would have stopped by
  // now, and the next second would be silent.
  Render(mixer, song + kOutputRate);
  EXPECT_EQ(mixer.ChannelIsActive(music), ChannelState::Playing);
  EXPECT_GT(Rms(Render(mixer, kOutputRate), 0), 0.02);
}

// The piece is composed in stereo already, so it needs no ToStereo. Vorbis is lossy, hence the
// wider margins than for the WAV effects: 1% in length and 10% in loudness.
TEST(GeneratedContentPlayback, OggPiecePlaysAtItsLengthAndLoudness) {
  const std::vector<float> made = tools::ComposeOggPiece(tools::kThemePieceSeconds);
  Mixer mixer;
  const SoundHandle sample = mixer.SampleLoad(GeneratedAudio("theme.ogg"), 1, false);
  ASSERT_NE(sample, 0u);
  const SoundHandle channel = mixer.SampleGetChannel(sample);
  ASSERT_TRUE(mixer.ChannelPlay(channel, true));
  const std::vector<float> out = RenderUntilStopped(mixer, channel, 60 * kOutputRate);

  const double made_frames = static_cast<double>(SoundingFrames(made));
  EXPECT_NEAR(static_cast<double>(SoundingFrames(out)), made_frames, 0.01 * made_frames);
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    EXPECT_NEAR(Rms(out, side, 0, made.size() / 2), Rms(made, side), 0.1 * Rms(made, side));
  }
}

TEST(GeneratedContentPlayback, LoopedOggWrapsToItsStart) {
  Mixer mixer;
  const SoundHandle sample = mixer.SampleLoad(GeneratedAudio("theme.ogg"), 1, true);
  const SoundHandle channel = mixer.SampleGetChannel(sample);
  ASSERT_TRUE(mixer.ChannelPlay(channel, true));
  // Goes half a second past the end, so the second measured below lies inside the repeat and not
  // across the seam.
  Render(mixer, static_cast<int>(tools::kThemePieceSeconds * kOutputRate) + kOutputRate / 2);
  EXPECT_EQ(mixer.ChannelIsActive(channel), ChannelState::Playing);
  EXPECT_GT(Rms(Render(mixer, kOutputRate), 0), 0.02);
}

}  // namespace
}  // namespace qm::platform::testing
