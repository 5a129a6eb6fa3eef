#pragma once

// The game's declarations: the players' files, their cipher keys, the built-in definitions
// of the score tables, the stored options and the new-player row. Each file is the UTF-8 XML
// text enciphered as a whole into upper-case hexadecimal text; an empty key keeps it plain.

#include <string>

#include "config_keys.h"

namespace qm {

// Players' profiles, in the data folder.
inline constexpr char UsersFileName[] = "users.dat";
inline constexpr const char* UserProfilesKey = config::kProfilesKey;

// High scores: the data folder's copy, else the program folder's.
inline constexpr char HighScoresFileName[] = "highscores.dat";
inline constexpr const char* HighScoresKey = config::kHighScoresKey;

// Level records: the data folder's copy, else the program folder's; the game never writes it.
inline constexpr char LevelRecordsFileName[] = "records.dat";
inline constexpr const char* LevelRecordsKey = config::kRecordsKey;

// The score tables, in the parameter-string notation: one "record_table" per table, with its
// name, its maximum number of records and the values of its records. The seven location
// tables keep 3 records, the online ones 10.
inline constexpr char HighScoreDefinition[] =
    "\\record_table={name=japan\\max_records=3\\record_structure={param=Score\\param=Player}}"
    "\\record_table={name=rome\\max_records=3\\record_structure={param=Score\\param=Player}}"
    "\\record_table={name=tibet\\max_records=3\\record_structure={param=Score\\param=Player}}"
    "\\record_table={name=egypt\\max_records=3\\record_structure={param=Score\\param=Player}}"
    "\\record_table={name=greece\\max_records=3\\record_structure={param=Score\\param=Player}}"
    "\\record_table={name=aztecs\\max_records=3\\record_structure={param=Score\\param=Player}}"
    "\\record_table={name=china\\max_records=3\\record_structure={param=Score\\param=Player}}"
    "\\record_table={name=online_japan\\max_records=10\\record_structure={param=Score\\param=Player}}"
    "\\record_table={name=online_greece\\max_records=10\\record_structure={param=Score\\param=Player}}"
    "\\record_table={name=online_tibet\\max_records=10\\record_structure={param=Score\\param=Player}}"
    "\\record_table={name=online_egypt\\max_records=10\\record_structure={param=Score\\param=Player}}"
    "\\record_table={name=online_aztecs\\max_records=10\\record_structure={param=Score\\param=Player}}"
    "\\record_table={name=online_rome\\max_records=10\\record_structure={param=Score\\param=Player}}"
    "\\record_table={name=online_china\\max_records=10\\record_structure={param=Score\\param=Player}}";

// The game parameters that the global options file keeps between runs, each between ";".
inline constexpr char StoredOptionNames[] =
    ";FullScreenMode;MusicVolume;SoundVolume;ShowHints;WideScreenMode;";

// The profile list's first row, which makes a new player: the language text of
// "%CreateNewUser%", read when asked for, so once the language file is loaded.
std::string CreateNewUserText();

// The game keeps no level records.
inline constexpr char LevelRecordDefinition[] = "";

}  // namespace qm
