// Sound and music definitions as data hold them: storage, properties, collections.
#include "engine/sound/sound_definitions.h"

#include <gtest/gtest.h>

#include "engine/storage/xml_storage.h"

namespace qm {
namespace {

// Saves into a new document with the given root element and returns its XML, or an empty string if
// there is none. The document's root must also be an IHierStorage, as Save is handed the result of
// that cast.
std::string Saved(IPersistent& object, const char* root) {
  const std::shared_ptr<IHierStorageRoot> document = CreateStorage(root);
  object.Save(std::dynamic_pointer_cast<IHierStorage>(document));
  return document->GetXmlText().value_or("");
}

TEST(SoundDefinition, LoadsAndSavesOnlyWhatDiffersFromTheDefaults) {
  struct Case {
    const char* xml;
    int volume, pan;
    bool mute;
    std::vector<const char*> saved, not_saved;
  };
  // A sound without attributes has volume -1, pan -101 and no muting, and none of these is written
  // back. The resource name is the exception: it is saved even when empty. In the last case "$20"
  // is hexadecimal, so it reads as 32 and is saved in decimal, while "Yes" with a capital does not
  // count as "yes" and leaves muting off.
  const Case cases[] = {
      {R"(<sound name="click" resourcename="snd_click"/>)", -1, -101, false,
       {R"(resourcename="snd_click")"}, {"volume=", "pan=", "mutemusic="}},
      {R"(<sound name="win" resourcename="snd_win" volume="50" pan="-30" mutemusic="yes"/>)", 50,
       -30, true, {R"(volume="50")", R"(pan="-30")", R"(mutemusic="yes")"}, {}},
      {R"(<sound name="odd" volume="$20" mutemusic="Yes"/>)", 32, -101, false,
       {R"(resourcename="")", R"(volume="32")"}, {"mutemusic="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    auto sound = CreateObject<TSound>();
    sound->Load(LoadStorageFromText(c.xml));
    EXPECT_EQ(sound->GetVolume(), c.volume);
    EXPECT_EQ(sound->GetPan(), c.pan);
    EXPECT_EQ(sound->GetMuteMusic(), c.mute);
    const std::string xml = Saved(*sound, "sound");
    for (const char* text : c.saved) EXPECT_NE(xml.find(text), std::string::npos) << xml;
    // Searching for the bare attribute name with its equals sign proves that it is absent whatever
    // value it might have had.
    for (const char* text : c.not_saved) EXPECT_EQ(xml.find(text), std::string::npos) << xml;
  }
}

TEST(SoundDefinition, PropertiesConvertOrAreIgnored) {
  auto sound = CreateObject<TSound>();
  sound->Load(LoadStorageFromText(R"(<sound resourcename="snd_bell" volume="60"/>)"));
  // A sound's resource name cannot be changed through its properties: the loaded "snd_bell" stays.
  // Text that is no number leaves the volume at 60, whereas "25" is converted. Property names
  // match in either case, and an unknown one is ignored when set and reads as empty.
  sound->SetProperty("resourcename", Variant("other"));
  sound->SetProperty("volume", Variant("loud"));
  sound->SetProperty("pan", Variant("25"));
  sound->SetProperty("MuteMusic", Variant(true));
  sound->SetProperty("nonsense", Variant(1));
  EXPECT_EQ(sound->GetProperty("resourcename"), Variant("snd_bell"));
  EXPECT_EQ(sound->GetProperty("volume"), Variant(60));
  EXPECT_EQ(sound->GetProperty("pan"), Variant(25));
  EXPECT_EQ(sound->GetProperty("mutemusic"), Variant(true));
  EXPECT_TRUE(sound->GetProperty("nonsense").IsEmpty());

  auto music = CreateObject<TMusic>();
  // Unlike a sound, a music does take its resource name from a property, and saves it.
  music->SetProperty("resourcename", Variant("mus_map"));
  EXPECT_EQ(music->GetResourceName(), "mus_map");
  EXPECT_NE(Saved(*music, "music").find(R"(resourcename="mus_map")"), std::string::npos);
}

TEST(SoundDefinition, CollectionsKeyItemsByNameAndKeepTheFirstOfTwo) {
  auto sounds = CreateObject<TSoundCollection>();
  sounds->Load(LoadStorageFromText(
      R"(<sounds><sound name="click" resourcename="a"/><sound name="Win" resourcename="b"/>)"
      R"(<sound name="CLICK" resourcename="c"/></sounds>)"));
  // "CLICK" equals "click" when case is ignored, so the third item is dropped and "a" keeps its
  // place at index 0. Lookup takes a name in any case or an index from 0, and an unknown name
  // gives null.
  ASSERT_EQ(sounds->GetCount(), 2);
  EXPECT_EQ(sounds->GetSound(Variant("win"))->GetResourceName(), "b");
  EXPECT_EQ(sounds->GetSound(Variant(0))->GetResourceName(), "a");
  EXPECT_EQ(sounds->GetSound(Variant("missing")), nullptr);
  const std::string xml = Saved(*sounds, "sounds");
  EXPECT_LT(xml.find(R"(resourcename="a")"), xml.find(R"(resourcename="b")"));

  auto musics = CreateObject<TMusicCollection>();
  musics->Load(LoadStorageFromText(R"(<musics><music name="map" resourcename="m"/></musics>)"));
  EXPECT_EQ(musics->GetMusic(Variant("MAP"))->GetResourceName(), "m");
  // Adding the item that is already there is refused with false, since its name is taken.
  EXPECT_FALSE(musics->AddMusic(musics->GetMusic(Variant(0))));
}

TEST(SoundDefinition, DataCreatesThemByTypeString) {
  // Has to run before the objects are created by type string, which is how data names their
  // classes.
  RegisterEngineClasses();
  EXPECT_NE(std::dynamic_pointer_cast<ISound>(CreateRegisteredObject("Sound")), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<IMusic>(CreateRegisteredObject("Music")), nullptr);
}

}  // namespace
}  // namespace qm
