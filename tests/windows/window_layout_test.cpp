// The windows as they are built: every control's name, place and size, each window's client
// size and the order in which Tab walks the controls. The tables below are what the windows had
// when they still placed their controls by hand; the windows built from control tables must
// read back the same.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "core/store.h"
#include "platform/twips.h"
#include "support/ui_fixture.h"
#include "support/ui_tab_order.h"
#include "tools/window_catalogue.h"

namespace {

// How a control's width comes about: as designed; widened to its text, keeping its left edge or
// its right edge; or widened to hold its children with a margin to spare.
enum class Width { Designed, FitsText, FitsTextLeftward, HoldsChildren };

struct Placed {
  const char* Name;
  int Left, Top, Width, Height;  // twips, as designed
  ::Width Rule = Width::Designed;
  int Margin = 0;  // for HoldsChildren
};

struct WindowLayout {
  const char* Name;
  int Width, Height;  // client area, twips
  ::Width Rule;
  int Margin;
  std::vector<Placed> Controls;
  std::vector<const char*> TabOrder;
};

const std::vector<WindowLayout>& Layouts() {
  static const std::vector<WindowLayout> layouts = {
      {"frmSplash", 6600, 3600, Width::Designed, 0,
       {{"fraMain", 0, 0, 6600, 3600},
        {"imgLogo", 360, 480, 2400, 2400},
        {"lblProductName", 3000, 480, 3360, 780},
        {"lblTagLine", 3000, 1320, 3360, 330},
        {"lblVersion", 3000, 1740, 3360, 300},
        {"lblCompany", 3000, 2400, 3360, 300},
        {"lblStarting", 3000, 2760, 3360, 300}},
       {}},
      {"frmLogo", 6600, 3120, Width::Designed, 0,
       {{"picLogo", 240, 240, 1620, 1620},
        {"lblCompany", 60, 1940, 1980, 300},
        {"cmdRaceCard", 2160, 240, 2040, 540, Width::FitsText},
        {"cmdEditBettors", 2160, 900, 2040, 540, Width::FitsText},
        {"cmdBettingWindow", 2160, 1560, 2040, 540, Width::FitsText},
        {"cmdListBets", 2160, 2220, 2040, 540, Width::FitsText},
        {"cmdDisplayOdds", 4380, 240, 2040, 540, Width::FitsText},
        {"cmdEnterResults", 4380, 900, 2040, 540, Width::FitsText},
        {"cmdDisplayPayouts", 4380, 1560, 2040, 540, Width::FitsText}},
       {"cmdRaceCard", "cmdEditBettors", "cmdBettingWindow", "cmdListBets", "cmdDisplayOdds", "cmdEnterResults",
        "cmdDisplayPayouts"}},
      {"frmInitialOpen", 5400, 3180, Width::Designed, 0,
       {{"lblPrompt", 120, 120, 5160, 285},
        {"lstFiles", 120, 450, 5160, 2010},
        {"cmdOpen", 960, 2640, 1215, 375},
        {"cmdCancel", 2280, 2640, 1215, 375},
        {"cmdHelp", 3600, 2640, 1215, 375}},
       {"lstFiles", "cmdOpen", "cmdCancel", "cmdHelp"}},
      {"frmAbout", 6000, 3600, Width::Designed, 0,
       {{"picIcon", 240, 240, 1080, 1080},
        {"lblTitle", 1560, 200, 4200, 540},
        {"lblVersion", 1560, 780, 4200, 285},
        {"lblDescription", 1560, 1140, 4200, 1080},
        {"Line1", 240, 2340, 5520, 30},
        {"lblCompany", 240, 2580, 3000, 285},
        {"cmdOK", 4380, 2520, 1380, 375, Width::FitsTextLeftward},
        {"cmdSysInfo", 4380, 3000, 1380, 375, Width::FitsTextLeftward}},
       {"cmdOK", "cmdSysInfo"}},
      // Sizable, arranged by its layouts: the places are those the layouts give at the design size.
      {"frmHelp", 9600, 7200, Width::Designed, 0,
       {{"cmdContents", 165, 165, 1200, 330},
        {"cmdIndex", 1455, 165, 1200, 330},
        {"cmdBack", 2745, 165, 1200, 330},
        {"cmdForward", 4035, 165, 1200, 330},
        {"fraIndex", 0, 0, 3600, 6450},
        {"lblSearch", 0, 0, 3600, 420},
        {"txtSearch", 0, 510, 3600, 330},
        {"lstIndex", 0, 930, 3600, 5100},
        {"cmdDisplay", 2400, 6120, 1200, 330},
        {"txtPage", 3660, 0, 5610, 6450}},
       {"cmdContents", "cmdIndex", "cmdBack", "cmdForward", "txtSearch", "lstIndex", "cmdDisplay", "txtPage"}},
      {"frmPayoutHandling", 4920, 3720, Width::HoldsChildren, 240,
       {{"Label1", 240, 120, 2508, 192, Width::FitsText},
        {"lblBetType", 1800, 480, 1260, 300, Width::FitsText},
        {"Label2", 360, 1080, 4164, 192, Width::FitsText},
        {"Frame1", 840, 1440, 3132, 1332, Width::HoldsChildren, 120},
        {"optNoPay", 240, 240, 2772, 192, Width::FitsText},
        {"optPayback", 240, 600, 2772, 192, Width::FitsText},
        {"optMost", 240, 960, 2772, 192, Width::FitsText},
        {"cmdOK", 2040, 3120, 1092, 372},
        {"cmdHelp", 3360, 3120, 1092, 372}},
       {"optNoPay", "optPayback", "optMost", "cmdOK", "cmdHelp"}},
  };
  return layouts;
}

int Px(int twips) { return plat::TwipsToPixelsX(twips); }
int Py(int twips) { return plat::TwipsToPixelsY(twips); }

// The width a rule gives a widget designed `designed` pixels wide.
int ExpectedWidth(const QWidget& w, int designed, Width rule, int margin) {
  switch (rule) {
    case Width::Designed: return designed;
    case Width::FitsText:
    case Width::FitsTextLeftward: return std::max(designed, w.sizeHint().width());
    case Width::HoldsChildren: {
      int right = 0;
      for (QWidget* c : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!c->isWindow()) right = std::max(right, c->geometry().right() + 1);
      }
      return std::max(designed, right + Px(margin));
    }
  }
  return designed;
}

class WindowLayoutTest : public qtest::UiTest {
 protected:
  void SetUp() override { q::InitStoreAtStartup(); }
};

TEST_F(WindowLayoutTest, EachWindowReadsBackItsNamesPlacesSizesAndTabOrder) {
  for (const WindowLayout& layout : Layouts()) {
    SCOPED_TRACE(layout.Name);
    const qtest::CatalogueEntry* entry = qtest::FindCatalogueEntry(QString::fromLatin1(layout.Name));
    ASSERT_NE(entry, nullptr);
    qtest::MadeWindow made = entry->Make();
    made.Shown->show();
    QApplication::processEvents();
    QWidget* window = made.Window;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QString::fromLatin1(layout.Name));
    EXPECT_EQ(window->width(), ExpectedWidth(*window, Px(layout.Width), layout.Rule, layout.Margin));
    EXPECT_EQ(window->height(), Py(layout.Height));
    for (const Placed& c : layout.Controls) {
      SCOPED_TRACE(c.Name);
      auto* w = window->findChild<QWidget*>(QString::fromLatin1(c.Name));
      ASSERT_NE(w, nullptr);
      int width = ExpectedWidth(*w, Px(c.Width), c.Rule, c.Margin);
      int left = c.Rule == Width::FitsTextLeftward ? Px(c.Left) + Px(c.Width) - width : Px(c.Left);
      EXPECT_EQ(w->geometry(), QRect(left, Py(c.Top), width, Py(c.Height)));
    }
    std::vector<QString> expectedOrder(layout.TabOrder.begin(), layout.TabOrder.end());
    EXPECT_EQ(qtest::TabOrder(window), expectedOrder);
  }
}

}  // namespace
