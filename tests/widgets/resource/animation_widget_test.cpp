/*
 * Checks how animation widgets turn elapsed time into a frame number and that number into a cell
 * of a picture sheet. Animation builds the XML for equally long frames, while the sequence tests
 * give their entries durations and sheet cells of their own. Frame drives the clock through start
 * delay, play, cycle delay and finish, which the tests read through GetPhase and the currentframe
 * property.
 */
#include "widgets/resource/animation_widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

class AnimationWidgetTest : public WidgetScreenTest {
 protected:
  // The result of TryInt is dereferenced unchecked, so the property must hold an integer.
  int CurrentFrame(const WidgetPtr& widget) { return static_cast<int>(*widget->GetProperty("currentframe").TryInt()); }
};

std::string Animation(const std::string& attributes) {
  return R"(<widget type="animation_widget" name="a" visible="yes" width="100" height="20" resourcename="sheet"
      resourcewidth="400" )" + attributes + "/>";
}

// Eight frames in 800 ms last 100 ms each. In the delayed loop frame 0 is shown during the 500 ms
// start delay and again from 500 ms, frame 3 from 800 ms, and at 900 ms the cycle delay goes back
// to frame 0.
TEST_F(AnimationWidgetTest, FramesFollowTheClockAndRestOnTheirFinalFrame) {
  struct Case {
    const char* what;
    std::string attributes;
    std::vector<int> frames;  // at 0, 100, ..., 900 ms
  };
  const Case cases[] = {
      {"forward", R"(framescount="8" animationtime="800")", {0, 1, 2, 3, 4, 5, 6, 7, 7, 7}},
      {"forward, resting on the first", R"(framescount="8" animationtime="800" stoponfirst="yes")",
       {0, 1, 2, 3, 4, 5, 6, 7, 0, 0}},
      {"reverse", R"(framescount="8" animationtime="800" reverse="yes")", {7, 6, 5, 4, 3, 2, 1, 0, 0, 0}},
      {"reverse, resting on the first", R"(framescount="8" animationtime="800" reverse="yes" stoponfirst="yes")",
       {7, 6, 5, 4, 3, 2, 1, 0, 7, 7}},
      {"looped, delays 500 and 300", R"(framescount="4" animationtime="400" loop="yes" startdelaytime="500" cycledelaytime="300")",
       {0, 0, 0, 0, 0, 0, 1, 2, 3, 0}},
      {"looped with no time: rests on its final frame", R"(framescount="8" animationtime="0" loop="yes")",
       {0, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    const WidgetPtr animation = Load(Animation(c.attributes));
    // Brings the widget up to date at 0 ms; each round then checks first and steps afterwards, so
    // entry i belongs to i x 100 ms.
    Frame(0);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      EXPECT_EQ(CurrentFrame(animation), c.frames[i]) << c.what << " at " << i * 100 << " ms";
      Frame(100);
    }
  }
}

TEST_F(AnimationWidgetTest, LoopedPlaysAlternateWithTheCycleDelay) {
  const WidgetPtr animation = Load(Animation(
      R"(framescount="4" animationtime="400" loop="yes" startdelaytime="500" cycledelaytime="300")"));
  const auto widget = std::dynamic_pointer_cast<TAnimationWidget>(animation);
  Frame(499);
  EXPECT_EQ(widget->GetPhase(), TBaseAnimationWidget::kStartDelay);
  // Clock 899: the start delay took 500 ms, and 399 ms of play at 100 ms a frame is still frame 3.
  // One more millisecond completes the 400 ms.
  Frame(1 + 399);
  EXPECT_EQ(CurrentFrame(animation), 3);
  Frame(1);
  EXPECT_EQ(widget->GetPhase(), TBaseAnimationWidget::kCycleDelay);
  EXPECT_EQ(CurrentFrame(animation), 0);
  Frame(299);
  EXPECT_EQ(widget->GetPhase(), TBaseAnimationWidget::kCycleDelay);
  // Clock 1300: the cycle delay ran from 900 to 1200, and the 100 ms left over count towards the
  // new play, which is therefore at frame 1 already.
  Frame(101);
  EXPECT_EQ(widget->GetPhase(), TBaseAnimationWidget::kPlaying);
  EXPECT_EQ(CurrentFrame(animation), 1);
}

TEST_F(AnimationWidgetTest, FinishedAnimationRevivesWhenLoopIsSet) {
  const WidgetPtr animation = Load(Animation(R"(framescount="8" animationtime="800")"));
  const auto widget = std::dynamic_pointer_cast<TAnimationWidget>(animation);
  Frame(900);
  EXPECT_EQ(widget->GetPhase(), TBaseAnimationWidget::kFinished);
  animation->SetProperty("loop", Variant(true));
  // Setting loop is enough to make the finished widget run again, even before Restart is called.
  EXPECT_TRUE(widget->IsRunning());
  animation->Restart();
  // Without a start delay a restart goes straight to playing, with no frame needed in between.
  EXPECT_EQ(widget->GetPhase(), TBaseAnimationWidget::kPlaying);
  EXPECT_EQ(CurrentFrame(animation), 0);
}

TEST_F(AnimationWidgetTest, SheetFramesAreTakenRowByRow) {
  // Four columns of 100 x 20; each cell its own colour.
  SurfacePtr sheet = SolidPicture(400, 40, 0);
  // The colour's low byte is the frame number plus one, so a pixel tells which cell it came from
  // and frame 0 differs from empty black.
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col)
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x)
          sheet->SetPixel(col * 100 + x, row * 20 + y, 0xFF000000u | static_cast<std::uint32_t>(row * 4 + col + 1));
  AddTestPicture(*engine_, "sheet", sheet);
  const WidgetPtr animation = Load(Animation(R"(framescount="8" animationtime="800")"));
  Frame();
  animation->SetProperty("currenttime", Variant(490));
  // 490 ms alone would still be frame 4; the step of this frame carries the clock past 500 into
  // frame 5.
  Frame();
  ASSERT_EQ(CurrentFrame(animation), 5);
  EXPECT_EQ(Pixel(10, 10), 0xFF000006u) << "frame 5 is column 1 of row 1";
  ExpectFullRedrawEqual();
  const auto sequence = std::dynamic_pointer_cast<ISequenceAnimationWidget>(animation);
  // Frame 2 is column 2 of row 0, with low byte 3. Asking for its picture must not move the
  // animation.
  const SurfacePtr frame2 = sequence->GetFrameImage(2);
  ASSERT_TRUE(frame2);
  EXPECT_EQ(frame2->GetPixel(10, 10), 0xFF000003u) << "a picture of another frame";
  EXPECT_EQ(CurrentFrame(animation), 5) << "while the shown frame stays";
  animation->SetProperty("width", Variant(0));
  Frame();
  EXPECT_EQ(Pixel(10, 10), kScreenBackground) << "a width of 0 draws no frame";
}

// An entry owns the moment at which it ends: 100 still belongs to the first entry, 101 to the
// second. Reverse walks the same limits from entry 2 down to 0, and a time past the total gives
// -1. EntryAt returns the position in the list, not subimage_index, so forward starts with 0 and
// not 4.
TEST_F(AnimationWidgetTest, SequenceEntriesOwnTheirEndBoundaryBothWays) {
  const auto forward = std::dynamic_pointer_cast<TSequenceAnimationWidget>(CreateFromXml(
      R"(<widget type="sequence_animation_widget" default_duration="100">
           <frame subimage_index="4"/><frame subimage_index="5"/><frame subimage_index="6" duration="100"/>
         </widget>)"));
  const auto reverse = std::dynamic_pointer_cast<TSequenceAnimationWidget>(CreateFromXml(
      R"(<widget type="sequence_animation_widget" default_duration="100" reverse="yes">
           <frame/><frame/><frame/></widget>)"));
  ASSERT_TRUE(forward && reverse);
  EXPECT_EQ(forward->GetProperty("animationtime").TryInt(), 300);
  struct Case {
    int t;
    int forward;
    int reverse;
  };
  const Case cases[] = {{0, 0, 2}, {100, 0, 2}, {101, 1, 1}, {200, 1, 1}, {201, 2, 0}, {299, 2, 0}, {400, -1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(forward->EntryAt(c.t), c.forward) << "forward at " << c.t;
    EXPECT_EQ(reverse->EntryAt(c.t), c.reverse) << "reverse at " << c.t;
  }
}

TEST_F(AnimationWidgetTest, SequencePlaysItsSheetCellsAndRestsOnTheLast) {
  const WidgetPtr sequence = Load(R"(<widget type="sequence_animation_widget" name="s" visible="yes" width="10"
      height="10" resourcewidth="40" default_duration="100">
        <frame subimage_index="3"/><frame subimage_index="1" duration="200"/></widget>)");
  const auto widget = std::dynamic_pointer_cast<TSequenceAnimationWidget>(sequence);
  Frame(0);
  EXPECT_EQ(widget->GetSheetFrame(), 3);
  Frame(150);
  EXPECT_EQ(widget->GetSheetFrame(), 1);
  EXPECT_EQ(sequence->GetProperty("currentframe").TryInt(), 1);
  // Clock 350 is past the total of 100 + 200 ms; the widget finishes but keeps the cell of its
  // last entry.
  Frame(200);
  EXPECT_EQ(widget->GetPhase(), TBaseAnimationWidget::kFinished);
  EXPECT_EQ(widget->GetSheetFrame(), 1);
}

}  // namespace
}  // namespace qm::testing
