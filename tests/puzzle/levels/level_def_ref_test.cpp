/*
 * Follows a level from its entry in the level list to the loaded definition. The list is parsed
 * from text, an entry supplies the file name, and LoadLevelDef reads that file from a scratch
 * folder and adds the entry's values to the level's own parameters. The tests also cover saving an
 * entry and loading it again, the failures that must give null instead of an exception, and the
 * lookup of a level's type by name.
 */
#include "puzzle/levels/level_def_ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/abstract_object.h"
#include "engine/objects/persistent_io.h"
#include "engine/storage/xml_storage.h"
#include "tests/engine/objects/compact_xml.h"
#include "tests/puzzle/puzzle_test_support.h"

namespace qm {
namespace {

using testing::CompactXml;
using testing::LevelFolder;

// Four elements that give three entries. The first has a "name" that differs from its "level", the
// second has no "level" at all, and the third repeats the first in other letter case and is
// dropped. That moves "japan_2" to index 2.
constexpr char kLevelList[] = R"(<levels>
  <level level="japan_1" name="other">
    <properties>
      <param name="filename" value="levels\japan_1.xml"/>
      <param name="DisplayName" value="Lantern"/>
      <param name="level_type" value="normal"/>
      <param name="level_points" value="300"/>
      <param name="LevelName" value="from the list"/>
    </properties>
  </level>
  <level name="unreferenced"/>
  <level level="JAPAN_1"/>
  <level level="japan_2"><properties><param name="filename" value="levels\missing.xml"/></properties></level>
</levels>)";

// The caption here differs from the "LevelName" in the list entry, so a test can tell which of the
// two an answer came from.
constexpr char kJapan1[] = R"(<level name="1" LevelName="Lantern" extraparams="rows=2\cols=3\errors=3\hints=1\cup_time=60">
  <rows><row name="r0" cells="010"/><row name="r1" cells="1a1"/></rows>
</level>)";

std::shared_ptr<TQuillamoreLevelDefRefCollection> LoadList() {
  auto list = CreateObject<TQuillamoreLevelDefRefCollection>();
  list->Load(LoadStorageFromText(kLevelList));
  return list;
}

TEST(LevelDefRefTest, ListEntriesAreNamedByTheirLevelValue) {
  const auto list = LoadList();
  ASSERT_EQ(list->GetCount(), 3);
  const QuillamoreLevelDefRefPtr first = list->GetLevelDefRef(0);
  // The "level" value replaces the written name "other".
  EXPECT_EQ(first->GetName(), "japan_1");
  EXPECT_EQ(first->GetLevelRef(), "japan_1");
  EXPECT_EQ(first->GetFileName(), "levels\\japan_1.xml");
  EXPECT_EQ(first->GetDisplayName(), "Lantern");
  EXPECT_EQ(first->GetLevelType(), "normal");

  // An entry without a "level" value is still kept. Its written name is lost, and each getter
  // gives empty text.
  const QuillamoreLevelDefRefPtr unreferenced = list->GetLevelDefRef(1);
  EXPECT_EQ(unreferenced->GetName(), "");
  EXPECT_EQ(unreferenced->GetLevelRef(), "");
  EXPECT_EQ(unreferenced->GetFileName(), "");
  EXPECT_EQ(unreferenced->GetDisplayName(), "");
  EXPECT_EQ(unreferenced->GetLevelType(), "");

  EXPECT_EQ(list->FindLevelDefRef("Japan_2"), list->GetLevelDefRef(2));
  // The dropped duplicate "JAPAN_1" did not replace the first entry: the name still leads to the
  // original object.
  EXPECT_EQ(list->GetLevelDefRef("JAPAN_1"), first);
  EXPECT_EQ(list->FindLevelDefRef("rome_1"), nullptr);
  EXPECT_EQ(list->GetLevelDefRef(3), nullptr);
}

TEST(LevelDefRefTest, SavesTheLevelReferenceAfterItsProperties) {
  RegisterPuzzleClasses();
  const auto list = LoadList();
  const auto node = std::dynamic_pointer_cast<IHierStorage>(CreateStorage("level"));
  SavePersistent(list->GetLevelDefRef(2), node);
  EXPECT_EQ(CompactXml(node),
            R"(<level name="japan_2" type="QuillamoreLevelDefRef" level="japan_2"><properties>)"
            R"(<param name="filename" value="levels\missing.xml"/></properties></level>)");
  // The round trip starts from an empty object, so the values checked below can only come from the
  // saved node.
  auto again = CreateObject<TQuillamoreLevelDefRef>();
  again->Load(node);
  EXPECT_EQ(again->GetLevelRef(), "japan_2");
  EXPECT_EQ(again->GetFileName(), "levels\\missing.xml");
}

TEST(LevelDefRefTest, LoadedLevelHoldsTheReferenceValuesInItsOwnParameters) {
  // The folder has to exist before the level is loaded, and the file is written under the same
  // relative name that the list entry gives.
  LevelFolder folder;
  folder.Write("levels\\japan_1.xml", kJapan1);
  const QuillamoreLevelDefPtr level = LoadList()->GetLevelDefRef(0)->LoadLevelDef();
  ASSERT_NE(level, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TQuillamoreLevelDef>(level), nullptr);  // no "type": the default
  EXPECT_EQ(level->GetLevelNumber(), 1);
  ASSERT_EQ(level->GetRows()->GetCount(), 2);
  EXPECT_EQ(level->GetRows()->GetRow(1)->GetCells(), "1a1");

  // A level answers from two places. GetProperties holds the entry's values, such as 300 points,
  // while GetProperty does not see them and gives empty text. For "LevelName" both have an answer:
  // "from the list" in the own set, "Lantern" from the level file's attribute.
  const ParamCollectionPtr own = level->GetProperties();
  EXPECT_EQ(own->GetParamValue("level_points", "").AsString(), "300");
  EXPECT_EQ(own->GetParamValue("filename", "").AsString(), "levels\\japan_1.xml");
  EXPECT_EQ(level->GetProperty("level_points").AsString(), "");
  EXPECT_EQ(own->GetParamValue("LevelName", "").AsString(), "from the list");
  EXPECT_EQ(level->GetProperty("LevelName").AsString(), "Lantern");
  EXPECT_EQ(level->GetProperty("cup_time").AsString(), "60");
}

TEST(LevelDefRefTest, AnyFailureGivesNoLevel) {
  struct Case {
    const char* what;
    const char* file_text;  // nullptr: no file written
  };
  // The cases run from no file, through text that cannot be parsed or holds no element, to
  // well-formed elements whose type is unknown or is a tip instead of a level.
  const Case cases[] = {
      {"missing file", nullptr},
      {"empty file", ""},
      {"not XML", "<level name=\"1\"><rows>"},
      {"no element", "<?xml version=\"1.0\"?><!-- nothing -->"},
      {"unregistered type", R"(<level type="NoSuchLevel" name="1"/>)"},
      {"registered type that is no level definition", R"(<level type="QuillamoreTipDef" name="1"/>)"},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps the file of one case from serving the next.
    LevelFolder folder;
    if (c.file_text) folder.Write("levels\\broken.xml", c.file_text);
    auto ref = CreateObject<TQuillamoreLevelDefRef>();
    ref->SetProperty("filename", "levels\\broken.xml");
    QuillamoreLevelDefPtr level;
    // The load is wrapped so that an exception is reported with the name of its case and the
    // remaining cases still run.
    EXPECT_NO_THROW(level = ref->LoadLevelDef()) << c.what;
    EXPECT_EQ(level, nullptr) << c.what;
  }
  // A reference that was never given a file name also yields null.
  auto no_file_name = CreateObject<TQuillamoreLevelDefRef>();
  EXPECT_EQ(no_file_name->LoadLevelDef(), nullptr);
}

TEST(LevelDefRefTest, ANamedTypeIsFoundIgnoringLetterCase) {
  LevelFolder folder;
  // The file is written with a forward slash and referred to with a backslash, and both must lead
  // to the same file. The type is in lower case, unlike the registered class name.
  folder.Write("levels/typed.xml", R"(<level type="quillamoreleveldef" name="4" extraparams="rows=1"/>)");
  auto ref = CreateObject<TQuillamoreLevelDefRef>();
  ref->SetProperty("filename", "levels\\typed.xml");
  const QuillamoreLevelDefPtr level = ref->LoadLevelDef();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetLevelNumber(), 4);
  EXPECT_EQ(level->GetProperty("rows").AsString(), "1");
}

}  // namespace
}  // namespace qm
