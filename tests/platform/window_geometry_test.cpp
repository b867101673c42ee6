// The remembered window place: read with the window's defaults and minimums, written back only
// while the window is neither minimised nor maximised, and written back exactly as read while
// the window was neither moved nor resized.
#include <gtest/gtest.h>

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "platform/twips.h"
#include "platform/window_geometry.h"
#include "support/ui_fixture.h"

namespace {

// The default size of 4000 by 4000 lies below the minimum of 7500 by 5000 on purpose: with nothing
// stored, the window must come out at the minimum. ResetBelow = 1 sends a position below 1 back to
// the default place.
constexpr plat::GeometrySettings kSized = {.Left = "MainLeft", .Top = "MainTop", .Width = "MainWidth",
                                           .Height = "MainHeight", .DefaultLeft = 1000, .DefaultTop = 1000,
                                           .DefaultWidth = 4000, .DefaultHeight = 4000, .MinWidth = 7500,
                                           .MinHeight = 5000, .ResetBelow = 1};
// A window that keeps only its position.
constexpr plat::GeometrySettings kPlaced = {.Left = "TranLeft", .Top = "TranTop"};

using Values = std::array<const char*, 4>;

class GeometryHelperTest : public qtest::UiTest {
 protected:
  void SetUp() override {
    if (plat::LogicalDpiX() != 96 || plat::LogicalDpiY() != 96) GTEST_SKIP() << "needs a 96 dpi screen";
  }
  // A null value leaves its key unwritten, which is how a case asks for a missing setting. Only
  // the first count entries are read, so keys may be shorter than the four values.
  static void Store(const char* const* keys, const Values& values, int count) {
    for (int i = 0; i < count; ++i) {
      if (values[i]) plat::SaveSetting("Quendle", "Settings", keys[i], values[i]);
    }
  }
  // The default is a text that no test stores, so a key that was never written can be told from
  // one that holds a value.
  static std::string Stored(const char* key) { return plat::GetSetting("Quendle", "Settings", key, "(none)"); }
  static std::vector<std::string> StoredMain() {
    std::vector<std::string> stored;
    for (const char* key : kMainKeys) stored.push_back(Stored(key));
    return stored;
  }
  // In the order of Values: left, top, width, height. Store and StoredMain both go by position, so
  // the two must stay in step.
  static constexpr const char* kMainKeys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
};

// Takes only values without nulls, since each one becomes a std::string; Shown is the one that
// accepts them.
std::vector<std::string> Text(const Values& v) { return {v.begin(), v.end()}; }

std::string Shown(const Values& v) {
  std::string s;
  for (const char* x : v) s += std::string(x ? x : "(none)") + " ";
  return s;
}

TEST_F(GeometryHelperTest, AnUnmovedWindowWritesBackWhatItRead) {
  struct Case {
    Values Stored, Written;
  };
  // In the last two rows, a left of 0 is below the reset limit and takes the top of 2000 with it,
  // so both become 1000, while 6000 and 4995 are raised to the minimums. Blanks around 3000 are
  // dropped, "abc" gives the default 1000, and "9e99" ends as the smallest width, 7500.
  const Case cases[] = {
      // Each of these lands between whole pixels: the window's own geometry would write them
      // back as 1005, 1005, 7500, 4995, below the smallest height.
      {{"1000", "1000", "7500", "5000"}, {"1000", "1000", "7500", "5000"}},
      {{"1005", "1005", "7500", "5000"}, {"1005", "1005", "7500", "5000"}},
      {{"3001", "1999", "9001", "6007"}, {"3001", "1999", "9001", "6007"}},
      {{"1500.4", "2000", "8000.5", "6000"}, {"1500.4", "2000", "8000.5", "6000"}},
      // What the window was placed by: missing values as the defaults, the minimums, the reset.
      {{nullptr, nullptr, nullptr, nullptr}, {"1000", "1000", "7500", "5000"}},
      {{"0", "2000", "6000", "4995"}, {"1000", "1000", "7500", "5000"}},
      {{" 3000 ", "abc", "9e99", "6000"}, {"3000", "1000", "7500", "6000"}},
  };
  for (const Case& c : cases) {
    // Clears the whole section, or a null in this case would find the value left by the case
    // before.
    plat::DeleteSetting("Quendle", "Settings");
    Store(kMainKeys, c.Stored, 4);
    QWidget window;
    plat::RememberedGeometry place(kSized);
    place.Restore(&window);
    // Saved with no move in between, so the result must be the text that was read or the value
    // used in its place, not pixels turned back into twips.
    place.Save(&window);
    EXPECT_EQ(StoredMain(), Text(c.Written)) << Shown(c.Stored);
  }
}

TEST_F(GeometryHelperTest, RestorePlacesTheWindowByTheValuesRead) {
  Store(kMainKeys, {"3000", "1500", "6000", "6000"}, 4);
  QWidget window;
  plat::RememberedGeometry place(kSized);
  plat::StoredPlace read = place.Restore(&window);
  EXPECT_EQ(read.Left, 3000);
  EXPECT_EQ(read.Width, 7500);  // raised to the minimum
  // 3000 / 15 = 200 and 1500 / 15 = 100 for the corner, 7500 / 15 = 500 and 6000 / 15 = 400 for
  // the size.
  EXPECT_EQ(QRect(window.pos(), window.size()), QRect(200, 100, 500, 400));
}

TEST_F(GeometryHelperTest, AMovedOrResizedWindowWritesItsNewPlace) {
  Store(kMainKeys, {"1000", "1000", "7500", "5000"}, 4);
  QWidget window;
  plat::RememberedGeometry place(kSized);
  place.Restore(&window);
  // One pixel to the right is enough for all four values to be taken from the window. 1000 twips
  // had become 67 pixels, so left is 68 * 15 = 1020 and top 67 * 15 = 1005; the height of 333
  // pixels gives 4995, although neither top nor height was changed.
  window.move(window.x() + 1, window.y());
  place.Save(&window);
  EXPECT_EQ(StoredMain(), Text({"1020", "1005", "7500", "4995"}));
  plat::SetGeometryTwips(&window, 2010, 1500, 9000, 6000);
  place.Save(&window);
  EXPECT_EQ(StoredMain(), Text({"2010", "1500", "9000", "6000"}));
  // Back where it was put: the values read again.
  plat::SetGeometryTwips(&window, 1000, 1000, 7500, 5000);
  // The window is on the same pixels as after Restore, so the values first read come back, 1000
  // and not 1005. The comparison is with the restored place, not with the last one saved.
  place.Save(&window);
  EXPECT_EQ(StoredMain(), Text({"1000", "1000", "7500", "5000"}));
}

TEST_F(GeometryHelperTest, AWindowThatCouldNotTakeItsPlaceWritesWhereItIs) {
  Store(kMainKeys, {"1000", "1000", "7500", "5000"}, 4);
  QWidget window;
  // Larger than the 500 by 333 pixels that the settings ask for, so the window ends at 600 by 400
  // and Save must write 9000 by 6000. The position goes the same way, as 1005.
  window.setMinimumSize(600, 400);
  plat::RememberedGeometry place(kSized);
  place.Restore(&window);
  place.Save(&window);
  EXPECT_EQ(StoredMain(), Text({"1005", "1005", "9000", "6000"}));
}

TEST_F(GeometryHelperTest, NothingIsWrittenWhileMinimisedOrMaximised) {
  for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen}) {
    Store(kMainKeys, {"1000", "1000", "7500", "5000"}, 4);
    QWidget window;
    plat::RememberedGeometry place(kSized);
    place.Restore(&window);
    // Moves the window away from its restored place first; otherwise the stored values would stay
    // the same whether Save wrote or not.
    plat::SetGeometryTwips(&window, 4500, 3000, 12000, 9000);
    window.setWindowState(state);
    place.Save(&window);
    EXPECT_EQ(StoredMain(), Text({"1000", "1000", "7500", "5000"})) << state;
  }
}

TEST_F(GeometryHelperTest, AWindowThatKeepsOnlyItsPositionReadsAndWritesOnlyThat) {
  const char* keys[] = {"TranLeft", "TranTop"};
  // Only two keys are given, so the two nulls merely fill up the array.
  Store(keys, {"2001", "-30", nullptr, nullptr}, 2);
  QWidget window;
  window.resize(321, 123);
  plat::RememberedGeometry place(kPlaced);
  place.Restore(&window);
  EXPECT_EQ(window.size(), QSize(321, 123));
  // 2001 / 15 = 133.4 gives 133, and -30 / 15 = -2. kPlaced sets no ResetBelow, so a negative top
  // is kept.
  EXPECT_EQ(window.pos(), QPoint(133, -2));  // no reset unless the window asks for one
  place.Save(&window);
  // The text that was read, not 133 * 15 = 1995.
  EXPECT_EQ(Stored("TranLeft"), "2001");
  EXPECT_EQ(Stored("TranTop"), "-30");
  window.resize(400, 200);  // its size is not its place
  place.Save(&window);
  EXPECT_EQ(Stored("TranLeft"), "2001");
  // A real move: 10 * 15 = 150 and 20 * 15 = 300 replace the stored texts.
  window.move(10, 20);
  place.Save(&window);
  EXPECT_EQ(Stored("TranLeft"), "150");
  EXPECT_EQ(Stored("TranTop"), "300");
  EXPECT_EQ(Stored("TranWidth"), "(none)");
}

}  // namespace
