// Twips and pixels, geometry in twips, and the wait that keeps the windows alive.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include "platform/twips.h"
#include "platform/wait.h"
#include "support/ui_fixture.h"

namespace {

// An inch is 1440 twips, so at 96 dpi a pixel is 1440 / 96 = 15 twips. Half a pixel decides the
// rounding: 7 / 15 = 0.47 gives 0 and 8 / 15 = 0.53 gives 1.
TEST(Twips, FifteenTwipsToThePixelAt96Dpi) {
  EXPECT_EQ(plat::TwipsToPixels(1500, 96), 100);
  EXPECT_EQ(plat::TwipsToPixels(7500, 96), 500);
  EXPECT_EQ(plat::TwipsToPixels(1000, 96), 67);  // 66.67, to the nearest pixel
  EXPECT_EQ(plat::TwipsToPixels(7, 96), 0);
  EXPECT_EQ(plat::TwipsToPixels(8, 96), 1);
  EXPECT_EQ(plat::TwipsToPixels(-1500, 96), -100);
  EXPECT_EQ(plat::PixelsToTwips(100, 96), 1500);
  // 1000 twips became 67 pixels above, and 67 pixels give 1005 back: going from twips to pixels
  // and back can change the value.
  EXPECT_EQ(plat::PixelsToTwips(67, 96), 1005);
}

TEST(Twips, OtherDpiKeepInchesTheSame) {
  EXPECT_EQ(plat::TwipsToPixels(1440, 144), 144);
  EXPECT_EQ(plat::TwipsToPixels(1500, 120), 125);
  EXPECT_EQ(plat::PixelsToTwips(125, 120), 1500);
  // This direction loses nothing: at 120 dpi a pixel is exactly 12 twips, so each pixel count
  // becomes a whole number of twips.
  for (int px : {0, 1, 37, 500, 1919}) EXPECT_EQ(plat::TwipsToPixels(plat::PixelsToTwips(px, 120), 120), px) << px;
}

// The expected pixels in these tests hold only at 15 twips to the pixel, so on other screens the
// tests are skipped, not failed.
class ScreenTwips : public ::testing::Test {
 protected:
  void SetUp() override {
    if (plat::LogicalDpiX() != 96 || plat::LogicalDpiY() != 96) GTEST_SKIP() << "needs a 96 dpi screen";
  }
};

TEST_F(ScreenTwips, GeometryRoundTripsInTwips) {
  QDialog w;
  // All four numbers are multiples of 15 (5010 / 15 = 334), so they can be compared exactly after
  // the round trip.
  plat::SetGeometryTwips(&w, 1500, 750, 7500, 5010);
  EXPECT_EQ(w.pos(), QPoint(100, 50));
  EXPECT_EQ(w.size(), QSize(500, 334));
  plat::TwipsRect r = plat::GeometryTwips(&w);
  EXPECT_EQ(r.Left, 1500);
  EXPECT_EQ(r.Top, 750);
  EXPECT_EQ(r.Width, 7500);
  EXPECT_EQ(r.Height, 5010);
}

TEST_F(ScreenTwips, PlaceTwipsPutsAControlInItsParent) {
  QDialog w;
  auto* ok = new QPushButton("OK", &w);
  plat::PlaceTwips(ok, 120, 3600, 1215, 375);
  // 120 / 15 = 8, 3600 / 15 = 240, 1215 / 15 = 81 and 375 / 15 = 25, counted from the parent's
  // corner.
  EXPECT_EQ(ok->geometry(), QRect(8, 240, 81, 25));
}

using PauseTest = qtest::UiTest;

TEST_F(PauseTest, WaitsForTheClockWhileEventsRun) {
  clock.SetAutoAdvance(0.25);
  bool ran = false;
  // A zero timer fires only when events are processed, and nothing but the pause does that here,
  // so ran proves that the wait lets events through.
  QTimer::singleShot(0, [&] { ran = true; });
  double start = q::Timer();
  plat::PauseSeconds(2);
  EXPECT_TRUE(ran);
  EXPECT_GE(q::Timer() - start, 2.0);
}

TEST_F(PauseTest, AWaitAcrossMidnightStillEnds) {
  // Two seconds from 23:59:59 end on the next day. A time counted in seconds since midnight falls
  // from 86399 to 0 on the way, so a plain comparison with a later end would not be met.
  clock.Set(q::DateTime::FromParts(2026, 6, 1, 23, 59, 59));
  clock.SetAutoAdvance(0.5);
  plat::PauseSeconds(2);
  q::DateParts now = q::Now().Parts();
  // two seconds or so after it began, not a day later
  EXPECT_EQ(now.Day, 2);
  EXPECT_EQ(now.Hour, 0);
  EXPECT_EQ(now.Minute, 0);
  EXPECT_LE(now.Second, 3);
}

}  // namespace
