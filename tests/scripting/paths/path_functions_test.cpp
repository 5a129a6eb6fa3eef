/*
 * Checks the path functions through their parameter cells: a path takes its inputs from fixed
 * column and row addresses and, given a step, answers a point, besides its length and bounds.
 * MakePath lays out the cells, then binds and prepares; the small builders on top of it fill in
 * what one type needs. ExpectPoint sets a step and reads the point back. The expected values are
 * worked out by hand, including loops, zero lengths and steps past the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tests/scripting/function_test_support.h"
#include "widgets/path_function_interface.h"

namespace qm {
namespace {

using PathPtr = std::shared_ptr<IPathFunction>;

// A bound and prepared path of `type` with its point cells, its step cell (1, 0),
// "TotalTime" at (2, 4), the length at (2, 5) and static cells at the addresses of `cells`.
struct Cell {
  int col, row;
  float value;
};

PathPtr MakePath(const std::string& type, float total, std::vector<Cell> cells) {
  RegisterScriptingClasses();
  auto path = std::dynamic_pointer_cast<IPathFunction>(CreateRegisteredObject(type));
  EXPECT_TRUE(path) << type;
  const ParamSpacePtr space = path->GetParamSpace();
  space->AddParamDef("x", 0, 0, true, "", 0);
  space->AddParamDef("y", 0, 1, true, "", 0);
  space->AddParamDef("step", 1, 0, true, "", 0);
  space->AddParamDef("TotalTime", 2, 4, true, "", total);
  space->AddParamDef("length", 2, 5, true, "", 0);
  for (const Cell& cell : cells) {
    // The name is built from the address, as in "c2_0". The address is what counts: the looped
    // segment below calls the same kind of cell "x1" and is read alike.
    space->AddParamDef("c" + std::to_string(cell.col) + "_" + std::to_string(cell.row), cell.col,
                       cell.row, true, "", cell.value);
  }
  path->Bind(nullptr);
  path->Prepare();
  return path;
}

// The start goes to (2, 0) and (2, 1), the end to (2, 2) and (2, 3); `total` is the number of
// steps between them.
PathPtr Segment(float x0, float y0, float x1, float y1, float total) {
  return MakePath("path_segment", total, {{2, 0, x0}, {2, 1, y0}, {2, 2, x1}, {2, 3, y1}});
}

// SetStep must come first, as the getters answer for the step set last. The path stays at that
// step, so successive calls in a test form one walk.
void ExpectPoint(IPathFunction& path, int step, float x, float y) {
  path.SetStep(step);
  EXPECT_NEAR(path.GetX(), x, 1e-3) << "step " << step;
  EXPECT_NEAR(path.GetY(), y, 1e-3) << "step " << step;
}

TEST(SegmentPath, WithAndWithoutLoop) {
  // A 3-4-5 triangle: step 5 of 10 is half way, at (1.5, 2), and step 20 is twice the whole way.
  const PathPtr segment = Segment(0, 0, 3, 4, 10);
  EXPECT_EQ(segment->GetLength(), 5.0f);
  EXPECT_EQ(segment->GetTotalSteps(), 10);
  EXPECT_EQ(segment->GetBounds(), (TRect{0, 0, 3, 4}));
  ExpectPoint(*segment, 5, 1.5f, 2);
  ExpectPoint(*segment, 20, 6, 8);  // nothing clamps: the segment extrapolates

  // The start cells (2, 0) and (2, 1) are left out and count as 0. Step 12 wraps to 12 % 10 = 2,
  // two tenths of (3, 4).
  const PathPtr looped = test::LoadFunction<IPathFunction>(R"(
    <function type="path_segment" loop="yes"><paramspace><paramdefs>
      <paramdef name="x" col="0" row="0" static="yes"/><paramdef name="y" col="0" row="1" static="yes"/>
      <paramdef name="step" col="1" row="0" static="yes"/>
      <paramdef name="x1" col="2" row="2" static="yes" value="3"/>
      <paramdef name="y1" col="2" row="3" static="yes" value="4"/>
      <paramdef name="TotalTime" col="2" row="4" static="yes" value="10"/>
    </paramdefs></paramspace></function>)");
  looped->Bind(nullptr);
  ExpectPoint(*looped, 12, 0.6f, 0.8f);
  ExpectPoint(*looped, -3, -0.9f, -1.2f);  // the remainder keeps the step's sign

  // Changed after binding and used by the next step without binding again; with the old total,
  // step 7 would give (2.1, 2.8).
  looped->SetValueByName("TotalTime", 0);  // no modulus by zero; the path stays at its start
  ExpectPoint(*looped, 7, 0, 0);
}

TEST(SegmentPath, SquaredLengthIsRoundedFirst) {
  // 0.5 squared is 0.25, which rounds to 0, so the length is 0 although the ends differ.
  EXPECT_EQ(Segment(0, 0, 0.5f, 0, 10)->GetLength(), 0.0f);
  EXPECT_NEAR(Segment(0, 0, 1, 1.2f, 10)->GetLength(), std::sqrt(2.0f), 1e-6);  // 2.44 -> 2
}

TEST(SegmentPath, AcceleratedTravelsTheDistanceOfItsMotion) {
  // u = 0, a = 2 on a segment of length 100: step 5 has travelled 25.
  const PathPtr path = MakePath("path_segment_accelerate", 10,
                                {{2, 2, 100}, {2, 6, 0}, {2, 7, 2}});
  ExpectPoint(*path, 5, 25, 0);
  // With u = 1 the motion has travelled 5 by step 5, but equal ends give no direction and no
  // length to divide by.
  const PathPtr still = MakePath("path_segment_accelerate", 10, {{2, 0, 3}, {2, 2, 3}, {2, 6, 1}});
  ExpectPoint(*still, 5, 3, 0);  // length 0 stays at the start
}

// A quarter circle of radius 10 from (10, 0) to (0, 10). Cells (3, 2) and (3, 3) go in as 0 and
// hold the start and end angles once MakePath returns.
PathPtr Arc(float direction) {
  return MakePath("path_arc", 10,
                  {{2, 0, 10}, {2, 1, 0}, {2, 2, 0}, {2, 3, 10}, {2, 6, 0}, {2, 7, 0},
                   {3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {3, 3, 0}, {4, 0, direction}});
}

TEST(ArcPath, RunsEitherWayRoundTheCentre) {
  constexpr double pi = std::numbers::pi;
  const PathPtr up = Arc(1);
  EXPECT_NEAR(up->GetParamSpace()->GetValue(3, 2), 0, 1e-6);
  EXPECT_NEAR(up->GetParamSpace()->GetValue(3, 3), pi / 2, 1e-6);
  EXPECT_NEAR(up->GetLength(), 5 * pi, 1e-4);
  ExpectPoint(*up, 5, 7.0711f, 7.0711f);
  EXPECT_EQ(up->GetBounds(), (TRect{0, 0, 10, 10}));

  const PathPtr down = Arc(0);  // the long way round through (-10, 0) and (0, -10)
  // Starting at 2 pi rather than 0 lets the angle fall to pi / 2: a sweep of 1.5 pi times radius
  // 10 is 15 pi, and step 5 lies at 1.25 pi.
  EXPECT_NEAR(down->GetParamSpace()->GetValue(3, 2), 2 * pi, 1e-6);
  EXPECT_NEAR(down->GetLength(), 15 * pi, 1e-3);
  ExpectPoint(*down, 5, -7.0711f, -7.0711f);
  EXPECT_EQ(down->GetBounds(), (TRect{-10, -10, 10, 10}));
}

TEST(BezierPath, LengthOfFlatAndDegenerateCurves) {
  // `p` lists the points in curve order, but the end point goes to rows 2 and 3, as in a segment,
  // and the control points to rows 6 to 9.
  const auto bezier = [](std::vector<float> p) {
    return MakePath("path_bezier", 10,
                    {{2, 0, p[0]}, {2, 1, p[1]}, {2, 6, p[2]}, {2, 7, p[3]},
                     {2, 8, p[4]}, {2, 9, p[5]}, {2, 2, p[6]}, {2, 3, p[7]}});
  };
  EXPECT_NEAR(bezier({0, 0, 10, 0, 20, 0, 30, 0})->GetLength(), 30, 1e-4);
  EXPECT_EQ(bezier({5, 5, 5, 5, 5, 5, 5, 5})->GetLength(), 0.0f);  // terminates

  // An arch, against a fine polyline of the same curve.
  const PathPtr arch = bezier({0, 0, 0, 100, 100, 100, 100, 0});
  double polyline = 0;
  for (int i = 0; i < 10000; ++i) {
    const auto point = [](double t) {
      const double u = 1 - t;
      return std::pair{300 * t * t * u + 100 * t * t * t, 300 * t * u * u + 300 * t * t * u};
    };
    const auto [xa, ya] = point(i / 10000.0);
    const auto [xb, yb] = point((i + 1) / 10000.0);
    polyline += std::hypot(xb - xa, yb - ya);
  }
  EXPECT_NEAR(arch->GetLength(), polyline, 0.005 * polyline);
  // Step 5 of 10 is t = 0.5: x = 37.5 + 12.5 and y = 37.5 + 37.5.
  ExpectPoint(*arch, 5, 50, 75);
  EXPECT_EQ(arch->GetBounds(), TRect{});

  // A closed loop: its chord is 0 but its halves' are not.
  EXPECT_GT(bezier({0, 0, 0, 100, 100, 100, 0, 0})->GetLength(), 100.0f);
}

class CompositePath : public ::testing::Test {
 protected:
  void SetUp() override {
    composite_ = MakePath("path_composite", 0, {{2, 2, -1}, {2, 3, -2}});
    // MakePath has already bound and prepared the composite without children, so it is unbound,
    // filled, then bound and prepared again before a test reads its totals.
    composite_->Unbind();
    composite_->GetChildren()->Add(Segment(0, 0, 10, 0, 10));
    composite_->GetChildren()->Add(Segment(10, 0, 10, 20, 10));
    composite_->Bind(nullptr);
    composite_->Prepare();
  }
  PathPtr composite_;
};

// Steps 0 to 9 belong to the first segment and 10 to 19 to the second. The calls share one path,
// so step 3 after step 15 shows that it can return to an earlier child.
TEST_F(CompositePath, WalksForwardsBackwardsAndPastTheEnd) {
  EXPECT_EQ(composite_->GetTotalSteps(), 20);
  EXPECT_EQ(composite_->GetLength(), 30.0f);
  EXPECT_EQ(composite_->GetBounds(), (TRect{0, 0, 10, 20}));
  ExpectPoint(*composite_, 4, 4, 0);
  ExpectPoint(*composite_, 10, 10, 0);   // the second child's step 0
  ExpectPoint(*composite_, 15, 10, 10);  // the second child's step 5
  ExpectPoint(*composite_, 3, 3, 0);     // back to the first child
  ExpectPoint(*composite_, 20, -1, -2);  // past the last child: (2, 2), (2, 3)
  ExpectPoint(*composite_, 25, -1, -2);
}

}  // namespace
}  // namespace qm
