/*
 * Puts files in various states where the game keeps its profiles and high scores, loads them, and
 * checks what was loaded, what the next save writes and what becomes of a damaged file. A
 * TFileKind describes each of the two files, so the same cases run over both. Its load function
 * does the load, an optional save and a summary in one call, and tests compare that summary as
 * text. Loading moves an unusable file to a .damaged name; where the move fails, the save must
 * fail too.
 */
#include "shell/player_files/player_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "shell/profiles/user_profile_collection.h"
#include "shell/scores/high_scores.h"
#include "tests/shell/shell_test_support.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using PlayerFiles = testing::PlayerFilesTest;

// Goes inside an open start tag, just before its closing bracket, and points that element at
// broken.xml, which the half-way case fills with text that does not parse.
constexpr char kBroken[] = R"( _outstorage="file=broken.xml")";

// One of the players' files the game rewrites, with what a fresh object loads from it.
struct TFileKind {
  const char* file_name;
  const char* key;
  // Ann, then Bob; with `broken` Bob is described by a file that is not XML, so loading
  // fails half-way, after Ann.
  std::function<std::string(bool broken)> document;
  // Well-formed XML that holds an entry but sits under a root of another name.
  std::string other_root;
  // Loads into a fresh object, saves when asked (setting *saved), and sums up what it holds.
  std::function<std::string(IEngine*, bool* saved)> load;
};

std::string ProfileNames(IEngine* engine, bool* saved) {
  const auto profiles = CreateObject<TUserProfileCollection>();
  profiles->Load(engine);
  // Saving right after loading writes what the load left in the object; a null saved means load
  // only.
  if (saved) *saved = profiles->Save(engine);
  std::string names;
  for (int i = 0; i < profiles->GetCount(); ++i) {
    names += (i ? "," : "") + profiles->GetProfile(Variant(i))->GetName();
  }
  return names;
}

std::string TableRecords(IEngine* engine, bool* saved) {
  const auto scores = CreateObject<THighScores>(HighScoreDefinition);
  // With false, Load prefers the data folder's file; TheProgramFoldersCopyIsTheOneReadWhenAsked
  // passes true.
  scores->Load(engine, false);
  if (saved) *saved = scores->Save(engine);
  std::string text;
  const auto tables = scores->GetRecordTables();
  for (int t = 0; t < tables->GetCount(); ++t) {
    const RecordTablePtr table = tables->GetTable(Variant(t));
    const RecordCollectionPtr records = table->GetRecords();
    for (int r = 0; r < records->GetCount(); ++r) {
      const ParamCollectionPtr values = records->GetRecord(Variant(r))->GetParams();
      // Gives parts such as japan:300/Ann, joined by spaces in table order; a table without
      // records adds nothing.
      text += (text.empty() ? "" : " ") + table->GetName() + ":" +
              values->GetParamValue("Score", Variant()).AsString() + "/" +
              values->GetParamValue("Player", Variant()).AsString();
    }
  }
  return text;
}

std::string ScoreRecord(const char* name, const char* score, const char* player) {
  return std::string(R"(<record name=")") + name + R"("><params><param name="Score">)" + score +
         R"(</param><param name="Player">)" + player + "</param></params></record>";
}

const TFileKind kProfiles{
    UsersFileName, UserProfilesKey,
    [](bool broken) {
      return std::string(R"(<userprofiles current_user_profile_name="Ann"><userprofile name="Ann">)"
                         R"(<params><param name="level" value="3"/></params></userprofile><userprofile name="Bob")") +
             (broken ? kBroken : "") + "><params/></userprofile></userprofiles>";
    },
    R"(<profiles><userprofile name="Ann"/></profiles>)", ProfileNames};

const TFileKind kScores{
    HighScoresFileName, HighScoresKey,
    [](bool broken) {
      return R"(<highscores><recordtables><recordtable name="japan"><records>)" +
             ScoreRecord("Record1", "300", "Ann") + R"(</records></recordtable><recordtable name="rome")" +
             (broken ? kBroken : "") + "><records>" + ScoreRecord("Record2", "200", "Bob") +
             "</records></recordtable></recordtables></highscores>";
    },
    R"(<userprofiles><recordtables><recordtable name="japan"><records>)" +
        ScoreRecord("Record1", "300", "Ann") + "</records></recordtable></recordtables></userprofiles>",
    TableRecords};

// What the program folder ships: read when the data folder has no usable copy.
const std::string kShippedScores = R"(<highscores><recordtables><recordtable name="japan"><records>)" +
                                   ScoreRecord("Record1", "100", "App") +
                                   "</records></recordtable></recordtables></highscores>";

TEST_F(PlayerFiles, ADamagedFileIsKeptAsideByteForByteAndTheNextSaveWritesWhatWasLoaded) {
  // One hundred points by App appear only in the program folder's file, so this text tells which
  // file was read.
  const char* const kShipped = "japan:100/App";
  const struct {
    const char* what;
    std::function<void(const TFileKind&, const std::string& path)> make;
    // The two files differ in what survives a failure: with another root or a half-way failure the
    // profiles keep Ann, while the scores drop Ann's 300 points and take the shipped table.
    const char* profiles;  // what loads from users.dat
    const char* scores;    // what loads from highscores.dat
    bool kept_aside;
  } cases[] = {
      {"intact",
       [&](const TFileKind& k, const std::string& path) { WriteEnciphered(path, k.document(false), k.key); },
       "Ann,Bob", "japan:300/Ann rome:200/Bob", false},
      {"missing", [](const TFileKind&, const std::string&) {}, "", kShipped, false},
      {"under another key",
       [&](const TFileKind& k, const std::string& path) {
         WriteEnciphered(path, k.document(false), "q1w2e3r4t5y6u7i8");
       },
       "", kShipped, true},
      {"not hexadecimal text",
       [](const TFileKind&, const std::string& path) { testing::WriteWholeFile(path, "no hex here\r\n"); },
       "", kShipped, true},
      {"of odd length",
       [](const TFileKind& k, const std::string& path) {
         const std::string hex = EncryptToHexText(k.document(false), k.key);
         testing::WriteWholeFile(path, hex.substr(0, hex.size() - 1));
       },
       "", kShipped, true},
      {"truncated",
       [](const TFileKind& k, const std::string& path) {
         const std::string hex = EncryptToHexText(k.document(false), k.key);
         // Dividing by 4 and then doubling gives an even count near half: 30 digits give 30 / 4 *
         // 2 = 14. Whole bytes remain, which sets this case apart from the odd length.
         testing::WriteWholeFile(path, hex.substr(0, hex.size() / 4 * 2));
       },
       "", kShipped, true},
      {"not XML",
       [&](const TFileKind& k, const std::string& path) { WriteEnciphered(path, "plain words", k.key); },
       "", kShipped, true},
      {"of another root",
       [&](const TFileKind& k, const std::string& path) { WriteEnciphered(path, k.other_root, k.key); },
       "Ann", kShipped, true},
      {"failing half-way",
       [&](const TFileKind& k, const std::string& path) {
         WriteEnciphered(path, k.document(true), k.key);
         testing::WriteWholeFile(CurrentPath("broken.xml"), "<not closed");
       },
       "Ann", kShipped, true},
      {"a folder in its place",
       [](const TFileKind&, const std::string& path) {
         // The marker inside lets the test see that the folder was moved with its contents.
         fs::create_directories(path + "/inside");
         testing::WriteWholeFile(path + "/inside/marker", "folder");
       },
       "", kShipped, true},
  };
  WriteEnciphered(AppPath(HighScoresFileName), kShippedScores, HighScoresKey);
  WriteEnciphered(AppPath(UsersFileName), kProfiles.document(false), UserProfilesKey);  // never read
  for (const auto& c : cases) {
    for (const TFileKind* kind : {&kProfiles, &kScores}) {
      SCOPED_TRACE(std::string(kind->file_name) + " " + c.what);
      const std::string path = DataPath(kind->file_name);
      const std::string copy = std::string(kind->file_name) + ".damaged";
      c.make(*kind, path);
      const bool folder = fs::is_directory(path);
      // Taken before loading, since the load moves a damaged file away.
      const std::string bytes = folder ? "folder" : testing::ReadWholeFile(path);
      bool saved = false;

      const std::string loaded = kind->load(Engine(), &saved);
      EXPECT_EQ(loaded, kind == &kProfiles ? c.profiles : c.scores);
      EXPECT_TRUE(saved);
      ASSERT_EQ(Exists(copy), c.kept_aside);
      if (c.kept_aside) {
        EXPECT_EQ(ReadData(folder ? copy + "/inside/marker" : copy), bytes);
      }
      // This second load reads the file just saved and must sum up to the same text; in the
      // missing case that is the shipped scores, now in the data folder.
      EXPECT_EQ(kind->load(Engine(), nullptr), loaded) << "the save holds what was loaded";

      // Cases share one path per kind, so the file, its copy and the cached storage go before the
      // next one starts.
      fs::remove_all(path);
      fs::remove_all(DataPath(copy));
      ClearStorageCache();
    }
  }
}

TEST_F(PlayerFiles, ASecondDamageKeepsBothCopies) {
  for (const TFileKind* kind : {&kProfiles, &kScores}) {
    SCOPED_TRACE(kind->file_name);
    const std::string path = DataPath(kind->file_name);
    const std::string name = kind->file_name;
    testing::WriteWholeFile(path, "first damage");
    kind->load(Engine(), nullptr);
    // The first load moved the file and nothing was saved, so the path is free to be damaged
    // again, and the second copy needs a name of its own.
    testing::WriteWholeFile(path, "second damage");
    kind->load(Engine(), nullptr);
    EXPECT_EQ(ReadData(name + ".damaged"), "first damage");
    EXPECT_EQ(ReadData(name + ".damaged-2"), "second damage");
    EXPECT_FALSE(Exists(name));
  }
}

TEST_F(PlayerFiles, ADamagedFileThatCannotBeMovedIsNeverSavedOver) {
  engine_->fail_moves = true;
  WriteEnciphered(AppPath(HighScoresFileName), kShippedScores, HighScoresKey);
  for (const TFileKind* kind : {&kProfiles, &kScores}) {
    SCOPED_TRACE(kind->file_name);
    const std::string path = DataPath(kind->file_name);
    // The text deciphers with the right key, but the added bracket makes it malformed XML.
    WriteEnciphered(path, kind->document(false) + "<", kind->key);
    const std::string bytes = testing::ReadWholeFile(path);
    bool saved = true;
    kind->load(Engine(), &saved);
    EXPECT_FALSE(saved);
    EXPECT_EQ(testing::ReadWholeFile(path), bytes);
  }
  // The list also records attempts that fail, so empty means the engine was not even asked to
  // write.
  EXPECT_TRUE(engine_->saves.empty());
}

TEST_F(PlayerFiles, TheProgramFoldersCopyIsTheOneReadWhenAsked) {
  WriteEnciphered(AppPath(HighScoresFileName), kShippedScores, HighScoresKey);
  WriteEnciphered(DataPath(HighScoresFileName), kScores.document(false), HighScoresKey);
  const auto scores = CreateObject<THighScores>(HighScoreDefinition);
  scores->Load(Engine(), true);
  // Both folders have a japan table; 100 is the program folder's score and 300 the data folder's.
  const RecordPtr best = scores->GetRecordTables()->GetTable(Variant("JAPAN"))->GetRecords()->GetRecord(Variant(0));
  EXPECT_EQ(best->GetScore(), 100);
  // Bob's 200 points for rome stand in the data folder's file alone, so a count of 0 shows that
  // nothing of it was mixed in.
  EXPECT_EQ(scores->GetRecordTables()->GetTable(Variant("rome"))->GetRecords()->GetCount(), 0);
}

}  // namespace
}  // namespace qm
