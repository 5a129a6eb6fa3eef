// From a resource-definition document to the speakers: sound and music resources load
// through an owner that hands their files to the engine's sound, and play through the real
// mixer. Our content tools wrote the files at build time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/random.h"
#include "engine/resource/resource_definitions.h"
#include "engine/resource/sound_resource.h"
#include "engine/sound/engine_sound.h"
#include "engine/sound/resource_table_sounds.h"
#include "engine/storage/xml_storage.h"
#include "tests/engine/sound/deviceless_mixer.h"
#include "tests/engine/sound/sound_test_doubles.h"
#include "tools/audio_authoring/sound_effects.h"

namespace qm::testing {
namespace {

using platform::ChannelState;
using platform::kOutputRate;
using platform::SoundHandle;

// The owner's sound services, as the engine provides them, over files of one folder.
class SoundOwner final : public IResourceOwner {
 public:
  // Keeps a reference to the engine, not ownership, so the engine must outlive this owner.
  SoundOwner(TEngineSound& sound, std::string folder) : sound_(sound), folder_(std::move(folder)) {}
  std::unique_ptr<TStream> OpenFile(const std::string&) override { return nullptr; }
  SoundHandle LoadMusic(const std::string& file) override { return sound_.LoadMusic(PathOf(file)); }
  void FreeMusic(SoundHandle music) override { sound_.FreeMusic(music); }
  SoundHandle LoadSample(const std::string& file, int max_playbacks, bool loop) override {
    return sound_.LoadSample(PathOf(file), max_playbacks, loop);
  }
  // Hands back two handles: the channel to play as the result, and the sample through the
  // parameter, since FreeSample needs the sample later.
  SoundHandle LoadLoopedSample(const std::string& file, SoundHandle& sample) override {
    const TEngineSound::TLoopedSample looped = sound_.LoadLoopedSample(PathOf(file));
    sample = looped.sample;
    return looped.channel;
  }
  void FreeSample(SoundHandle sample) override { sound_.FreeSample(sample); }
  std::shared_ptr<IResource> GetResource(std::string_view) override { return nullptr; }

 private:
  std::string PathOf(const std::string& file) const { return folder_ + "/" + file; }
  TEngineSound& sound_;
  std::string folder_;
};

// Root mean square over both channels together, used as a measure of loudness. Two equal channels
// give the same value as one of them alone, so stereo output can be compared with a mono original.
// The input must not be empty, as the sum is divided by its size.
double Rms(const std::vector<float>& stereo) {
  double sum = 0.0;
  for (float s : stereo) sum += double{s} * s;
  return std::sqrt(sum / static_cast<double>(stereo.size()));
}

class SoundResourcesPlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    // The definitions below name their classes by type string, so the classes must be registered
    // first.
    RegisterEngineClasses();
    // The generated files, and one that does not decode, in a folder of the test's own (tests
    // run in parallel).
    const std::filesystem::path folder = std::filesystem::path(QM_TEST_BINARY_DIR) / "sound_resources" /
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    for (const char* file : {"chime.wav", "click.wav", "thud.wav", "theme.mod", "theme.ogg"})
      std::filesystem::copy_file(std::filesystem::path(QM_GENERATED_AUDIO_DIR) / file, folder / file,
                                 std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "damaged.wav") << "RIFF....WAVEfmt and then nothing that decodes";
    table_ = CreateObject<TResourceCollection>();
    // The engine plays into the fixture's own mixer, so Render hears exactly what the engine
    // started. The table is shared in the same way: the engine can look up sounds in it that are
    // only defined further down.
    sound_ = std::make_unique<TEngineSound>(std::make_shared<DevicelessMixer>(mixer_),
                                            std::make_unique<TResourceTableSounds>(table_));
    // Sound must be running before the definitions are loaded, because their files go through the
    // owner to the engine, which answers 0 to every load without it.
    ASSERT_TRUE(sound_->InitSound(Variant(100), Variant(100)));
    owner_ = std::make_unique<SoundOwner>(*sound_, folder.string());
    LoadResourceDefinitions(LoadStorageFromText(R"(<resources><content>
        <resource name="chime" type="SoundResource" file="chime.wav" master_volume="80"/>
        <resource name="steps" type="SoundGroupResource"><resources>
          <resource name="step_a" type="SoundResource" file="click.wav"/>
          <resource name="step_b" type="SoundResource" file="thud.wav"/>
        </resources></resource>
        <resource name="damaged" type="SoundResource" file="damaged.wav"/>
        <resource name="theme_mod" type="MusicResource" file="theme.mod"/>
        <resource name="theme_ogg" type="MusicResource" file="theme.ogg" format="ogg"/>
        <resource name="damaged_music" type="MusicResource" file="damaged.wav" format="ogg"/>
      </content></resources>)"), "test", *table_, *owner_);
  }
  // Unloads while the owner and the engine the resources were loaded through still exist. Members
  // are destroyed in reverse order, so both would be gone before table_.
  void TearDown() override { table_->UnloadGroup(""); }

  // Advances the mixer by this much time and returns what it produced. The buffer holds two floats
  // per frame, while the mixer is given the number of frames, hence the division by 2. Nothing
  // moves on between calls, neither playback nor fades.
  std::vector<float> Render(double seconds) {
    std::vector<float> out(2 * static_cast<std::size_t>(seconds * kOutputRate));
    mixer_.Render(out.data(), static_cast<int>(out.size() / 2));
    return out;
  }

  // Declared first and so destroyed last, after the engine whose library plays into it.
  platform::Mixer mixer_;
  std::shared_ptr<TResourceCollection> table_;
  std::unique_ptr<TEngineSound> sound_;
  std::unique_ptr<SoundOwner> owner_;
};

TEST_F(SoundResourcesPlayback, DefinedSoundPlaysAtItsVolumes) {
  // 50 of master 80 at sound volume 100: the chime at 40 %.
  ASSERT_NE(sound_->PlaySound(MakeSound("chime", 50)), 0u);
  const std::vector<float> made = tools::SynthesizeChime();
  const std::vector<float> out = Render(static_cast<double>(made.size()) / kOutputRate);
  // The render lasts exactly as long as the chime, one value per output frame, so no silence at
  // the end lowers the average. The measured level may differ from 40 % of the original by 1 % of
  // the original's level.
  EXPECT_NEAR(Rms(out), 0.4 * Rms(made), 0.01 * Rms(made));
}

TEST_F(SoundResourcesPlayback, GroupPlaysOneOfItsMembersEachTime) {
  // A fixed seed makes the choices the same in every run, so the test cannot fail by chance.
  SetRandomSeed(7);
  const auto group = std::dynamic_pointer_cast<ISoundResource>(table_->GetResource(Variant("steps")));
  ASSERT_NE(group, nullptr);
  std::set<SoundHandle> played;
  for (int play = 0; play < 16; ++play) {
    ASSERT_NE(sound_->PlaySound(MakeSound("steps")), 0u);
    // After a play the group's handle is that of the member just chosen. Collecting them over 16
    // plays must give two different handles, one for each member.
    played.insert(group->GetHandle());
  }
  EXPECT_EQ(played.size(), 2u);
}

TEST_F(SoundResourcesPlayback, ModuleAndOggMusicTakeTurnsOnTheStack) {
  const SoundHandle ogg = sound_->PlayMusic(MakeMusic("theme_ogg"));
  ASSERT_NE(ogg, 0u);
  EXPECT_GT(Rms(Render(2.5)), 0.02);
  const SoundHandle mod = sound_->PlayMusic(MakeMusic("theme_mod"));
  ASSERT_NE(mod, 0u);
  // 2.5 seconds is longer than the 2000 ms cross-fade, so by the end the old music has faded out
  // completely and is stopped, not just quiet.
  EXPECT_GT(Rms(Render(2.5)), 0.02);
  EXPECT_EQ(mixer_.ChannelIsActive(ogg), ChannelState::Stopped);
  sound_->StopMusic(MakeMusic("theme_mod"));
  // The output is not needed here; rendering only lets the fade pass. Afterwards the roles are
  // swapped: the module has stopped and the Ogg music is playing again.
  Render(2.5);
  EXPECT_EQ(mixer_.ChannelIsActive(mod), ChannelState::Stopped);
  EXPECT_EQ(mixer_.ChannelIsActive(ogg), ChannelState::Playing);
}

TEST_F(SoundResourcesPlayback, DamagedFilesLeaveTheirResourcesSilent) {
  const auto damaged = std::dynamic_pointer_cast<ISoundResource>(table_->GetResource(Variant("damaged")));
  // A file that does not decode still leaves its resource in the table, but with handle 0, and
  // that is what makes the plays below answer 0.
  ASSERT_NE(damaged, nullptr);
  EXPECT_EQ(damaged->GetHandle(), 0u);
  EXPECT_EQ(sound_->PlaySound(MakeSound("damaged")), 0u);
  EXPECT_EQ(sound_->PlayMusic(MakeMusic("damaged_music")), 0u);
  EXPECT_TRUE(sound_->GetMusicStack().empty());
  // Also checks the output itself: a tenth of a second must be practically silent, so nothing of
  // the damaged data reaches the mixer.
  EXPECT_LT(Rms(Render(0.1)), 1e-6);
}

}  // namespace
}  // namespace qm::testing
