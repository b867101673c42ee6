// The tab control: Click reports the tab that was current before, for the operator's changes and
// for changes from code alike, also when a handler brings another tab forward.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <vector>

#include "core/errors.h"
#include "platform/sstab.h"

namespace {

using plat::SSTab;

// The fixture adds five pages, numbered 0 to 4, before it connects the recorder, so clicks holds
// only what happens once the test body runs.
class SSTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* caption : {"General Setup", "Race Defaults", "Race Setup", "Racer Setup", "Backup/Recov"})
      tabs.addTab(new QLabel(caption), caption);
    // The current tab is read inside the handler, so each entry shows the state at the moment of
    // the Click. The entry is stored before onClick runs: a handler that changes the tab again
    // adds its own entry after this one, not before it.
    QObject::connect(&tabs, &SSTab::Click, [this](int previous) {
      clicks.push_back({previous, tabs.Tab()});
      if (onClick) onClick(previous);
    });
  }
  struct Seen {
    int previous, now;
    bool operator==(const Seen& o) const { return previous == o.previous && now == o.now; }
  };
  void Show() {
    tabs.resize(500, 300);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
  }
  SSTab tabs;
  std::vector<Seen> clicks;
  // Empty unless a test sets it, and the recorder tests for that before it calls.
  std::function<void(int)> onClick;
};

TEST_F(SSTabTest, ChangesFromCodeReportThePreviousTab) {
  EXPECT_EQ(tabs.Tab(), 0);
  EXPECT_EQ(tabs.Tabs(), 5);
  EXPECT_TRUE(clicks.empty()) << "adding the pages is no change of tab";
  tabs.setTab(2);
  tabs.setTab(4);
  tabs.setTab(4);  // no change, no Click
  tabs.setTab(0);
  EXPECT_EQ(clicks, (std::vector<Seen>{{0, 2}, {2, 4}, {4, 0}}));
}

TEST_F(SSTabTest, ClickingATabReportsThePreviousTab) {
  Show();
  tabs.setTab(1);
  // Going to tab 1 from code has already recorded {0, 1}; it is dropped so that only the mouse
  // click is compared.
  clicks.clear();
  QTabBar* bar = tabs.findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
  EXPECT_EQ(tabs.Tab(), 3);
  EXPECT_EQ(clicks, (std::vector<Seen>{{1, 3}}));
}

TEST_F(SSTabTest, AHandlerThatBringsAnotherTabForwardGetsItsOwnClick) {
  // A failing check on leaving a tab brings its own tab back.
  Show();
  // Lets the handler step in once. Without it, going back to tab 0 would raise a Click with
  // previous 2, the handler would go to 2 again, and the two would call each other without end.
  bool refused = false;
  onClick = [&](int previous) {
    if (!refused) {
      refused = true;
      tabs.setTab(previous);
    }
  };
  QTabBar* bar = tabs.findChild<QTabBar*>();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  EXPECT_EQ(tabs.Tab(), 0);
  // The mouse goes from 0 to 2, then the handler's setTab(0) goes from 2 to 0 while the first
  // Click is still being handled.
  EXPECT_EQ(clicks, (std::vector<Seen>{{0, 2}, {2, 0}}));
  EXPECT_EQ(tabs.currentWidget(), tabs.widget(0));
}

TEST_F(SSTabTest, DoubleClickOnTheStrip) {
  Show();
  int doubles = 0;
  QObject::connect(&tabs, &SSTab::DblClick, [&] { ++doubles; });
  QTabBar* bar = tabs.findChild<QTabBar*>();
  const QPoint p = bar->tabRect(1).center();
  QTest::mouseClick(bar, Qt::LeftButton, {}, p);
  QTest::mouseDClick(bar, Qt::LeftButton, {}, p);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, p);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(tabs.Tab(), 1);
  // The first press changes the tab; the double click lands on the tab that is already current and
  // adds no Click.
  EXPECT_EQ(clicks, (std::vector<Seen>{{0, 1}}));

  // Beside the tabs, on the strip itself.
  tabs.resize(1200, 300);
  QCoreApplication::processEvents();
  // A point 40 pixels to the right of the last tab, in the coordinates of the whole control,
  // because the event below goes to the control and not to the bar. The control was widened first
  // so that this point still lies inside it.
  const QPoint strip = bar->mapTo(&tabs, bar->rect().topRight()) + QPoint(40, bar->height() / 2);
  ASSERT_LT(strip.x(), tabs.width());
  QTest::mouseDClick(&tabs, Qt::LeftButton, {}, strip);
  EXPECT_EQ(doubles, 2);
}

TEST_F(SSTabTest, CaptionsAndTabsOutOfRange) {
  EXPECT_EQ(tabs.TabCaption(4), "Backup/Recov");
  tabs.setTabCaption(4, "Backup");
  EXPECT_EQ(tabs.TabCaption(4), "Backup");
  // The nearest numbers outside 0 to 4 on either side. Both must raise the error and leave the tab
  // and the click list as they were.
  for (int bad : {-1, 5}) {
    try {
      tabs.setTab(bad);
      ADD_FAILURE() << "tab " << bad << " was taken";
    } catch (const q::RuntimeError& e) {
      EXPECT_EQ(e.Number, SSTab::ErrInvalidValue);
    }
  }
  EXPECT_EQ(tabs.Tab(), 0);
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
