#include "platform/picture_fit.h"

#include <gtest/gtest.h>

namespace qm::platform {
namespace {

TEST(PictureFit, ScalesAsLargeAsFitsAndCentresWithBars) {
  struct Case {
    int sw, sh, tw, th;
    TRect expected;
  };
  const Case cases[] = {
      {800, 600, 1920, 1080, {240, 0, 1680, 1080}},  // bars left and right
      {1067, 600, 1920, 1080, {0, 0, 1920, 1079}},   // a little wider: one row short
      {640, 480, 1280, 1024, {0, 32, 1280, 992}},    // bars top and bottom
      {640, 480, 640, 480, {0, 0, 640, 480}},
      {0, 480, 640, 480, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitInside(c.sw, c.sh, c.tw, c.th), c.expected) << c.sw << "x" << c.sh;
}

TEST(PictureFit, PointsMapIntoThePictureAndBackToTheSamePixel) {
  const TRect fitted = FitInside(800, 600, 1920, 1080);
  EXPECT_EQ(TargetToPicture({240, 0}, fitted, 800, 600), (TPoint{0, 0}));
  EXPECT_EQ(TargetToPicture({1679, 1079}, fitted, 800, 600), (TPoint{799, 599}));
  EXPECT_EQ(TargetToPicture({960, 540}, fitted, 800, 600), (TPoint{400, 300}));
  // Points on the bars are held at the picture's edge.
  EXPECT_EQ(TargetToPicture({10, 540}, fitted, 800, 600), (TPoint{0, 300}));
  EXPECT_EQ(TargetToPicture({1900, 540}, fitted, 800, 600), (TPoint{799, 300}));
  for (int x = 0; x < 800; x += 7) {
    const TPoint there = PictureToTarget({x, x % 600}, fitted, 800, 600);
    EXPECT_EQ(TargetToPicture(there, fitted, 800, 600), (TPoint{x, x % 600}));
  }
}

}  // namespace
}  // namespace qm::platform
