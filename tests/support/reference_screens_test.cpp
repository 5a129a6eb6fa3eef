// Reference pictures: written for review on request, compared exactly outside the masks
// declared beside them, and on a mismatch the actual and difference pictures for the reviewer.
#include "tests/support/reference_screens.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/scratch_folder.h"

namespace qm::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test two scratch folders of its own and a 12 x 8 picture, blue-grey but for one white
// pixel at (2, 3).
class ReferenceScreens : public ::testing::Test {
 protected:
  ReferenceScreens() {
    fs::create_directories(references_.path());
    picture_ = ScreenPicture(12, 8, 0xFF336699);
    picture_.at(2, 3) = 0xFFFFFFFF;
  }
  // The folder "out" does not exist yet, so the code under test has to create it. path() ends in
  // "/", and joining a file name adds no second one, so the paths built there equal
  // references_.path("dialog.png") character for character.
  ReferenceFolders folders() const { return {references_.path(), actual_.path("out")}; }
  // Gives an empty string when the list was never written, which is how a test sees that no update
  // took place.
  std::string Updated() const { return ReadWholeFile(actual_.path("out/updated-references.txt")); }

  ScratchFolder references_;
  ScratchFolder actual_;
  ScreenPicture picture_;
};

// One reference goes through its whole life here: written, matched, matched under a mask, missed
// and matched again. The steps build on each other's files, so their order matters.
TEST_F(ReferenceScreens, RoundTripWritesComparesAndHonoursTheMasks) {
  {
    // The inner block ends this guard before the next one starts, so the two settings do not
    // overlap.
    EnvironmentGuard update("QM_UPDATE_REFERENCES", "1");
    const auto written = MatchesReference("dialog", picture_, folders());
    EXPECT_TRUE(written);
    EXPECT_NE(std::string(written.message()).find("wrote the reference"), std::string::npos) << written.message();
  }
  EXPECT_EQ(Updated(), references_.path("dialog.png") + "\n");
  EXPECT_EQ(LoadPng(references_.path("dialog.png"))->pixels, picture_.pixels);

  EnvironmentGuard compare("QM_UPDATE_REFERENCES", "0");
  EXPECT_TRUE(MatchesReference("dialog", picture_, folders()));
  // The mask covers columns 8 to 9 and rows 1 to 3. The two pixels changed below are its top left
  // and bottom right corners, so a mask one short in either direction would fail.
  WriteWholeFile(references_.path("dialog.masks"), "# a caret that blinks for ever\n8 1 2 3\n");
  ScreenPicture blinking = picture_;
  blinking.at(8, 1) = blinking.at(9, 3) = 0xFF000000;
  EXPECT_TRUE(MatchesReference("dialog", blinking, folders()));
  EXPECT_FALSE(fs::exists(actual_.path("out/dialog.png")));

  ScreenPicture moved = blinking;
  moved.at(10, 1) = 0xFF000000;  // just right of the mask
  moved.at(5, 6) = 0xFF000000;
  const auto mismatch = MatchesReference("dialog", moved, folders());
  ASSERT_FALSE(mismatch);
  const std::string message = mismatch.message();
  // The changes at (10, 1) and (5, 6) span columns 5 to 10 and rows 1 to 6, hence a 6 x 6
  // rectangle at 5 1. The masked changes count in neither the number nor the rectangle.
  for (const char* part : {"2 pixels differ", "first at 10, 1: expected #336699, actual #000000",
                           "differing rectangle (x y w h): 5 1 6 6"})
    EXPECT_NE(message.find(part), std::string::npos) << part << " in\n" << message;
  // The actual picture is saved whole, including the pixels that changed under the mask.
  EXPECT_EQ(LoadPng(actual_.path("out/dialog.png"))->pixels, moved.pixels);
  const auto differences = LoadPng(actual_.path("out/dialog.diff.png"));
  ASSERT_TRUE(differences.has_value());
  EXPECT_EQ(differences->at(10, 1), 0xFFFF0000u);
  EXPECT_EQ(differences->at(5, 6), 0xFFFF0000u);
  // An unchanged pixel is merely dimmed: 0xFF336699 becomes 0xFF0C1926.
  EXPECT_NE(differences->at(4, 6), 0xFFFF0000u);

  EXPECT_TRUE(MatchesReference("dialog", picture_, folders()));
  EXPECT_FALSE(fs::exists(actual_.path("out/dialog.png")));
  EXPECT_FALSE(fs::exists(actual_.path("out/dialog.diff.png")));
}

TEST_F(ReferenceScreens, UpdatingRewritesOnlyAReferenceThatDiffersOutsideItsMasks) {
  ASSERT_TRUE(SavePng(references_.path("menu.png"), picture_));
  WriteWholeFile(references_.path("menu.masks"), "0 0 1 1\n");
  EnvironmentGuard update("QM_UPDATE_REFERENCES", "1");

  ScreenPicture masked_change = picture_;
  // The mask "0 0 1 1" covers just this pixel, so the picture still matches and the reference must
  // stay as it was, even in update mode.
  masked_change.at(0, 0) = 0xFF000000;
  EXPECT_TRUE(MatchesReference("menu", masked_change, folders()));
  EXPECT_EQ(Updated(), "");
  EXPECT_EQ(LoadPng(references_.path("menu.png"))->pixels, picture_.pixels);

  ScreenPicture real_change = picture_;
  real_change.at(4, 4) = 0xFF000000;
  EXPECT_TRUE(MatchesReference("menu", real_change, folders()));
  EXPECT_EQ(Updated(), references_.path("menu.png") + "\n");
  EXPECT_EQ(LoadPng(references_.path("menu.png"))->pixels, real_change.pixels);
}

TEST_F(ReferenceScreens, FailuresSayWhatIsWrongAndKeepTheActualPicture) {
  // Without this, a run started with updating on would write references instead of failing.
  EnvironmentGuard compare("QM_UPDATE_REFERENCES", "0");
  struct Case {
    const char* what;
    const char* name;
    const char* masks;            // nullptr: no masks file
    const char* reference_size;   // "w h" of a reference to write, or nullptr for none
    const char* message_part;
  };
  const Case cases[] = {
      {"no reference", "new_screen", nullptr, nullptr, "make references writes it"},
      {"other size", "resized", nullptr, "12 9", "the screen is 12 x 8, the reference 12 x 9"},
      {"malformed masks", "typo", "3 4 five 6\n", "12 8", "typo.masks:1:"},
  };
  for (const Case& c : cases) {
    if (c.masks != nullptr) WriteWholeFile(references_.path(std::string(c.name) + ".masks"), c.masks);
    if (c.reference_size != nullptr) {
      int w = 0, h = 0;
      std::sscanf(c.reference_size, "%d %d", &w, &h);
      // The reference is plain black. In the malformed masks case its content plays no part,
      // because the masks error is returned before any picture is loaded.
      ASSERT_TRUE(SavePng(references_.path(std::string(c.name) + ".png"), ScreenPicture(w, h)));
    }
    const auto result = MatchesReference(c.name, picture_, folders());
    EXPECT_FALSE(result) << c.what;
    EXPECT_NE(std::string(result.message()).find(c.message_part), std::string::npos) << c.what << ": " << result.message();
  }
  // With no reference to compare against, the actual picture must still be kept, since it is what
  // a reviewer looks at.
  EXPECT_EQ(LoadPng(actual_.path("out/new_screen.png"))->pixels, picture_.pixels);
  EXPECT_TRUE(fs::exists(actual_.path("out/resized.png")));
}

}  // namespace
}  // namespace qm::testing
