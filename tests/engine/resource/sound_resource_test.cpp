/*
 * Checks how sounds, music and random groups obtain, report and give back their handles. Each test
 * loads a single resource named "it" through the real definition loader, then drives it with Load,
 * Unload, Select or Release. The owner records every sample and music it is asked for and keeps
 * the set still live, so the tests can compare a resource's handle with what was really loaded or
 * freed. These records build up within a test unless cleared.
 */
#include "engine/resource/sound_resource.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/random.h"
#include "engine/resource/music_resource.h"
#include "engine/resource/resource_definitions.h"
#include "tests/engine/resource/test_content.h"
#include "tests/engine/resource/test_documents.h"
#include "tests/engine/resource/test_owner.h"

namespace qm {
namespace {

class SoundResourceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterEngineClasses(); }

  template <class I>
  std::shared_ptr<I> Load(const std::string& type, const std::string& attributes,
                          const std::string& children = "") {
    // The previous "it" has to go first: a duplicate name keeps the old entry, so the new
    // definition would be ignored and the caller would get the old resource.
    table_->UnloadGroup("");
    LoadResourceDefinitions(resource_test::DefinitionDocument("<resource name=\"it\" type=\"" + type + "\" " +
                                                     attributes + ">" + children + "</resource>"),
                            "g", *table_, owner_);
    // Null when the entry was not created or does not offer the requested interface, which is why
    // callers check it before use.
    return std::dynamic_pointer_cast<I>(table_->GetResource("it"));
  }

  resource_test::TTestOwner owner_{resource_test::ContentFolder()};
  std::shared_ptr<TResourceCollection> table_ = CreateObject<TResourceCollection>();
};

TEST_F(SoundResourceTest, SampleLoadsWithItsPlaybacksAndVolume) {
  struct Case {
    const char* attributes;
    int playbacks;
    int volume;
  };
  // Playbacks below 1 are raised to 1, so a missing value, 0 and -3 all give 1. Volume is capped
  // at 100, so 250 gives 100, while 4 and 35 are within range and pass unchanged.
  for (const Case c : {Case{"", 1, 100}, Case{"maxplaybacks=\"0\"", 1, 100},
                       Case{"maxplaybacks=\"4\" master_volume=\"35\"", 4, 35},
                       Case{"maxplaybacks=\"-3\" master_volume=\"250\"", 1, 100}}) {
    SCOPED_TRACE(c.attributes);
    // Drops the previous case's record, so that the size check below counts this load only.
    owner_.samples_loaded.clear();
    const auto sound = Load<ISoundResource>("SoundResource", std::string("file=\"s.wav\" ") + c.attributes);
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(owner_.samples_loaded.size(), 1u);
    EXPECT_EQ(owner_.samples_loaded[0].max_playbacks, c.playbacks);
    EXPECT_FALSE(owner_.samples_loaded[0].loop);
    EXPECT_EQ(sound->GetMasterVolume(), c.volume);
    EXPECT_NE(sound->GetHandle(), 0u);
  }
}

TEST_F(SoundResourceTest, UnloadFreesTheSampleAndLoadNeverHoldsTwo) {
  const auto sound = Load<ISoundResource>("SoundResource", "file=\"s.wav\"");
  const SoundHandle handle = sound->GetHandle();
  // Loading while a sample is held does nothing: same handle, and the owner is not asked again.
  sound->Load();
  EXPECT_EQ(sound->GetHandle(), handle);
  EXPECT_EQ(owner_.samples_loaded.size(), 1u);
  sound->Unload();
  EXPECT_EQ(sound->GetHandle(), 0u);
  EXPECT_EQ(owner_.samples_freed, std::vector<SoundHandle>{handle});
  sound->Load();
  EXPECT_NE(sound->GetHandle(), 0u) << "reloaded";
  // Two loads reached the owner in all, but the first sample was freed in between, so one remains.
  EXPECT_EQ(owner_.live.size(), 1u);
}

TEST_F(SoundResourceTest, RefusedSampleHasNoHandle) {
  EXPECT_EQ(Load<ISoundResource>("SoundResource", "file=\"refused.wav\"")->GetHandle(), 0u);
}

TEST_F(SoundResourceTest, MusicLoadsAsModuleOrAsLoopedSampleAndFreesTheSame) {
  const auto module = Load<IMusicResource>("MusicResource", "file=\"tune.mo3\"");
  ASSERT_NE(module, nullptr);
  // No format was given, so Mo3 is the default. It decides that the file goes to the owner as
  // music and not as a sample.
  EXPECT_EQ(module->GetFormat(), TMusicFormat::Mo3);
  EXPECT_EQ(owner_.musics_loaded, std::vector<std::string>{"tune.mo3"});
  const SoundHandle music = module->GetHandle();
  module->Unload();
  EXPECT_EQ(owner_.musics_freed, std::vector<SoundHandle>{music});
  EXPECT_EQ(module->GetHandle(), 0u);

  const auto ogg = Load<IMusicResource>("MusicResource", "file=\"tune.ogg\" format=\"ogg\"");
  EXPECT_EQ(ogg->GetFormat(), TMusicFormat::Ogg);
  // The module was recorded under musics, so the ogg file is the first sample in this test.
  ASSERT_EQ(owner_.samples_loaded.size(), 1u);
  EXPECT_TRUE(owner_.samples_loaded[0].loop);
  // An ogg resource reports a channel as its handle, so the sample's own handle has to be taken
  // from the owner's live set. Unload must free that sample, not the channel.
  const SoundHandle sample = *owner_.live.begin();
  EXPECT_EQ(ogg->GetHandle(), resource_test::TTestOwner::ChannelOf(sample)) << "a channel of the sample";
  ogg->Unload();
  EXPECT_EQ(owner_.samples_freed, std::vector<SoundHandle>{sample});
  EXPECT_TRUE(owner_.live.empty());
}

TEST_F(SoundResourceTest, SoundGroupPlaysARandomMemberAndAnswersForIt) {
  const auto group = Load<ISoundResource>(
      "SoundGroupResource", "",
      "<resources>"
      "<resource name=\"a\" type=\"SoundResource\" file=\"a.wav\" master_volume=\"10\"/>"
      "<resource name=\"b\" type=\"SoundResource\" file=\"b.wav\" master_volume=\"20\"/>"
      "<resource name=\"pic\" type=\"ImageResource\"/>"
      "</resources>");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetHandle(), 0u) << "nothing chosen yet";
  EXPECT_EQ(group->GetMasterVolume(), 100);

  // A fixed seed makes the 200 draws the same on each run, so the test cannot fail by chance.
  SetRandomSeed(7);
  std::set<int> volumes;
  int none = 0;
  for (int i = 0; i < 200; ++i) {
    group->Select();
    if (group->GetHandle() == 0) {
      ++none;
      // Choosing the picture leaves the group answering as if nothing were chosen: handle 0 and
      // volume 100.
      EXPECT_EQ(group->GetMasterVolume(), 100);
    } else {
      volumes.insert(group->GetMasterVolume());
    }
  }
  EXPECT_EQ(volumes, (std::set<int>{10, 20}));
  EXPECT_GT(none, 0) << "the picture member is chosen too, and then no sound is";

  // Draws until a sound is chosen. If the last draw had been the picture, the handle would be 0
  // already and the check after Release would prove nothing.
  do group->Select();
  while (group->GetHandle() == 0);
  std::dynamic_pointer_cast<IResourceObject>(group)->Release();
  EXPECT_EQ(group->GetHandle(), 0u);
  EXPECT_TRUE(owner_.live.empty());
}

TEST_F(SoundResourceTest, MusicGroupWithoutChoiceAnswersOgg) {
  const auto group = Load<IMusicResource>(
      "MusicGroupResource", "",
      "<resources><resource name=\"m\" type=\"MusicResource\" file=\"m.mo3\"/></resources>");
  ASSERT_NE(group, nullptr);
  // The only member is a module, so Ogg here is the group's own fallback and not the member's
  // format.
  EXPECT_EQ(group->GetFormat(), TMusicFormat::Ogg);
  EXPECT_EQ(group->GetHandle(), 0u);
  // With a single member the draw has one possible result, so no seed is needed.
  group->Select();
  EXPECT_EQ(group->GetFormat(), TMusicFormat::Mo3);
  EXPECT_NE(group->GetHandle(), 0u);
}

}  // namespace
}  // namespace qm
