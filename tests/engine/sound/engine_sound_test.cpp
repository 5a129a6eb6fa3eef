// The engine's sound and music against a recording sound library: the music stack and its
// cross-fades, sound volumes, muting, groups, loading and the silent engine.
#include "engine/sound/engine_sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/sound/recording_sound_backend.h"
#include "tests/engine/sound/sound_test_doubles.h"

namespace qm::testing {
namespace {

using Calls = std::vector<std::string>;
using platform::ChannelState;
using platform::SoundHandle;

// Drives a TEngineSound over two doubles and compares the library calls it makes, as text, with
// exact lists. Each test starts with an engine that is not yet initialised, so it calls StartSound
// or InitSound itself.
class EngineSound : public ::testing::Test {
 protected:
  // Both doubles are moved into the engine, which then owns them. The raw pointers are taken
  // before the move and stay valid only as long as sound_ keeps the doubles alive.
  EngineSound() {
    auto backend = std::make_shared<RecordingSoundBackend>();
    auto resources = std::make_unique<FakeSoundResources>();
    backend_ = backend.get();
    resources_ = resources.get();
    sound_ = std::make_unique<TEngineSound>(std::move(backend), std::move(resources));
  }

  // Starts with music volume 30 and sound volume 70, which is where the 30s and 70s in the
  // expected calls come from. The calls made by starting are thrown away, so a test's first
  // TakeCalls begins with its own actions.
  void StartSound() {
    ASSERT_TRUE(sound_->InitSound(Variant(30), Variant(70)));
    backend_->TakeCalls();
  }
  Calls TakeCalls() { return backend_->TakeCalls(); }

  // A module music "a" (music1) and an Ogg music "b", the channel of a looped sample.
  void AddTwoMusics() {
    // These use up the numbers music1, sample1 and channel1. In a test that calls this first, the
    // next sample made is therefore sample2, and the first channel the engine asks for is
    // channel2.
    music_a_ = backend_->MakeMusic();
    music_b_ = backend_->MakeChannelOf(backend_->MakeSample());
    resources_->AddMusic("a", music_a_);
    resources_->AddMusic("b", music_b_);
  }

  RecordingSoundBackend* backend_ = nullptr;
  FakeSoundResources* resources_ = nullptr;
  std::unique_ptr<TEngineSound> sound_;
  SoundHandle music_a_ = 0, music_b_ = 0;
  const std::shared_ptr<IMusic> a_ = MakeMusic("a");
  const std::shared_ptr<IMusic> b_ = MakeMusic("b");
};

TEST_F(EngineSound, NewMusicCrossFadesWithTheOneHeardAndStoppingItBringsThatBack) {
  StartSound();
  AddTwoMusics();
  EXPECT_EQ(sound_->PlayMusic(a_), music_a_);
  // Music starts at volume 0 and slides to the music volume of 30 in 2000 ms. The recorder reports
  // a channel that was never played as stopped, so no ChannelStop comes before it.
  EXPECT_EQ(TakeCalls(), (Calls{"ChannelIsActive(music1)", "ChannelSetAttributes(music1, 0, -101)",
                                "ChannelSlideAttributes(music1, 30, -101, 2000)",
                                "ChannelPlay(music1, restart)"}));

  EXPECT_EQ(sound_->PlayMusic(b_), music_b_);
  // The music heard so far fades out while the new one fades in over the same 2000 ms. The engine
  // first asks for a channel of music1; the recorder answers 0 because that is no sample, and the
  // slide then goes to the music handle itself. A fade-out slides to -2, whereas muting slides to
  // 0.
  EXPECT_EQ(TakeCalls(), (Calls{"SampleGetChannel(music1)",
                                "ChannelSlideAttributes(music1, -2, -101, 2000)",
                                "ChannelIsActive(channel1)", "ChannelSetAttributes(channel1, 0, -101)",
                                "ChannelSlideAttributes(channel1, 30, -101, 2000)",
                                "ChannelPlay(channel1, restart)"}));
  EXPECT_EQ(sound_->GetMusicStack(), (std::vector<SoundHandle>{music_a_, music_b_}));

  sound_->StopMusic(b_);
  // The music underneath comes back with "resume" and not "restart", so it goes on from where it
  // was. It is set to 0 first, so that the slide back to 30 starts from silence.
  EXPECT_EQ(TakeCalls(), (Calls{"SampleGetChannel(channel1)",
                                "ChannelSlideAttributes(channel1, -2, -101, 2000)",
                                "SampleGetChannel(music1)", "ChannelSetAttributes(music1, 0, -101)",
                                "ChannelSlideAttributes(music1, 30, -101, 2000)",
                                "ChannelPlay(music1, resume)"}));
  EXPECT_EQ(sound_->GetMusicStack(), (std::vector<SoundHandle>{music_a_}));

  sound_->StopMusic(a_);
  // With nothing left underneath, the last music only fades out and no other channel is touched.
  EXPECT_EQ(TakeCalls(), (Calls{"SampleGetChannel(music1)", "ChannelSlideAttributes(music1, -2, -101, 2000)"}));
  EXPECT_TRUE(sound_->GetMusicStack().empty());
}

TEST_F(EngineSound, StoppingAMusicThatIsNotOnTopChangesNothing) {
  StartSound();
  AddTwoMusics();
  resources_->AddMusic("unloaded", 0);
  sound_->PlayMusic(a_);
  sound_->PlayMusic(b_);
  TakeCalls();
  // Three ways of not being on top: "a" lies under "b", "unloaded" has handle 0, and "missing" was
  // never added to the resources. In each case the stack must keep both entries, in order, and the
  // library must hear nothing.
  for (const char* name : {"a", "unloaded", "missing"}) {
    SCOPED_TRACE(name);
    sound_->StopMusic(MakeMusic(name));
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(sound_->GetMusicStack(), (std::vector<SoundHandle>{music_a_, music_b_}));
  }
  sound_->StopMusic(nullptr);
  EXPECT_TRUE(TakeCalls().empty());
}

// Two screens with the same music: the second play restarts it, closing the top screen
// keeps it playing.
TEST_F(EngineSound, SameMusicTwiceRestartsItAndStoppingTheTopKeepsItPlaying) {
  StartSound();
  AddTwoMusics();
  sound_->PlayMusic(a_);
  TakeCalls();
  sound_->PlayMusic(a_);
  // The stack now holds music1 twice. The same channel is first faded out as the old top and then
  // started as the new one; as the recorder still has it playing, it is stopped before its volume
  // is set and it restarts.
  EXPECT_EQ(TakeCalls(), (Calls{"SampleGetChannel(music1)",
                                "ChannelSlideAttributes(music1, -2, -101, 2000)",
                                "ChannelIsActive(music1)", "ChannelStop(music1)",
                                "ChannelSetAttributes(music1, 0, -101)",
                                "ChannelSlideAttributes(music1, 30, -101, 2000)",
                                "ChannelPlay(music1, restart)"}));
  // One of the two entries is removed. The other names the same channel, so the fade-out of the
  // closed entry must be followed by a resume, or the music still on the stack would go silent.
  // That is why the last call is the one checked.
  sound_->StopMusic(a_);
  const Calls calls = TakeCalls();
  // back() on an empty vector is undefined, so the test has to end here if nothing was recorded.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "ChannelPlay(music1, resume)");
  EXPECT_EQ(sound_->GetMusicStack(), (std::vector<SoundHandle>{music_a_}));
}

TEST_F(EngineSound, MusicThatCannotPlayAnswersZeroAndLeavesTheStack) {
  StartSound();
  AddTwoMusics();
  resources_->AddMusic("unloaded", 0);
  sound_->PlayMusic(a_);
  TakeCalls();
  for (const char* name : {"unloaded", "missing"}) {
    SCOPED_TRACE(name);
    // The answer is 0 and no call is made, so music1 is not even faded out: a music that cannot
    // start must not silence the one being heard, nor leave an entry on the stack that a later
    // StopMusic would have to match.
    EXPECT_EQ(sound_->PlayMusic(MakeMusic(name)), 0u);
    EXPECT_TRUE(TakeCalls().empty());
  }
  EXPECT_EQ(sound_->PlayMusic(nullptr), 0u);
  EXPECT_EQ(sound_->GetMusicStack(), (std::vector<SoundHandle>{music_a_}));
}

TEST_F(EngineSound, SoundVolumeIsOwnVolumeTimesMasterTimesSoundVolume) {
  // An own volume of -1 or 0 counts as not given, and the master volume then stands alone: 80 x 70
  // div 100 = 56. A sound volume of 0 still plays the channel, at volume 0. The pan is passed on
  // unchanged.
  struct Case {
    int own, master, sound_volume, pan;
    int volume;  // what the channel gets
  };
  const Case cases[] = {
      {50, 80, 70, -101, 28},  // 50 x 80 div 100 = 40, x 70 div 100 = 28
      {-1, 80, 70, 40, 56},    // the master volume alone
      {0, 80, 70, -100, 56},
      {100, 100, 100, 0, 100},
      {100, 100, 0, 0, 0},
      {33, 33, 33, 0, 3},  // integer division at each step: 10, then 3
  };
  StartSound();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.own << " " << c.master << " " << c.sound_volume);
    // Each pass puts a new sample behind "s", so the expected texts are built with Name from the
    // handles instead of being written out.
    const SoundHandle sample = backend_->MakeSample();
    resources_->AddSound("s", sample, c.master);
    sound_->SetSoundVolume(Variant(c.sound_volume));
    const SoundHandle channel = sound_->PlaySound(MakeSound("s", c.own, c.pan));
    ASSERT_NE(channel, 0u);
    const std::string name = backend_->Name(channel);
    // The list also covers the SetSoundVolume above: it makes no library call, and the new volume
    // shows only in the sound played after it.
    EXPECT_EQ(TakeCalls(),
              (Calls{"SampleGetChannel(" + backend_->Name(sample) + ")",
                     "ChannelSetAttributes(" + name + ", " + std::to_string(c.volume) + ", " +
                         std::to_string(c.pan) + ")",
                     "ChannelPlay(" + name + ", restart)"}));
  }
}

TEST_F(EngineSound, MutingSoundSlidesTheMusicDownAndBackWhenItEnds) {
  StartSound();
  AddTwoMusics();
  sound_->PlayMusic(a_);
  resources_->AddSound("fanfare", backend_->MakeSample());
  TakeCalls();

  const SoundHandle channel = sound_->PlaySound(MakeSound("fanfare", -1, -101, true));
  // The muting sound is started first, and only then does the music slide to 0, in 100 ms instead
  // of the 2000 ms of a change of music. The music stays on the stack and keeps playing unheard.
  EXPECT_EQ(TakeCalls(), (Calls{"SampleGetChannel(sample2)", "ChannelSetAttributes(channel2, 70, -101)",
                                "ChannelPlay(channel2, restart)", "SampleGetChannel(music1)",
                                "ChannelSlideAttributes(music1, 0, -101, 100)"}));
  sound_->UpdateSoundChannels();
  EXPECT_EQ(TakeCalls(), (Calls{"ChannelIsActive(channel2)"}));

  // The recorder never ends a channel on its own, so the test has to say that the fanfare is over.
  // The engine notices at the next UpdateSoundChannels, which asks for the channel's state.
  backend_->SetState(channel, ChannelState::Stopped);
  sound_->UpdateSoundChannels();
  EXPECT_EQ(TakeCalls(), (Calls{"ChannelIsActive(channel2)", "SampleGetChannel(music1)",
                                "ChannelSlideAttributes(music1, 30, -101, 100)"}));
  // The ended channel has been forgotten: with no muting sound left, an update asks the library
  // nothing and does not slide the music a second time.
  sound_->UpdateSoundChannels();
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(EngineSound, MusicComesBackOnlyWhenTheLastMutingSoundHasEnded) {
  StartSound();
  AddTwoMusics();
  sound_->PlayMusic(a_);
  resources_->AddSound("cheer", backend_->MakeSample());
  const auto cheer = MakeSound("cheer", -1, -101, true);
  const SoundHandle first = sound_->PlaySound(cheer);
  const SoundHandle second = sound_->PlaySound(cheer);
  TakeCalls();
  backend_->SetState(second, ChannelState::Stopped);
  sound_->UpdateSoundChannels();
  // Both muting channels are asked, the later one first. As the first is still playing, no music
  // call follows, although one of the two has ended.
  EXPECT_EQ(TakeCalls(), (Calls{"ChannelIsActive(" + backend_->Name(second) + ")",
                                "ChannelIsActive(" + backend_->Name(first) + ")"}));
  backend_->SetState(first, ChannelState::Stopped);
  sound_->UpdateSoundChannels();
  EXPECT_EQ(TakeCalls().back(), "ChannelSlideAttributes(music1, 30, -101, 100)");
}

TEST_F(EngineSound, MuteAndUnmuteWithoutFadePauseAndResume) {
  StartSound();
  AddTwoMusics();
  sound_->PlayMusic(b_);
  TakeCalls();
  sound_->MuteMusic(0);
  sound_->UnmuteMusic(0);
  sound_->MuteMusic(250);
  sound_->UnmuteMusic(400);
  // A fade time of 0 pauses and resumes the channel at once, without touching its volume. With a
  // time above 0 the channel keeps running and slides to 0 in 250 ms, then back to the music
  // volume of 30 in 400 ms.
  EXPECT_EQ(TakeCalls(), (Calls{"SampleGetChannel(channel1)", "ChannelPause(channel1)",
                                "SampleGetChannel(channel1)", "ChannelPlay(channel1, resume)",
                                "SampleGetChannel(channel1)", "ChannelSlideAttributes(channel1, 0, -101, 250)",
                                "SampleGetChannel(channel1)", "ChannelSlideAttributes(channel1, 30, -101, 400)"}));
}

// Options files are outside input: both volumes stay within 0-100.
TEST_F(EngineSound, VolumesAreClampedAndTextThatIsNoNumberIsIgnored) {
  struct Case {
    Variant value;
    int expected;
  };
  // Out of range is not the same as unreadable: 250 becomes 100 and -20 becomes 0, while "loud"
  // and null leave the old volume as it was. Text with a leading $ is read as hexadecimal, so
  // "$40" gives 64.
  const Case cases[] = {{Variant(55), 55},     {Variant("80"), 80}, {Variant(250), 100},
                        {Variant(-20), 0},     {Variant("loud"), 0}, {Variant::MakeNull(), 0},
                        {Variant("$40"), 64}};
  StartSound();
  AddTwoMusics();
  sound_->PlayMusic(a_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.AsString());
    // Both volumes go back to 0 before each case, so an ignored value must still read 0 and cannot
    // show what the case before it left behind.
    sound_->SetMusicVolume(Variant(0));
    sound_->SetSoundVolume(Variant(0));
    TakeCalls();
    sound_->SetMusicVolume(c.value);
    sound_->SetSoundVolume(c.value);
    EXPECT_EQ(sound_->GetMusicVolume(), c.expected);
    EXPECT_EQ(sound_->GetSoundVolume(), c.expected);
    const Calls calls = TakeCalls();
    if (c.value.TryInt()) {
      // A number reaches the playing music at once, without a slide, even when it is clamped to
      // the volume already set, as -20 is. Setting the sound volume adds no call.
      EXPECT_EQ(calls, (Calls{"ChannelSetAttributes(music1, " + std::to_string(c.expected) + ", -101)"}));
    } else {
      EXPECT_TRUE(calls.empty());
    }
  }
}

TEST_F(EngineSound, InitAppliesTheVolumeOptions) {
  // Options arrive as text and follow the same rules as the setters: "200" is clamped to 100.
  ASSERT_TRUE(sound_->InitSound(Variant("45"), Variant("200")));
  EXPECT_EQ(sound_->GetMusicVolume(), 45);
  EXPECT_EQ(sound_->GetSoundVolume(), 100);
}

TEST_F(EngineSound, StoppingSoundsStopsTheirSamplesAndEndsTheMuting) {
  StartSound();
  AddTwoMusics();
  sound_->PlayMusic(a_);
  resources_->AddSound("bell", backend_->MakeSample());
  resources_->AddSound("drum", backend_->MakeSample());
  resources_->AddSound("unloaded", 0);
  const auto bell = MakeSound("bell", -1, -101, true);
  sound_->PlaySound(bell);
  TakeCalls();

  sound_->StopSound(bell);
  // StopSound checks the muting channels itself, so the music returns without waiting for an
  // update. The order matters: SampleStop marks channel2 as stopped in the recorder, and only
  // after that can ChannelIsActive find it ended.
  EXPECT_EQ(TakeCalls(), (Calls{"SampleStop(sample2)", "ChannelIsActive(channel2)",
                                "SampleGetChannel(music1)", "ChannelSlideAttributes(music1, 30, -101, 100)"}));
  sound_->StopSound(MakeSound("unloaded"));
  sound_->StopSound(MakeSound("missing"));
  EXPECT_TRUE(TakeCalls().empty());

  sound_->StopAllSounds();
  // Stops both loaded samples, also "drum", which was never played. "unloaded" has handle 0 and is
  // passed over.
  EXPECT_EQ(TakeCalls(), (Calls{"SampleStop(sample2)", "SampleStop(sample3)"}));
}

TEST_F(EngineSound, GroupsChooseBeforeEveryPlay) {
  StartSound();
  const SoundHandle first = backend_->MakeSample();
  const SoundHandle second = backend_->MakeSample();
  resources_->AddSoundGroup("steps", {{first, 100}, {second, 50}});
  const auto steps = MakeSound("steps");
  sound_->PlaySound(steps);
  sound_->PlaySound(steps);
  EXPECT_EQ(resources_->selects, 2);
  // A member's own master volume counts, not one for the whole group: 100 x 70 div 100 = 70 for
  // the first and 50 x 70 div 100 = 35 for the second.
  EXPECT_EQ(TakeCalls(), (Calls{"SampleGetChannel(sample1)", "ChannelSetAttributes(channel1, 70, -101)",
                                "ChannelPlay(channel1, restart)", "SampleGetChannel(sample2)",
                                "ChannelSetAttributes(channel2, 35, -101)", "ChannelPlay(channel2, restart)"}));

  const SoundHandle x = backend_->MakeMusic();
  const SoundHandle y = backend_->MakeMusic();
  resources_->AddMusicGroup("themes", {x, y});
  const auto themes = MakeMusic("themes");
  EXPECT_EQ(sound_->PlayMusic(themes), x);
  EXPECT_EQ(sound_->PlayMusic(themes), y);
  // The two plays left x and y on the stack. Stopping the group takes away y, the member chosen
  // last and so the top, and x stays.
  sound_->StopMusic(themes);
  EXPECT_EQ(sound_->GetMusicStack(), (std::vector<SoundHandle>{x}));
}

TEST_F(EngineSound, SoundThatCannotPlayAnswersZero) {
  StartSound();
  resources_->AddSound("unloaded", 0);
  for (const char* name : {"unloaded", "missing"}) {
    SCOPED_TRACE(name);
    // The sound asks for muting as well: one that cannot play must be turned down before any
    // library call.
    EXPECT_EQ(sound_->PlaySound(MakeSound(name, -1, -101, true)), 0u);
    EXPECT_TRUE(TakeCalls().empty());
  }
  EXPECT_EQ(sound_->PlaySound(nullptr), 0u);
}

TEST_F(EngineSound, FocusPausesAndResumesAllOutput) {
  StartSound();
  sound_->FocusChanged(false);
  sound_->FocusChanged(true);
  // Losing and regaining focus acts on the whole output with one call each, so no single channel
  // has its state or volume changed.
  EXPECT_EQ(TakeCalls(), (Calls{"Pause", "Start"}));
}

class EngineSoundFiles : public EngineSound {
 protected:
  // The files hold plain words because the recorder writes the loaded bytes into its call text,
  // which lets a test see the exact content. Each temporary stream is closed at the end of its
  // statement, so the files are complete before the test reads them.
  void SetUp() override {
    // A folder of the test's own: tests run in parallel.
    folder_ = std::filesystem::path(QM_TEST_BINARY_DIR) / "engine_sound_files" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "ping.wav") << "ping-bytes";
    std::ofstream(folder_ / "theme.mod") << "module-bytes";
  }
  std::string PathOf(const char* name) const { return (folder_ / name).string(); }
  std::filesystem::path folder_;
};

TEST_F(EngineSoundFiles, LoadsHandWholeFilesToTheLibrary) {
  StartSound();
  EXPECT_NE(sound_->LoadSample(PathOf("ping.wav"), 4, false), 0u);
  EXPECT_NE(sound_->LoadMusic(PathOf("theme.mod")), 0u);
  const TEngineSound::TLoopedSample looped = sound_->LoadLoopedSample(PathOf("ping.wav"));
  EXPECT_EQ(backend_->Name(looped.sample), "sample2");
  EXPECT_EQ(backend_->Name(looped.channel), "channel1");
  sound_->FreeSample(looped.sample);
  sound_->FreeMusic(backend_->MakeMusic());
  // A looped sample is loaded with one playback, and its channel is fetched at once, because music
  // of this kind is played through the channel while the sample is what gets freed.
  EXPECT_EQ(TakeCalls(), (Calls{"SampleLoad(ping-bytes, 4, once)", "MusicLoad(module-bytes, loop)",
                                "SampleLoad(ping-bytes, 1, loop)", "SampleGetChannel(sample2)",
                                "SampleFree(sample2)", "MusicFree(music2)"}));

  // The recorder would note even an empty load, so the empty list proves that an unreadable file
  // never gets as far as the library.
  EXPECT_EQ(sound_->LoadSample(PathOf("missing.wav"), 1, false), 0u);
  EXPECT_EQ(sound_->LoadMusic(PathOf("missing.mod")), 0u);
  EXPECT_EQ(sound_->LoadLoopedSample(PathOf("missing.ogg")).channel, 0u);
  EXPECT_TRUE(TakeCalls().empty());
}

// Without a sound device the engine runs silently: nothing reaches the library after the
// failed start.
TEST_F(EngineSoundFiles, WithoutSoundEverythingIsSilent) {
  // Must be set before InitSound, which is the one place where the recorder's Init answer is used.
  backend_->init_succeeds = false;
  EXPECT_FALSE(sound_->InitSound(Variant(30), Variant(70)));
  EXPECT_EQ(TakeCalls(), (Calls{"Init"}));
  AddTwoMusics();
  resources_->AddSound("s", backend_->MakeSample());
  const auto s = MakeSound("s", -1, -101, true);
  EXPECT_EQ(sound_->PlayMusic(a_), 0u);
  EXPECT_EQ(sound_->PlaySound(s), 0u);
  sound_->StopMusic(a_);
  sound_->StopSound(s);
  sound_->StopAllSounds();
  sound_->MuteMusic(-1);
  sound_->UnmuteMusic(-1);
  sound_->UpdateSoundChannels();
  sound_->FocusChanged(false);
  sound_->SetMusicVolume(Variant(50));
  // These files do exist, so the zeros come from the failed start and not from a failed read.
  EXPECT_EQ(sound_->LoadSample(PathOf("ping.wav"), 1, false), 0u);
  EXPECT_EQ(sound_->LoadMusic(PathOf("theme.mod")), 0u);
  EXPECT_EQ(sound_->LoadLoopedSample(PathOf("ping.wav")).channel, 0u);
  sound_->FreeSample(backend_->MakeSample());
  sound_->FreeMusic(backend_->MakeMusic());
  // Nothing was started, so nothing may be freed: even DoneSound makes no Free call.
  sound_->DoneSound();
  EXPECT_TRUE(TakeCalls().empty());
}

TEST(EngineSoundWithoutLibrary, StaysSilent) {
  // The library may be null. InitSound then answers false, and the calls after it have to return
  // without using the pointer.
  TEngineSound sound(nullptr, std::make_unique<FakeSoundResources>());
  EXPECT_FALSE(sound.InitSound(Variant(30), Variant(70)));
  EXPECT_EQ(sound.PlayMusic(MakeMusic("a")), 0u);
  EXPECT_EQ(sound.PlaySound(MakeSound("s")), 0u);
  sound.FocusChanged(false);
  sound.DoneSound();
}

TEST_F(EngineSound, DoneSoundFreesTheLibraryOnceAndFallsSilent) {
  StartSound();
  AddTwoMusics();
  sound_->DoneSound();
  sound_->DoneSound();
  // The music is loaded and could play, so 0 here comes from the engine having been shut down.
  EXPECT_EQ(sound_->PlayMusic(a_), 0u);
  EXPECT_EQ(TakeCalls(), (Calls{"Free"}));
}

}  // namespace
}  // namespace qm::testing
