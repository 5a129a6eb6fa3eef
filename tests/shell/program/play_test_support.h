#pragma once

// What the play tests of the shipped game share: the screens' fixed places, a picture taken
// with the pointer parked, the way in through the logos and the splash, and the players'
// files read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/cipher.h"
#include "engine/storage/xml_storage.h"
#include "tests/support/xvfb_session.h"

namespace qm::testing {

// Window pixels of the shipped screens.
inline constexpr int kCentreX = 512;
inline constexpr int kPlayButtonY = 688;
// The game draws its own pointer: before each picture it rests here, over nothing that
// reacts to it.
inline constexpr int kParkX = 1000;
inline constexpr int kParkY = 740;

inline ::testing::AssertionResult AtRest(XvfbSession& session, const std::string& reference) {
  session.MoveTo(kParkX, kParkY);
  return session.MatchesReference(reference);
}

// The logos (a click steps them) and the splash's play button, each compared at rest.
inline void PassTheLogosAndTheSplash(XvfbSession& session) {
  EXPECT_TRUE(AtRest(session, "logos_title"));
  session.Click(kCentreX, 384);
  EXPECT_TRUE(AtRest(session, "logos_emblem"));
  session.Click(kCentreX, 384);
  // Loading is over once the play button shows.
  EXPECT_TRUE(AtRest(session, "splash_loaded"));
  session.Click(kCentreX, kPlayButtonY);
}

// The deciphered XML of a file of the data folder; nil when there is none.
inline HierStoragePtr ReadPlayerFile(const std::string& data_home, const std::string& name, const char* key) {
  std::ifstream in(std::filesystem::path(data_home) / "Orvantica" / "Quillamore" / name, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream text;
  text << in.rdbuf();
  return LoadStorageFromText(DecryptHexText(text.str(), key));
}

}  // namespace qm::testing
