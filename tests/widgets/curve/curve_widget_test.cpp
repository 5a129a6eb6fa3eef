/*
 * Draws a curve widget along a straight test path and checks what it leaves on its canvas and on
 * the screen. The path is a function object loaded from the widget's XML: setting a step
 * recalculates the point, which is then read back through GetX and GetY. Because the line is 100
 * pixels long in most tests, points, pixels and percent of the drawing time can be compared
 * directly. The path class has to be registered, and the brush picture added, before a curve is
 * loaded.
 */
#include "widgets/curve/curve_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/abstract_object.h"
#include "engine/objects/persist_object.h"
#include "engine/objects/storage_values.h"
#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"
#include "widgets/path_function_interface.h"

namespace qm::testing {
namespace {

// "test_line_path": the straight line from ("x0", "y0") to ("x1", "y1"); step i of
// "TotalTime" steps is the point i / TotalTime of the way.
class TTestLinePath : public TPersistObject, public virtual IPathFunction {
 public:
  void Bind(IFunctionOwner*) override {}
  void Unbind() override {}
  void Prepare() override {}
  ParamSpacePtr GetParamSpace() const override { return nullptr; }
  int GetInputCount() const override { return 0; }
  int GetOutputCount() const override { return 0; }
  void SetInput(int, float) override {}
  void SetOutput(int, float) override {}
  float GetOutput(int) const override { return 0; }
  // "TotalTime" is the one name this path knows, and it is not read from storage. Until someone
  // sets it the total is 0, GetTotalSteps gives 0 and Calculate stays at the start point.
  float GetValueByName(std::string_view name) const override { return name == "TotalTime" ? total_ : 0; }
  void SetValueByName(std::string_view name, float value) override {
    if (name == "TotalTime") total_ = value;
  }
  const std::string& GetCellName(int, int) const override { return none_; }
  const std::string& GetCellLinkName(int, int) const override { return none_; }
  void Calculate() override {
    // The check keeps a total of 0 from dividing. With a total of 100, step 50 gives 0.5, which on
    // the line from 0 to 100 is x = 50. Steps past the total are not clamped and would run beyond
    // the end.
    const float f = total_ > 0 ? static_cast<float>(step_) / total_ : 0;
    x_ = x0_ + (x1_ - x0_) * f;
    y_ = y0_ + (y1_ - y0_) * f;
  }
  FunctionCollectionPtr GetChildren() const override { return nullptr; }
  int GetTotalSteps() const override { return static_cast<int>(total_); }
  float GetLength() const override { return std::hypot(x1_ - x0_, y1_ - y0_); }
  // Taking the minimum and maximum keeps the corners in order for a line that runs left or up.
  TRect GetBounds() const override {
    return {static_cast<int>(std::lround(std::min(x0_, x1_))), static_cast<int>(std::lround(std::min(y0_, y1_))),
            static_cast<int>(std::lround(std::max(x0_, x1_))), static_cast<int>(std::lround(std::max(y0_, y1_)))};
  }
  float GetX() const override { return x_; }
  float GetY() const override { return y_; }
  void SetStep(int step) override {
    step_ = step;
    Calculate();
  }

 protected:
  void LoadData(const HierStoragePtr& storage) override {
    TPersistObject::LoadData(storage);
    x0_ = static_cast<float>(ReadStorageFloat(storage, "x0", 0));
    y0_ = static_cast<float>(ReadStorageFloat(storage, "y0", 0));
    x1_ = static_cast<float>(ReadStorageFloat(storage, "x1", 0));
    y1_ = static_cast<float>(ReadStorageFloat(storage, "y1", 0));
  }

 private:
  float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  float total_ = 0;
  int step_ = 0;
  float x_ = 0, y_ = 0;
  std::string none_;
};

class CurveWidgetTest : public WidgetScreenTest {
 protected:
  static void SetUpTestSuite() {
    // The flag outlives the suite, so repeating the tests in one process does not register the
    // class twice.
    static bool registered = false;
    if (!registered) RegisterObjectClass<TTestLinePath>("test_line_path");
    registered = true;
  }
  void SetUp() override {
    WidgetScreenTest::SetUp();
    // The brush in LoadCurve refers to this opaque white pixel by the name "dot". At 1 by 1, each
    // stamp covers a single canvas pixel, which lets Stamped count points.
    AddTestPicture(*engine_, "dot", SolidPicture(1, 1, 0xFFFFFFFF));
  }
  std::shared_ptr<TCurveWidget> LoadCurve(const std::string& attributes, const std::string& path) {
    return std::dynamic_pointer_cast<TCurveWidget>(Load(
        R"(<widget type="curve_widget" name="c" visible="yes" )" + attributes + R"(><widgets>
             <widget type="image_widget" name="brush" width="1" height="1" resourcename="dot"/></widgets>
           <function type="test_line_path" )" + path + "/></widget>"));
  }
  // Canvas pixels that some stamp reached.
  static int Stamped(TCurveWidget& curve) {
    const SurfacePtr& canvas = curve.GetCanvas();
    // A curve that has no canvas yet counts as zero stamps. Otherwise a pixel counts when its
    // alpha, the top byte, is not 0, so stamps that fall on the same pixel count once.
    if (!canvas) return 0;
    int count = 0;
    for (int y = 0; y < canvas->GetHeight(); ++y)
      for (int x = 0; x < canvas->GetWidth(); ++x) count += (canvas->GetPixel(x, y) >> 24) != 0;
    return count;
  }
};

constexpr char kLine100[] = R"(x0="0" y0="10" x1="100" y1="10")";

TEST_F(CurveWidgetTest, StampsEveryShiftAlongThePathAndOneMore) {
  SetScreenSize(128, 32);
  const auto curve = LoadCurve(R"(smooth="no")", kLine100);
  ASSERT_TRUE(curve);
  Frame();
  EXPECT_EQ(curve->GetPointsDrawn(), 100);
  EXPECT_EQ(Stamped(*curve), 101) << "points 0 to 100";
  // The line spans 0 to 100 at y = 10 and grows by 2 on each side: 8 to 12 in height, 102 at the
  // right, and -2 at the left, which is cut to 0.
  EXPECT_EQ(curve->GetBoundsRect(), (TRect{0, 8, 102, 12})) << "grown by the brush and cut at the screen's left";
  EXPECT_EQ(Pixel(50, 10), OverBackground(0xFFFFFFFF));
  ExpectFullRedrawEqual();
}

TEST_F(CurveWidgetTest, SteppingGrowsOverTheDrawTimeThenReportsTheEnd) {
  SetScreenSize(128, 32);
  const auto curve = LoadCurve(R"(smooth="no" stepping="yes" drawtime="1000")", kLine100);
  // 50 frames of 10 ms are 500 of the 1000 ms, so half of the 100 points are due. The starting
  // point adds one more stamp, hence 51.
  Frames(50, 10);
  EXPECT_EQ(curve->GetPointsDrawn(), 50);
  EXPECT_EQ(Stamped(*curve), 51);
  EXPECT_EQ(curve->GetProperty("state").TryInt(), 0);
  Frames(50, 10);
  EXPECT_EQ(Stamped(*curve), 101);
  // The end is looked for one frame after the whole line is on the canvas.
  Frame(10);
  EXPECT_EQ(curve->GetProperty("state").TryInt(), 1);
  ExpectFullRedrawEqual();
}

TEST_F(CurveWidgetTest, BackwardsStartsWholeAndShrinks) {
  SetScreenSize(128, 32);
  const auto curve = LoadCurve(R"(smooth="no" stepping="yes" drawtime="1000")", kLine100);
  // The direction is set before the first frame, and that frame passes no time, so the whole line
  // can be seen before any of it is taken away.
  curve->SetProperty("stepping_direction", Variant(-1));
  Frame(0);
  EXPECT_EQ(Stamped(*curve), 101);
  Frames(50, 10);
  EXPECT_EQ(Stamped(*curve), 51);
  ExpectFullRedrawEqual();
}

TEST_F(CurveWidgetTest, DrawingOutlivesTheCurveTime) {
  SetScreenSize(128, 32);
  const auto curve = LoadCurve(R"(smooth="no" stepping="yes" drawtime="1000" curve_time="300")", kLine100);
  Frames(50, 10);
  EXPECT_FALSE(curve->IsDead()) << "still drawing at 500 ms";
  // 102 frames make 1020 ms, just past the drawing time of 1000. The curve time of 300 ms ran out
  // long before, but it may not end the widget while points are still due.
  Frames(52, 10);
  EXPECT_TRUE(curve->IsDead()) << "finished and past its time";
}

TEST_F(CurveWidgetTest, CurvesReachTheWholeScreen) {
  SetScreenSize(1024, 768);
  const auto curve = LoadCurve(R"(smooth="no")", R"(x0="900" y0="700" x1="1000" y1="700")");
  Frame();
  EXPECT_EQ(Pixel(950, 700), OverBackground(0xFFFFFFFF));
  // The line's right end at 1000 plus the growth of 2.
  EXPECT_EQ(curve->GetBoundsRect().Right, 1002);
}

TEST_F(CurveWidgetTest, SmoothLineAtAShiftOfTwo) {
  // No "smooth" attribute is given, so the curve's default applies, unlike in the tests above that
  // switch it off to count exact pixels.
  LoadCurve(R"(draw_shift="2" fillcolor="$FFFFD040")", R"(x0="4" y0="6" x1="58" y1="40")");
  Frame();
  ExpectPicture("curve/smooth_shift_2");
  ExpectFullRedrawEqual();
}

}  // namespace
}  // namespace qm::testing
