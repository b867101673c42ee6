// The main window: menus, tool bar, status bar, launch pad, command sets, caption, geometry and
// the commands that open the other subsystems' windows.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <map>
#include <stdexcept>

#include "core/store.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "shell/frmLogo.h"
#include "shell/shell_windows.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using q::g;

// "-" for a separator; the recent-file entries are there while hidden.
std::vector<QString> EntriesOf(const q::frmMain& main, const char* menu) {
  std::vector<QString> names;
  // The menu is looked up by its object name, so the order checks don't depend on captions. A
  // wrong name records a failure and gives an empty list; EXPECT is used because ASSERT can't
  // return from a function that has a result.
  auto* m = main.findChild<QMenu*>(QString::fromLatin1(menu));
  EXPECT_NE(m, nullptr) << menu;
  if (!m) return names;
  for (QAction* a : m->actions()) names.push_back(a->isSeparator() ? QStringLiteral("-") : a->objectName());
  return names;
}

// Builds the expected side as QString values, so that one EXPECT_EQ compares two whole lists: a
// missing, extra or swapped entry fails it.
std::vector<QString> Names(std::initializer_list<const char*> list) {
  std::vector<QString> v;
  for (const char* s : list) v.push_back(QString::fromLatin1(s));
  return v;
}

class MainWindowTest : public ShellTest {};

TEST_F(MainWindowTest, MenuTreeInOrder) {
  std::vector<QString> menus;
  for (QAction* a : main->menuBar()->actions()) menus.push_back(a->text());
  EXPECT_EQ(menus, Names({"&File", "&Edit", "&View", "&Tools", "&Window", "&Help"}));
  EXPECT_EQ(EntriesOf(*main, "mnuFile"),
            Names({"mnuFileNew", "mnuFileOpen", "mnuFileClose", "-", "mnuFileSave", "mnuFileSaveAs", "-",
                   "mnuFilePageSetup", "mnuFilePrint", "-", "mnuFileMRU0", "mnuFileMRU1", "mnuFileMRU2", "mnuFileMRU3",
                   "mnuFileExit"}));
  EXPECT_EQ(EntriesOf(*main, "mnuEdit"),
            Names({"mnuEditSetupRaceCard", "mnuEditSetupBettors", "-", "mnuEditPlaceBets", "mnuEditResults"}));
  EXPECT_EQ(EntriesOf(*main, "mnuView"), Names({"mnuViewToolbar", "mnuViewStatusBar", "-", "mnuViewListBets",
                                                "mnuViewDisplayOdds", "mnuViewDisplayPayouts"}));
  EXPECT_EQ(EntriesOf(*main, "mnuTools"), Names({"mnuToolsImportBettors", "-", "mnuToolsRestore"}));
  std::vector<QString> window = EntriesOf(*main, "mnuWindow");
  // The Window menu can also carry entries for open child windows after its fixed commands, so
  // just the first four are compared. With fewer than four, resize pads with empty strings and the
  // comparison still fails.
  window.resize(4);
  EXPECT_EQ(window, Names({"mnuWindowCascade", "mnuWindowTileHorizontal", "mnuWindowTileVertical", "mnuWindowArrangeIcons"}));
  EXPECT_EQ(EntriesOf(*main, "mnuHelp"), Names({"mnuHelpContents", "mnuHelpWindow", "mnuHelpSearch", "-", "mnuHelpAbout"}));
}

TEST_F(MainWindowTest, CaptionsShortcutsAndCheckMarks) {
  struct Entry {
    const char* Name;
    const char* Caption;
    QKeySequence Shortcut;
  };
  // An empty Shortcut is a real expectation: it equals the key sequence of an action without a
  // shortcut, so a shortcut added to such an entry fails here.
  const Entry entries[] = {
      {"mnuFileNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N)},
      {"mnuFileOpen", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"mnuFileClose", "&Close", {}},
      {"mnuFileSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"mnuFileSaveAs", "Save &As...", {}},
      {"mnuFilePageSetup", "Page Set&up...", {}},
      {"mnuFilePrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P)},
      {"mnuFileExit", "E&xit", {}},
      {"mnuEditSetupRaceCard", "Setup Race &Card", {}},
      {"mnuEditSetupBettors", "&Setup Bettors", {}},
      {"mnuEditPlaceBets", "&Betting Window", {}},
      {"mnuEditResults", "&Record Race Results", {}},
      {"mnuViewToolbar", "&Toolbar", {}},
      {"mnuViewStatusBar", "Status &Bar", {}},
      {"mnuViewListBets", "&List Bets", {}},
      {"mnuViewDisplayOdds", "Display &Odds", {}},
      {"mnuViewDisplayPayouts", "Display &Payouts", {}},
      {"mnuToolsImportBettors", "&Bring in Bettors from another File", {}},
      {"mnuToolsRestore", "&Restore from Recovery File", {}},
      {"mnuWindowCascade", "&Cascade", {}},
      {"mnuWindowTileHorizontal", "Tile &Horizontally", {}},
      {"mnuWindowTileVertical", "Tile &Vertically", {}},
      {"mnuWindowArrangeIcons", "&Arrange Icons", {}},
      {"mnuHelpContents", "&Overview", {}},
      {"mnuHelpWindow", "&Window Help", {}},
      {"mnuHelpSearch", "&Search For Help On...", {}},
      {"mnuHelpAbout", "&About Quendle...", {}},
  };
  for (const Entry& e : entries) {
    QAction* a = main->MenuEntry(QString::fromLatin1(e.Name));
    ASSERT_NE(a, nullptr) << e.Name;
    EXPECT_EQ(a->text(), QString::fromLatin1(e.Caption)) << e.Name;
    EXPECT_EQ(a->shortcut(), e.Shortcut) << e.Name;
    // The two bars start out shown, so their entries must carry a check mark. isChecked() is also
    // false for an action that can't be checked, so the other rows need no case of their own.
    bool toggle = QString::fromLatin1(e.Name) == u"mnuViewToolbar" || QString::fromLatin1(e.Name) == u"mnuViewStatusBar";
    EXPECT_EQ(a->isChecked(), toggle) << e.Name;
  }
  for (int i = 0; i < q::kMruCount; ++i) EXPECT_FALSE(main->MruVisible(i)) << i;  // first run: none
}

TEST_F(MainWindowTest, ToolBarButtonsKeysTipsAndIcons) {
  QToolBar* bar = main->findChild<QToolBar*>(QStringLiteral("tbToolBar"));
  ASSERT_NE(bar, nullptr);
  std::vector<QString> keys;
  for (QAction* a : bar->actions()) {
    if (a->isSeparator()) continue;
    keys.push_back(a->objectName());
    EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
  }
  EXPECT_EQ(keys, Names({"MRU", "New", "Open", "Save", "Print", "Cascade", "SetupRaceCard", "SetupBettors", "PlaceBets",
                         "ListBets", "DisplayOdds", "EditResults", "DisplayPayouts", "Help"}));
  // The tip is read from the button widget that the tool bar made for the action, not from the
  // action. "New" is listed with an empty string on purpose, so that a tip appearing on it fails
  // too.
  const std::map<QString, QString> tips = {
      {"MRU", "Open Most Recent File"}, {"New", ""},
      {"Open", "Open"},                 {"Save", "Save"},
      {"Print", "Print"},               {"Cascade", "Cascade Windows"},
      {"SetupRaceCard", "Setup Race Card"}, {"SetupBettors", "Setup Bettors"},
      {"PlaceBets", "Betting Window"},  {"ListBets", "List Bets"},
      {"DisplayOdds", "Display Odds"},  {"EditResults", "Record Race Results"},
      {"DisplayPayouts", "Display Payouts"}, {"Help", "Help"},
  };
  for (const auto& [key, tip] : tips) {
    QWidget* button = bar->widgetForAction(main->ToolButton(key));
    ASSERT_NE(button, nullptr) << key.toStdString();
    // What the operator sees when resting the mouse on the button.
    EXPECT_EQ(button->toolTip(), tip) << key.toStdString();
  }
}

TEST_F(MainWindowTest, StatusBarPanelsShowStatusDateAndTime) {
  // The fixture's own window exists before this line, so a second one is built after the clock is
  // set. Its panels are read straight after construction, without MDIForm_Load, so the constructor
  // has to fill them.
  clock.Set(q::DateTime::FromParts(2026, 6, 1, 14, 7, 9));
  q::frmMain fresh;
  auto* status = fresh.findChild<QLabel*>(QStringLiteral("pnlStatus"));
  auto* date = fresh.findChild<QLabel*>(QStringLiteral("pnlDate"));
  auto* time = fresh.findChild<QLabel*>(QStringLiteral("pnlTime"));
  ASSERT_TRUE(status && date && time);
  EXPECT_EQ(status->text(), QStringLiteral("Status"));
  // The expected text goes through QLocale as well, so the check holds whatever date and time
  // format the machine uses.
  EXPECT_EQ(date->text(), QLocale().toString(QDate(2026, 6, 1), QLocale::ShortFormat));
  EXPECT_EQ(time->text(), QLocale().toString(QTime(14, 7, 9), QLocale::ShortFormat));
}

TEST_F(MainWindowTest, CommandSetsFollowTheCard) {
  // The first argument stands for the commands that need an open card, the second for those that
  // also need a named race.
  ExpectSets(false, false);  // loaded: no card open
  Menu("mnuFileNew");
  ExpectSets(true, false);  // a card without a named race
  // The name is written straight into the shared card, which the window doesn't notice by itself.
  // The command sets change once AdjustMenuForRaceCard or MDIForm_Activate looks at the card
  // again.
  g.card.Races(20).Name = "Feature";
  main->AdjustMenuForRaceCard();
  ExpectSets(true, true);
  g.card.Races(20).Name.clear();
  main->MDIForm_Activate();  // activation re-checks the race set
  ExpectSets(true, false);
  // Slot 3 now does what slot 20 did above: one named race is enough, wherever it stands on the
  // card, and the slots before it may be empty.
  g.card.Races(3).Name = "Third";
  main->MDIForm_Activate();
  ExpectSets(true, true);
  Menu("mnuFileClose");
  ExpectSets(false, false);
}

TEST_F(MainWindowTest, ALaunchPadLoadedLaterShowsTheCommandsAsTheyAre) {
  Menu("mnuFileNew");
  ExpectSets(true, false);
  // Closing and showing the launch pad again (as the file commands do) keeps its buttons right.
  QMdiSubWindow* sub = main->MdiArea()->subWindowList().first();
  sub->close();
  // A null result shows that the closed launch pad is really given up. The one shown next has to
  // take its button states from the current card, since no command runs in between to set them.
  EXPECT_EQ(main->LaunchPad(), nullptr);
  main->ShowLaunchPad();
  ExpectSets(true, false);
}

TEST_F(MainWindowTest, CaptionTexts) {
  struct Case {
    const char* Title;
    int16_t Id;
    const char* Caption;
  };
  // The title alone decides whether a file counts as open, so ID 0 with a title is still shown.
  // The number keeps a sign place: 123 is written as " 123" after the equals sign, while -5 uses
  // that place for its minus and gives "=-5".
  const Case cases[] = {
      {"Spring Meet", 123, "Quendle - Spring Meet   (File ID = 123)"},
      {"", 123, "Quendle - No file open"},  // a card without a title reads as no file
      {"Derby Day", 0, "Quendle - Derby Day   (File ID = 0)"},
      {"Odd", -5, "Quendle - Odd   (File ID =-5)"},
  };
  for (const Case& c : cases) {
    g.card.RaceCardTitle = c.Title;
    g.card.RaceCardId = c.Id;
    main->UpdateCaption();
    EXPECT_EQ(main->windowTitle(), QString::fromLatin1(c.Caption)) << c.Title;
  }
}

TEST_F(MainWindowTest, CaptionRefreshesOnToolBarStatusBarAndActivation) {
  // The card is changed directly and gets a new ID before each step, so a caption left over from
  // the step before can't pass for a refreshed one.
  g.card.RaceCardTitle = "Spring Meet";
  g.card.RaceCardId = 7;
  const QString expected = QStringLiteral("Quendle - Spring Meet   (File ID = 7)");
  main->MDIForm_Activate();
  EXPECT_EQ(main->windowTitle(), expected);
  g.card.RaceCardId = 8;
  main->sbStatusBar_PanelClick();
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Quendle - Spring Meet   (File ID = 8)"));
  g.card.RaceCardId = 9;
  // No card was opened through the menu, so the button is disabled and its handler isn't reached.
  // The caption therefore stays at 8 although the card already says 9.
  Tool("Cascade");  // a disabled button does nothing
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Quendle - Spring Meet   (File ID = 8)"));
  // A direct call to the handler goes past the button's disabled state. The key matches no
  // command, so the change to 9 can come from nothing but the refresh at the handler's start.
  main->tbToolBar_ButtonClick(QStringLiteral("NoSuchKey"));  // any key refreshes first
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Quendle - Spring Meet   (File ID = 9)"));
}

class GeometryTest : public ShellTest {
 protected:
  void SetUp() override {
    // At 96 dpi a pixel is 1440 / 96 = 15 twips, and the figures and tolerances below count on
    // that. The skip comes before the base set-up, so no window is built for a test that won't
    // run.
    if (plat::LogicalDpiX() != 96 || plat::LogicalDpiY() != 96) GTEST_SKIP() << "needs a 96 dpi screen";
    ShellTest::SetUp();
  }
  void Store(const char* left, const char* top, const char* width, const char* height) {
    const char* values[] = {left, top, width, height};
    const char* keys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    for (int i = 0; i < 4; ++i) {
      // A null pointer leaves the stored key as it was, while "" is written as an empty value. The
      // two are different inputs to the loading code.
      if (values[i]) plat::SaveSetting("Quendle", "Settings", keys[i], values[i]);
    }
  }
  static QRect Pixels(double left, double top, double width, double height) {
    // Expected places go through the plat conversions instead of being written as pixels, because
    // some don't come out whole: 1000 twips are 66.67 pixels at 96 dpi, and the rounding has to
    // follow those functions.
    return {plat::TwipsToPixelsX(left), plat::TwipsToPixelsY(top), plat::TwipsToPixelsX(width),
            plat::TwipsToPixelsY(height)};
  }
  QRect Loaded() {
    // A window of its own is loaded from the current settings, so one test can try several stored
    // sets. It goes out of scope without close(), the call the exit tests use to have the place
    // written back.
    q::frmMain w;
    w.MDIForm_Load();
    return {w.pos(), w.size()};
  }
};

TEST_F(GeometryTest, FirstRunOpensAt1000By1000With7500By5000) {
  EXPECT_EQ(QRect(main->pos(), main->size()), Pixels(1000, 1000, 7500, 5000));
  // The globals are compared with what is read back from the window, not with 1000 and 5000, since
  // neither is a whole number of pixels at 96 dpi.
  plat::TwipsRect r = plat::GeometryTwips(main.get());
  EXPECT_EQ(g.MainLeft, r.Left);
  EXPECT_EQ(g.MainTop, r.Top);
  EXPECT_EQ(g.MainWidth, r.Width);
  EXPECT_EQ(g.MainHeight, r.Height);
}

TEST_F(GeometryTest, StoredValuesAndTheirCorrections) {
  struct Case {
    const char *Left, *Top, *Width, *Height;
    QRect Expected;
  };
  // A value that can't be read takes its own default and leaves its neighbour alone: "abc" becomes
  // 1000 and the top stays 1500. A readable left of 0 is a position below 1, so it resets the top
  // as well. In the last row the blanks around 3000 and the fraction in 1500.4 are accepted, but
  // "6000x" counts as missing and gives the default height of 5000.
  const Case cases[] = {
      {"3000", "1500", "9000", "6000", Pixels(3000, 1500, 9000, 6000)},
      {"0", "1500", "9000", "6000", Pixels(1000, 1000, 9000, 6000)},   // left below 1 resets both
      {"3000", "-20", "9000", "6000", Pixels(1000, 1000, 9000, 6000)},  // and so does top
      {"3000", "1500", "6000", "4000", Pixels(3000, 1500, 7500, 5000)},  // raised to the minimum
      {"abc", "1500", "9000", "6000", Pixels(1000, 1500, 9000, 6000)},  // not a number: as missing
      {"3000", "1500", "", "9e99", Pixels(3000, 1500, 7500, 5000)},   // empty or out of range: missing
      {" 3000 ", "1500.4", "9000", "6000x", Pixels(3000, 1500.4, 9000, 5000)},
  };
  for (const Case& c : cases) {
    // The four keys are overwritten on each pass, so no row inherits a value from the one before.
    Store(c.Left, c.Top, c.Width, c.Height);
    EXPECT_EQ(Loaded(), c.Expected) << c.Left << " " << c.Top << " " << c.Width << " " << c.Height;
  }
  EXPECT_TRUE(ui.Boxes().empty());  // no error box for a bad value
}

TEST_F(GeometryTest, WrittenAtExitOnlyWhileNeitherMinimizedNorMaximized) {
  // These are multiples of 15, so they fall on whole pixels at 96 dpi (2010 twips are 134 pixels)
  // and must come back from the settings unchanged.
  plat::SetGeometryTwips(main.get(), 2010, 1500, 9000, 6000);
  EXPECT_TRUE(main->close());
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "MainLeft"), "2010");
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "MainTop"), "1500");
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "MainWidth"), "9000");
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "MainHeight"), "6000");

  for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowMinimized}) {
    q::frmMain w;
    w.MDIForm_Load();
    // The window gets a different place before its state changes. If closing wrote anything, 4500
    // and 12000 would replace the 2010 and 9000 stored above, so unchanged settings show that the
    // write was left out.
    plat::SetGeometryTwips(&w, 4500, 3000, 12000, 9000);
    w.setWindowState(state);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "MainLeft"), "2010") << state;
    EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "MainWidth"), "9000") << state;
  }
}

// Between whole pixels, as 1000 twips are: the place is not worn down run after run.
TEST_F(GeometryTest, AnUnmovedWindowStoresThePlaceItWasOpenedAt) {
  auto stored = [] {
    std::vector<std::string> values;
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
      values.push_back(plat::GetSetting("Quendle", "Settings", key));
    return values;
  };
  // Recomputed from pixels, 1000 twips would turn into 66 * 15 = 990 or 67 * 15 = 1005. Getting
  // exactly "1000" back means that the twips the window was opened with are what is stored.
  const std::vector<std::string> firstRun = {"1000", "1000", "7500", "5000"};
  EXPECT_TRUE(main->close());
  EXPECT_EQ(stored(), firstRun);
  // Each run loads what the run before it stored, so a rounding loss would add up here even if a
  // single close hid it.
  for (int run = 0; run < 2; ++run) {
    q::frmMain w;
    w.MDIForm_Load();
    EXPECT_TRUE(w.close());
    EXPECT_EQ(stored(), firstRun) << run;
  }
  // The counterpart: keeping the opening place must not swallow a real move, so a moved window has
  // to store its new figures.
  q::frmMain moved;
  moved.MDIForm_Load();
  plat::SetGeometryTwips(&moved, 2010, 1500, 9000, 6000);
  EXPECT_TRUE(moved.close());
  EXPECT_EQ(stored(), (std::vector<std::string>{"2010", "1500", "9000", "6000"}));
}

TEST_F(GeometryTest, LaunchPadStaysNearTheTopLeftOfALargeWindow) {
  auto expectPlaced = [this](const char* when) {
    QMdiSubWindow* pad = nullptr;
    // The list may still hold a hidden sub window from an earlier launch pad, so the visible one
    // is picked. The ASSERT below leaves this lambda, not the whole test.
    for (QMdiSubWindow* s : main->MdiArea()->subWindowList())
      if (!s->isHidden()) pad = s;
    ASSERT_NE(pad, nullptr) << when;
    plat::TwipsRect r = plat::GeometryTwips(pad);
    EXPECT_NEAR(r.Left, 1500, 15) << when;  // within one pixel
    EXPECT_NEAR(r.Top, 1000, 15) << when;
  };
  // 30000 by 20000 twips are about 2000 by 1333 pixels, large enough that a centred launch pad
  // would land far from 1500, 1000. MDIForm_Resize is called directly so that the check doesn't
  // wait for a resize event.
  plat::SetGeometryTwips(main.get(), 1000, 1000, 30000, 20000);
  main->MDIForm_Resize();
  expectPlaced("resized");
  Menu("mnuFileNew");  // shown again by a file command
  expectPlaced("after New");
  Menu("mnuFileClose");
  expectPlaced("after Close");
}

TEST_F(MainWindowTest, LaunchPadIsABorderlessChildWindowWithSevenButtons) {
  q::frmLogo* pad = main->LaunchPad();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->windowTitle(), QStringLiteral("Logo"));
  // The frame belongs to the QMdiSubWindow that wraps the launch pad, so the flag is read from the
  // parent widget.
  EXPECT_TRUE(pad->parentWidget()->windowFlags() & Qt::FramelessWindowHint);
  // Keyed by object name, the comparison ignores the order in which the buttons were made but
  // still catches a missing, extra or renamed one.
  std::map<QString, QString> captions;
  for (QPushButton* b : pad->findChildren<QPushButton*>()) captions[b->objectName()] = b->text();
  const std::map<QString, QString> expected = {
      {"cmdRaceCard", "Setup Race Card"},     {"cmdEditBettors", "Setup Bettors"}, {"cmdBettingWindow", "Betting Window"},
      {"cmdListBets", "List Bets"},           {"cmdDisplayOdds", "Display Odds"},  {"cmdEnterResults", "Record Results"},
      {"cmdDisplayPayouts", "Display Payouts"},
  };
  EXPECT_EQ(captions, expected);
  // Every caption fits its button.
  for (QPushButton* b : pad->findChildren<QPushButton*>()) EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
}

TEST_F(MainWindowTest, ToolbarAndStatusBarToggle) {
  // isVisible() is false for a child of a hidden window, so without show() the checks that a bar
  // has come back could not pass.
  main->show();
  Menu("mnuViewToolbar");
  EXPECT_FALSE(main->ToolBar()->isVisible());
  EXPECT_FALSE(main->MenuEntry("mnuViewToolbar")->isChecked());
  Menu("mnuViewToolbar");
  EXPECT_TRUE(main->ToolBar()->isVisible());
  EXPECT_TRUE(main->MenuEntry("mnuViewToolbar")->isChecked());
  Menu("mnuViewStatusBar");
  EXPECT_FALSE(main->StatusBar()->isVisible());
  EXPECT_FALSE(main->MenuEntry("mnuViewStatusBar")->isChecked());
  Menu("mnuViewStatusBar");
  EXPECT_TRUE(main->StatusBar()->isVisible());
  EXPECT_TRUE(main->MenuEntry("mnuViewStatusBar")->isChecked());
}

// The handlers are public and go by the entry's mark, so a direct call toggles as the menu does.
TEST_F(MainWindowTest, ToolbarAndStatusBarHandlersToggleWhenCalledDirectly) {
  main->show();
  main->mnuViewToolbar_Click();
  EXPECT_FALSE(main->ToolBar()->isVisible());
  EXPECT_FALSE(main->MenuEntry("mnuViewToolbar")->isChecked());
  // The menu click follows a direct call on purpose: it brings the bar back only if that call left
  // the mark and the bar in step.
  Menu("mnuViewToolbar");
  EXPECT_TRUE(main->ToolBar()->isVisible());
  EXPECT_TRUE(main->MenuEntry("mnuViewToolbar")->isChecked());
  main->mnuViewStatusBar_Click();
  EXPECT_FALSE(main->StatusBar()->isVisible());
  EXPECT_FALSE(main->MenuEntry("mnuViewStatusBar")->isChecked());
  main->mnuViewStatusBar_Click();
  EXPECT_TRUE(main->StatusBar()->isVisible());
  EXPECT_TRUE(main->MenuEntry("mnuViewStatusBar")->isChecked());
}

TEST_F(MainWindowTest, WindowMenuListsAndArrangesTheChildWindows) {
  main->show();
  plat::SetGeometryTwips(main.get(), 1000, 1000, 12000, 9000);
  Menu("mnuFileNew");
  auto* other = new QWidget;
  other->setWindowTitle(QStringLiteral("Bets"));
  // Added after the launch pad, this window is second in the MDI area's list. Its number in the
  // Window menu and its half when tiling both follow from that.
  QMdiSubWindow* otherSub = main->AddChildWindow(other);
  otherSub->resize(200, 150);
  otherSub->show();
  auto* menu = main->findChild<QMenu*>(QStringLiteral("mnuWindow"));
  // The signal is sent by hand because the menu isn't really opened here. The window entries are
  // picked out by their property, which sets them apart from the fixed commands.
  emit menu->aboutToShow();
  QStringList listed;
  for (QAction* a : menu->actions())
    if (a->property("windowListEntry").toBool()) listed << a->text();
  EXPECT_EQ(listed, (QStringList{QStringLiteral("&1 Logo"), QStringLiteral("&2 Bets")}));

  QRect area = main->MdiArea()->viewport()->rect();
  Menu("mnuWindowTileVertical");
  // The second window gets the right half, and the odd pixel if there is one: an area 801 wide
  // puts it at 400 with a width of 401. Tiling horizontally does the same with the lower half.
  EXPECT_EQ(otherSub->geometry(), QRect(area.width() / 2, 0, area.width() - area.width() / 2, area.height()));
  Menu("mnuWindowTileHorizontal");
  EXPECT_EQ(otherSub->geometry(), QRect(0, area.height() / 2, area.width(), area.height() - area.height() / 2));
  // Taken after both tile commands, so the comparison below measures what Cascade alone does to
  // the launch pad.
  QSize padSize = main->MdiArea()->subWindowList().first()->size();
  Menu("mnuWindowCascade");
  EXPECT_EQ(main->MdiArea()->subWindowList().first()->size(), padSize);  // the launch pad keeps its size
  otherSub->showMinimized();
  Menu("mnuWindowArrangeIcons");
  // Arranging puts the minimized window in the bottom left corner of the area. QRect::bottom() is
  // top + height - 1 on both sides, so the two values can be compared directly.
  EXPECT_EQ(otherSub->geometry().bottom(), area.bottom());
  EXPECT_EQ(otherSub->x(), 0);
}

// --- The commands that open the other subsystems' windows. ---

struct Recorder {
  std::vector<std::string> calls;
  void Plug() {
    q::ShellWindows& w = q::Windows();
    auto record = [this](const char* name) { return [this, name](q::Shell&) { calls.push_back(name); }; };
    w.ShowRaceCardSetup = record("RaceCardSetup");
    w.ShowSelectBettor = record("SelectBettor");
    w.ShowEditResults = record("EditResults");
    w.ShowRestore = record("Restore");
    w.ShowPrint = record("Print");
    w.ShowImportBettors = record("ImportBettors");
    w.ShowNewRaceCardSetup = record("NewRaceCardSetup");
    w.ShowTransaction = record("Transaction");
    w.ShowListBets = record("ListBets");
    w.ShowDisplayOdds = record("DisplayOdds");
    w.ShowDisplayPayouts = record("DisplayPayouts");
    w.FocusDisplayPayouts = [this] { calls.push_back("FocusPayouts"); };
    w.CloseTransaction = [this] {
      calls.push_back("CloseTransaction");
      return true;
    };
    w.CloseDisplayOdds = [this] { calls.push_back("CloseOdds"); };
    w.CloseDisplayPayouts = [this] { calls.push_back("ClosePayouts"); };
  }
};

class OpenersTest : public ShellTest {
 protected:
  // The order matters. New comes first because it opens the card that the name and the racer slot
  // go into; the menu is adjusted after the direct writes, which it wouldn't notice otherwise.
  // Clearing comes last, so that whatever New recorded doesn't count in the test.
  void OpenCardWithRacer() {
    Menu("mnuFileNew");
    g.card.Races(1).Name = "First";
    q::GrowRacers();
    main->AdjustMenuForRaceCard();
    rec.calls.clear();
  }
  Recorder rec;
};

TEST_F(OpenersTest, WithoutTheirWindowsTheCommandsDoNothingMore) {
  // Plug() isn't called here, so the commands find no opener. The card has a named race and a
  // racer slot, which enables the commands and gets the betting window past its own check.
  OpenCardWithRacer();
  for (const char* m : {"mnuEditSetupRaceCard", "mnuEditSetupBettors", "mnuEditPlaceBets", "mnuEditResults", "mnuViewListBets",
                        "mnuViewDisplayOdds", "mnuViewDisplayPayouts", "mnuToolsRestore", "mnuFilePrint"})
    Menu(m);
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_TRUE(dialogs.Requests().empty());
}

TEST_F(OpenersTest, BettingWindowRefusesWhileNoRacerSlotExists) {
  rec.Plug();
  Menu("mnuFileNew");
  g.card.Races(1).Name = "First";  // a named race but no racer yet
  main->AdjustMenuForRaceCard();
  // Unlike OpenCardWithRacer, this set-up leaves out GrowRacers. The command is enabled by the
  // named race, so the refusal has to come from its handler.
  rec.calls.clear();
  Menu("mnuEditPlaceBets");
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt,
            "Race card must be set up before placing bets\r\nPlease set this parameter using Tools/Setup Race Card");
  EXPECT_EQ(ui.LastBox().Style, q::vbOKOnly);
  EXPECT_EQ(ui.LastBox().Title, "Quendle");
  EXPECT_EQ(ui.Beeps(), 1);
  EXPECT_TRUE(rec.calls.empty());
  // And so without a betting window plugged in.
  q::Windows().ShowTransaction = nullptr;
  Menu("mnuEditPlaceBets");
  // A second box shows that the racer check runs before the handler asks whether there is a window
  // to open.
  EXPECT_EQ(ui.Boxes().size(), 2u);
}

TEST_F(OpenersTest, EachCommandOpensItsWindowWithItsSteps) {
  rec.Plug();
  OpenCardWithRacer();
  // Values other than zero are put in first, so that the zeros checked after the command can only
  // be its own work. The flags further down are set to true beforehand for the same reason.
  g.SelRace = 4;
  g.SelBettor = 2;
  g.SelBetSlot = 9;
  Menu("mnuEditPlaceBets");
  EXPECT_EQ(g.SelRace, 0);
  EXPECT_EQ(g.SelBettor, 0);
  EXPECT_EQ(g.SelBetSlot, 0);
  g.SelRace = 3;
  Menu("mnuViewDisplayPayouts");
  EXPECT_EQ(g.SelRace, 0);
  g.reports.WinnersOnly = true;
  Menu("mnuViewListBets");
  EXPECT_FALSE(g.reports.WinnersOnly);
  g.AbortFlag = true;
  Menu("mnuEditResults");
  EXPECT_FALSE(g.AbortFlag);
  Menu("mnuEditSetupRaceCard");
  Menu("mnuEditSetupBettors");
  Menu("mnuViewDisplayOdds");
  Menu("mnuToolsRestore");
  Menu("mnuFilePrint");
  // One list covers the whole run, so it also proves that nothing else was opened or closed on the
  // way. Record Race Results is the command with two entries: the results window first, then the
  // focus on the payouts board.
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"Transaction", "DisplayPayouts", "ListBets", "EditResults", "FocusPayouts",
                                                 "RaceCardSetup", "SelectBettor", "DisplayOdds", "Restore", "Print"}));
}

TEST_F(OpenersTest, RecordResultsIgnoresAFailedFocusOnThePayoutsBoard) {
  rec.Plug();
  OpenCardWithRacer();
  // The error is raised after the results window's turn. It must end inside the command: no box
  // appears, and the abort flag is cleared all the same.
  q::Windows().FocusDisplayPayouts = [] { q::Raise(q::ErrInvalidCall); };
  g.AbortFlag = true;
  Menu("mnuEditResults");
  EXPECT_FALSE(g.AbortFlag);
  EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(OpenersTest, SetupRaceCardRefreshesTheCaptionAfterwards) {
  OpenCardWithRacer();
  // This opener changes the card before it returns, as an edit in the window would. A caption with
  // ID 12 can therefore only have been built after the opener came back.
  q::Windows().ShowRaceCardSetup = [](q::Shell&) {
    g.card.RaceCardTitle = "Spring Meet";
    g.card.RaceCardId = 12;
  };
  Menu("mnuEditSetupRaceCard");
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Quendle - Spring Meet   (File ID = 12)"));
}

TEST_F(OpenersTest, ToolBarKeysAndLaunchPadButtonsRunTheirCommands) {
  rec.Plug();
  OpenCardWithRacer();
  const std::pair<const char*, const char*> tools[] = {
      {"Print", "Print"},           {"SetupRaceCard", "RaceCardSetup"}, {"SetupBettors", "SelectBettor"},
      {"PlaceBets", "Transaction"}, {"ListBets", "ListBets"},           {"DisplayOdds", "DisplayOdds"},
      {"EditResults", "EditResults"}, {"DisplayPayouts", "DisplayPayouts"},
  };
  for (const auto& [key, call] : tools) {
    rec.calls.clear();
    Tool(key);
    ASSERT_FALSE(rec.calls.empty()) << key;
    // The first call is the one compared, because EditResults is followed by a focus call on the
    // payouts board. The ASSERT before it is needed since front() on an empty vector is undefined.
    EXPECT_EQ(rec.calls.front(), call) << key;
  }
  const std::pair<const char*, const char*> pad[] = {
      {"cmdRaceCard", "RaceCardSetup"},   {"cmdEditBettors", "SelectBettor"}, {"cmdBettingWindow", "Transaction"},
      {"cmdListBets", "ListBets"},        {"cmdDisplayOdds", "DisplayOdds"},  {"cmdEnterResults", "EditResults"},
      {"cmdDisplayPayouts", "DisplayPayouts"},
  };
  for (const auto& [button, call] : pad) {
    rec.calls.clear();
    // The launch pad is asked for again on each pass, so the test doesn't hold on to a pointer
    // from before the previous command.
    auto* b = main->LaunchPad()->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
    ASSERT_FALSE(rec.calls.empty()) << button;
    EXPECT_EQ(rec.calls.front(), call) << button;
  }
  rec.calls.clear();
  Tool("Help");
  ASSERT_EQ(help.Calls().size(), 1u);
  EXPECT_EQ(help.Calls()[0].Topic, 1000);  // the launch pad's topic
}

TEST_F(OpenersTest, AnErrorInALaunchPadButtonIsReportedAndTheLaunchPadStays) {
  OpenCardWithRacer();
  // The error starts inside a button's click handler and has to be caught there, since Qt doesn't
  // support exceptions that pass through its signal delivery. The box must contain the number and
  // text of the error; what surrounds them in the prompt is left open.
  q::Windows().ShowSelectBettor = [](q::Shell&) { q::Raise(q::ErrSubscript); };
  main->LaunchPad()->findChild<QPushButton*>(QStringLiteral("cmdEditBettors"))->click();
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_NE(ui.LastBox().Prompt.find("Error # 9:  Subscript out of range"), std::string::npos);
  EXPECT_NE(main->LaunchPad(), nullptr);
}

}  // namespace
}  // namespace shelltest
