// The screen driver against a probe program of ours on a real X server: what the screenshots
// read, where clicks land, what typing sends, that a close request ends the program, and the
// reference pictures taken from a live window.
#include "tests/support/xvfb_session.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/driver_probe_pattern.h"
#include "tests/support/scratch_folder.h"

namespace qm::testing {
namespace {

using namespace std::chrono_literals;

// The square the probe keeps repainting. It is masked in comparisons, as the window would
// otherwise never come to rest.
const ScreenRect kAnimated{probe::kAnimatedX, probe::kAnimatedY, probe::kAnimatedSide, probe::kAnimatedSide};

// Each test gets a server, a probe and a log file of its own. SetUp ends with the window drawn and
// still, or the test body does not run: without a server the test is skipped, and a later failure
// fails it.
class XvfbSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    session_ = XvfbSession::Start(1280, 1024, &why);
    if (!session_) GTEST_SKIP() << why;
    ASSERT_TRUE(session_->Launch({DRIVER_PROBE, log_path()}));
    ASSERT_TRUE(session_->WaitForWindow(probe::kTitle)) << "the probe's window never showed";
    // The first frame is drawn after the window is mapped.
    ASSERT_TRUE(session_->WaitForRest({kAnimated}).has_value());
  }

  std::string log_path() const { return folder_.path("probe.log"); }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::istringstream text(ReadWholeFile(log_path()));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
  // Waits until the probe has logged `line`; the lines up to then.
  std::vector<std::string> LogUpTo(const std::string& line) const {
    // After 10 seconds the lines read last are returned even without the wanted one, so callers
    // have to check for it themselves.
    std::vector<std::string> lines;
    Eventually(
        [&] {
          lines = LogLines();
          return std::find(lines.begin(), lines.end(), line) != lines.end();
        },
        10s);
    return lines;
  }
  // Joins what follows the "text " prefix: "text a" and "text b" give "ab". Lines for keys are
  // left out.
  std::string TypedText() const {
    std::string text;
    for (const std::string& line : LogLines())
      if (line.rfind("text ", 0) == 0) text += line.substr(5);
    return text;
  }

  // Members are destroyed in reverse order, so the session ends the probe before the folder
  // holding its log goes.
  ScratchFolder folder_;
  std::unique_ptr<XvfbSession> session_;
};

TEST_F(XvfbSessionTest, ScreenshotIsTheClientAreaPixelForPixel) {
  const ScreenRect bounds = session_->WindowBounds();
  EXPECT_EQ(bounds.width, probe::kWidth);
  EXPECT_EQ(bounds.height, probe::kHeight);
  const std::optional<ScreenPicture> shot = session_->Screenshot();
  ASSERT_TRUE(shot.has_value());
  ScreenPicture expected(probe::kWidth, probe::kHeight);
  for (int y = 0; y < probe::kHeight; ++y)
    for (int x = 0; x < probe::kWidth; ++x) expected.at(x, y) = probe::PatternColour(x, y);
  const auto difference = ComparePictures(expected, *shot, {kAnimated});
  EXPECT_FALSE(difference.has_value()) << "first difference at " << difference->first_x << ", " << difference->first_y;

  // The same pixels where the window sits on the whole screen.
  const std::optional<ScreenPicture> screen = session_->ScreenshotWholeScreen();
  ASSERT_TRUE(screen.has_value());
  EXPECT_EQ(screen->at(bounds.x, bounds.y), shot->at(0, 0));
  EXPECT_EQ(screen->at(bounds.x + 100, bounds.y + 50), shot->at(100, 50));
}

TEST_F(XvfbSessionTest, ClickLandsOnItsPixelWithItsButton) {
  struct Case {
    int x, y, button;
  };
  // An offset of one pixel in either direction would push one of the two corner clicks out of the
  // window.
  const Case cases[] = {{0, 0, 1}, {37, 51, 1}, {150, 120, 2}, {probe::kWidth - 1, probe::kHeight - 1, 3}};
  for (const Case& c : cases) {
    session_->Click(c.x, c.y, c.button);
    const std::string at = " " + std::to_string(c.button) + " " + std::to_string(c.x) + " " + std::to_string(c.y);
    // The release is the last event of a click, so once it is logged the press should be there as
    // well.
    const std::vector<std::string> log = LogUpTo("up" + at);
    EXPECT_NE(std::find(log.begin(), log.end(), "down" + at), log.end()) << at;
    std::optional<ScreenPicture> shot;
    // The shot is kept outside the lambda, so the one that showed the click's colour also serves
    // for the neighbours below.
    EXPECT_TRUE(Eventually([&] { return (shot = session_->Screenshot()) && shot->at(c.x, c.y) == probe::ClickColour(c.button); }, 10s))
        << at;
    if (!shot) continue;
    // Unchanged neighbours show that the mark is exactly on the clicked pixel and no wider; those
    // outside the window are skipped.
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const int x = c.x + dx, y = c.y + dy;
      if (x < 0 || y < 0 || x >= probe::kWidth || y >= probe::kHeight) continue;
      EXPECT_EQ(shot->at(x, y), probe::PatternColour(x, y)) << at << ": the neighbour " << x << ", " << y;
    }
  }
}

TEST_F(XvfbSessionTest, DragPressesMovesAndReleasesAlongTheWay) {
  session_->Drag(20, 30, 120, 80, 1, 5);
  const std::vector<std::string> log = LogUpTo("up 1 120 80");
  const auto down = std::find(log.begin(), log.end(), "down 1 20 30");
  const auto up = std::find(log.begin(), log.end(), "up 1 120 80");
  ASSERT_NE(down, log.end());
  // Only what lies between press and release is compared. The assertion above is needed, as down +
  // 1 would be invalid at the end of the log.
  std::vector<std::string> drags(down + 1, up);
  const std::vector<std::string> expected = {"drag 40 40", "drag 60 50", "drag 80 60", "drag 100 70", "drag 120 80"};
  EXPECT_EQ(drags, expected);
}

TEST_F(XvfbSessionTest, TypedTextAndKeysArriveAsTyped) {
  const std::string text = "Hello, World! ~a_b+c=3 \"quoted\" <1|2>";
  ASSERT_TRUE(session_->TypeText(text));
  ASSERT_TRUE(session_->TypeText("ll\n"));
  ASSERT_TRUE(session_->Key(XK_F4, {XK_Alt_L}));
  ASSERT_TRUE(session_->Key(XK_Escape));
  // Escape was sent last, so once it is logged the earlier keys are in the log too.
  LogUpTo("key Escape");
  // Return is logged as a key and adds no text, hence "ll" without the newline.
  EXPECT_EQ(TypedText(), text + "ll");
  const std::vector<std::string> log = LogLines();
  for (const char* key : {"key Return", "key Alt+F4", "key Shift+H"})
    EXPECT_NE(std::find(log.begin(), log.end(), key), log.end()) << key;

  // Nothing is typed from a text with a character the keyboard has no key for.
  EXPECT_FALSE(session_->TypeText("ab\xC3\xA9"));
  // Tab serves as a marker: had "ab" been typed, it would be logged before it.
  ASSERT_TRUE(session_->Key(XK_Tab));
  LogUpTo("key Tab");
  EXPECT_EQ(TypedText(), text + "ll");
}

TEST_F(XvfbSessionTest, CloseRequestEndsTheProgramWithZero) {
  session_->CloseWindow();
  EXPECT_EQ(session_->WaitForExit(), 0);
  EXPECT_EQ(LogLines().back(), "quit");
  // WaitForExit has cleared the window and its title, so there is nothing left to read.
  EXPECT_FALSE(session_->Screenshot().has_value());
}

TEST_F(XvfbSessionTest, AnimationKeepsThePictureFromRestUnlessMasked) {
  EXPECT_FALSE(session_->WaitForRest({}, {}, 2s).has_value());
  EXPECT_TRUE(session_->WaitForRest({kAnimated}, {}, 10s).has_value());
  // A mask one row short leaves the square's bottom row visible, which is enough to prevent rest.
  const ScreenRect part_of_it{kAnimated.x, kAnimated.y, kAnimated.width, kAnimated.height - 1};
  EXPECT_FALSE(session_->WaitForRest({part_of_it}, {}, 2s).has_value());
}

TEST_F(XvfbSessionTest, ProbeAfterClicksMatchesItsReviewedReference) {
  session_->Click(100, 60, 1);
  session_->Click(200, 150, 3);
  LogUpTo("up 3 200 150");
  EXPECT_TRUE(session_->MatchesReference("driver_probe"));
}

TEST_F(XvfbSessionTest, LiveMismatchWritesTheActualPicture) {
  ScratchFolder references;
  const ReferenceFolders folders{references.path(), references.path("actual")};
  // The masks have to exist before the first call: without them no picture would come to rest, and
  // no reference would be written.
  WriteWholeFile(references.path("probe.masks"), "# the square animates for ever\n280 200 32 32\n");
  {
    EnvironmentGuard update("QM_UPDATE_REFERENCES", "1");
    ASSERT_TRUE(session_->MatchesReference("probe", 20s, folders));
  }
  // The explicit "0" keeps an update setting in the surrounding environment from turning the
  // comparison into a rewrite.
  EnvironmentGuard compare("QM_UPDATE_REFERENCES", "0");
  EXPECT_TRUE(session_->MatchesReference("probe", 20s, folders));

  session_->Click(50, 40, 1);
  LogUpTo("up 1 50 40");
  // A mismatch is retried until the limit runs out, so the short limit decides how long this call
  // takes.
  const auto result = session_->MatchesReference("probe", 2s, folders);
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("first at 50, 40"), std::string::npos) << result.message();
  const std::optional<ScreenPicture> actual = LoadPng(references.path("actual/probe.png"));
  ASSERT_TRUE(actual.has_value());
  EXPECT_EQ(actual->at(50, 40), probe::ClickColour(1));
  EXPECT_TRUE(LoadPng(references.path("actual/probe.diff.png")).has_value());
}

}  // namespace
}  // namespace qm::testing
