/*
 * Builds profile collections in memory or from an enciphered users file and checks names, values,
 * order and the current profile after changes. Tests that save either compare the deciphered file
 * text or load it into a second collection, so writing is checked both alone and together with
 * reading. A profile is found by index or by name in any letter case. The current profile is one
 * of the collection's own profiles or none, and the file records it by name.
 */
#include "shell/profiles/user_profile_collection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/shell/shell_test_support.h"

namespace qm {
namespace {

using Profiles = testing::PlayerFilesTest;

std::shared_ptr<TUserProfileCollection> NewProfiles() { return CreateObject<TUserProfileCollection>(); }

std::string Names(const IUserProfileCollection& profiles) {
  std::string names;
  for (int i = 0; i < profiles.GetCount(); ++i) {
    names += (i ? "," : "") + profiles.GetProfile(Variant(i))->GetName();
  }
  return names;
}

std::string Value(const UserProfilePtr& profile, const char* name) {
  return profile->GetParams()->GetParamValue(name, Variant("(none)")).AsString();
}

TEST_F(Profiles, SaveWritesTheFileAsTheGameReadsIt) {
  // Each row builds a collection and gives the exact text expected after deciphering, so the order
  // of elements and the parts left out count.
  const struct {
    const char* what;
    std::function<void(IUserProfileCollection&)> build;
    const char* xml;
  } cases[] = {
      {"no profile", [](IUserProfileCollection&) {}, "<userprofiles/>"},
      {"empty values and data text: an empty params element, no datastorage, no current",
       [](IUserProfileCollection& p) { p.AddProfile("Ann"); },
       R"(<userprofiles><userprofile name="Ann"><params/></userprofile></userprofiles>)"},
      {"values in the order first set, numbers as decimal text, the current profile",
       [](IUserProfileCollection& p) {
         const UserProfilePtr ann = p.AddProfile("Ann");
         p.AddProfile("Bob")->SetDataStorage("notes");
         ann->GetParams()->SetParam("points", Variant(1250));
         ann->GetParams()->SetParam("medal_gold", Variant("yes"));
         // POINTS meets points: the number becomes -3, while the first place and spelling stay.
         ann->GetParams()->SetParam("POINTS", Variant(-3));
         // Selecting by bob still writes the profile's own spelling, Bob.
         p.SetCurrentProfile("bob");
       },
       R"(<userprofiles current_user_profile_name="Bob"><userprofile name="Ann"><params>)"
       R"(<param name="points" value="-3"/><param name="medal_gold" value="yes"/></params>)"
       R"(</userprofile><userprofile name="Bob"><params/><datastorage>notes</datastorage>)"
       R"(</userprofile></userprofiles>)"},
  };
  for (const auto& c : cases) {
    const auto profiles = NewProfiles();
    c.build(*profiles);
    ASSERT_TRUE(profiles->Save(Engine())) << c.what;
    EXPECT_EQ(ReadDeciphered(UsersFileName, UserProfilesKey), c.xml) << c.what;
    // The pointer difference is the row number, so the seeds are named saved_0, saved_1 and
    // saved_2.
    testing::AddFuzzSeed("user_profiles", "saved_" + std::to_string(&c - cases), c.xml);
  }
}

TEST_F(Profiles, EveryNameAndValueComesBackExactly) {
  // The names hold markup characters, both kinds of quotes, percent signs shaped like a language
  // key, a tab, a line break, control characters, non-ASCII bytes in UTF-8 and outer spaces. Each
  // serves as profile name, param name and part of the param value and data text.
  const std::string names[] = {"Zo\xC3\xAB <&>", "\"quoted\" 'single'", "50%off%", "tab\there",
                               "line\r\nbreak\x01\x1F", "\xE5\xB1\xB1\xE7\x94\xB0", " spaced "};
  const auto profiles = NewProfiles();
  for (const std::string& name : names) {
    const UserProfilePtr profile = profiles->AddProfile(name);
    profile->GetParams()->SetParam(name, Variant("v:" + name));
    profile->SetDataStorage("data:" + name);
  }
  // The name with the line break and control characters is the current one, so it must also
  // survive as an attribute of the root and match again after loading.
  profiles->SetCurrentProfile(names[4]);
  ASSERT_TRUE(profiles->Save(Engine()));

  const auto loaded = NewProfiles();
  loaded->Load(Engine());
  ASSERT_EQ(loaded->GetCount(), static_cast<int>(std::size(names)));
  for (int i = 0; i < loaded->GetCount(); ++i) {
    const std::string& name = names[i];
    const UserProfilePtr profile = loaded->GetProfile(Variant(i));
    EXPECT_EQ(profile->GetName(), name);
    EXPECT_EQ(profile->GetParams()->GetParam(Variant(0))->GetName(), name);
    EXPECT_EQ(Value(profile, name.c_str()), "v:" + name);
    // Element text gives line breaks back as line feeds.
    const std::string data = "data:" + name;
    EXPECT_EQ(profile->GetDataStorage(), i == 4 ? "data:line\nbreak\x01\x1F" : data);
  }
  EXPECT_EQ(loaded->GetCurrentProfile(), loaded->GetProfile(Variant(4)));
  // A copy here would mean that the loader took the collection's own output for damaged.
  EXPECT_FALSE(Exists(UsersFileName + std::string(".damaged")));
}

TEST_F(Profiles, NamesThatDifferInLetterCaseLoadAsOneProfileWithTheLaterValuesAndSpelling) {
  const std::string xml =
      R"(<userprofiles current_user_profile_name="ANN">)"
      R"(<userprofile name="Ann"><params><param name="level" value="3"/><param name="gold" value="yes"/>)"
      R"(</params><datastorage>kept</datastorage></userprofile>)"
      R"(<userprofile name="Cy"><params/></userprofile>)"
      R"(<userprofile name="ANN"><params><param name="LEVEL" value="9"/></params></userprofile>)"
      R"(</userprofiles>)";
  testing::AddFuzzSeed("user_profiles", "letter_case", xml);
  WriteEnciphered(DataPath(UsersFileName), xml, UserProfilesKey);
  const auto profiles = NewProfiles();
  profiles->Load(Engine());

  // The third element merges into the first: level goes from 3 to 9, gold and the data text stay
  // since it gives neither, and the name changes to ANN in the first position.
  EXPECT_EQ(Names(*profiles), "ANN,Cy");
  const UserProfilePtr ann = profiles->GetProfile(Variant("ann"));
  EXPECT_EQ(Value(ann, "level"), "9");
  EXPECT_EQ(Value(ann, "gold"), "yes");
  EXPECT_EQ(ann->GetDataStorage(), "kept");
  EXPECT_EQ(profiles->GetCurrentProfile(), ann);
}

TEST_F(Profiles, ACurrentNameThatMatchesNoProfileLeavesNoneCurrent) {
  // The first root names a profile that is not there. The second has an empty current name and a
  // profile without a name, and the two must not be matched.
  for (const char* root : {R"(<userprofiles current_user_profile_name="Zed"><userprofile name="Ann"/></userprofiles>)",
                           R"(<userprofiles current_user_profile_name=""><userprofile/></userprofiles>)"}) {
    WriteEnciphered(DataPath(UsersFileName), root, UserProfilesKey);
    const auto profiles = NewProfiles();
    profiles->Load(Engine());
    EXPECT_EQ(profiles->GetCount(), 1) << root;
    EXPECT_EQ(profiles->GetCurrentProfile(), nullptr) << root;
  }
}

TEST_F(Profiles, AddProfileOfAPresentNameInAnyLetterCaseReturnsItUnchanged) {
  const auto profiles = NewProfiles();
  const UserProfilePtr ann = profiles->AddProfile("Ann");
  ann->GetParams()->SetParam("level", Variant("4"));
  profiles->AddProfile("Bob");
  profiles->SetCurrentProfile("Bob");

  EXPECT_EQ(profiles->AddProfile("aNN"), ann);
  EXPECT_EQ(ann->GetName(), "Ann");
  EXPECT_EQ(Value(ann, "level"), "4");
  EXPECT_EQ(Names(*profiles), "Ann,Bob");
  EXPECT_EQ(profiles->GetCurrentProfile()->GetName(), "Bob");
}

TEST_F(Profiles, DeletingTheCurrentProfileLeavesNoneCurrentAndDeletingAnotherKeepsIt) {
  const auto profiles = NewProfiles();
  for (const char* name : {"Ann", "Bob", "Cy"}) profiles->AddProfile(name);
  profiles->SetCurrentProfile("BOB");
  const UserProfilePtr bob = profiles->GetCurrentProfile();

  // Cy goes by name and Ann by index 0, so Bob moves from index 1 to 0 and must still be the same
  // current object.
  profiles->Delete(Variant("cy"));
  profiles->Delete(Variant(0));
  EXPECT_EQ(Names(*profiles), "Bob");
  EXPECT_EQ(profiles->GetCurrentProfile(), bob);

  profiles->Delete(Variant("Bob"));
  EXPECT_EQ(profiles->GetCurrentProfile(), nullptr);
  // A new profile of the same name must not become current through a remembered name.
  profiles->AddProfile("Bob");
  EXPECT_EQ(profiles->GetCurrentProfile(), nullptr);

  profiles->SetCurrentProfile("Bob");
  profiles->Clear();
  EXPECT_EQ(profiles->GetCurrentProfile(), nullptr);
  profiles->SetCurrentProfile("");
  EXPECT_EQ(profiles->GetCurrentProfile(), nullptr);
}

TEST_F(Profiles, WithoutAnEngineNothingIsReadOrWritten) {
  WriteEnciphered(DataPath(UsersFileName), R"(<userprofiles><userprofile name="Ann"/></userprofiles>)",
                  UserProfilesKey);
  const auto profiles = NewProfiles();
  profiles->Load(nullptr);
  EXPECT_EQ(profiles->GetCount(), 0);
  profiles->AddProfile("Bob");
  EXPECT_FALSE(profiles->Save(nullptr));
  profiles->Load(Engine());
  // Load adds to what the collection holds: Bob was there before, so he stays first.
  EXPECT_EQ(Names(*profiles), "Bob,Ann");
}

TEST_F(Profiles, SaveAnswersWhetherItWrote) {
  const auto profiles = NewProfiles();
  profiles->AddProfile("Ann");
  // A folder with something in it takes the file's place, so the write cannot succeed.
  std::filesystem::create_directories(DataPath(UsersFileName) + "/in-the-way");
  EXPECT_FALSE(profiles->Save(Engine()));
  std::filesystem::remove_all(DataPath(UsersFileName));
  EXPECT_TRUE(profiles->Save(Engine()));
  // The failed attempt is recorded too, hence two entries.
  EXPECT_EQ(engine_->saves, (std::vector<std::string>{UsersFileName, UsersFileName}));
}

}  // namespace
}  // namespace qm
