// Windows built from control tables: names and containers, tab pages, tab order, the accessor's
// failures, default and cancel buttons, border styles and text fitting.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "core/errors.h"
#include "platform/layout.h"
#include "platform/sstab.h"
#include "platform/twips.h"
#include "support/ui_tab_order.h"

namespace {

using namespace plat::layout;

// Expected sizes are given in twips and converted here, so a check compares pixels that went
// through the library's own rounding. Widths and x positions use Px, heights and y positions Py,
// because the two directions have separate conversions.
int Px(int twips) { return plat::TwipsToPixelsX(twips); }
int Py(int twips) { return plat::TwipsToPixelsY(twips); }

// A setup window in small: a tab control whose second tab comes from a table of its own, a frame
// with a caption font of its own holding an option group, and the usual three buttons.
constexpr plat::WindowDef kWindow = {.Name = "frmSetup", .Caption = "Race Card Setup", .Width = 6000, .Height = 4800,
                                     .Border = FixedSingle, .HelpTopic = 4010};
// The frame's row stands before the option buttons that name it as their container. The explicit
// TabIndex values run against the row order (cmdCancel has 0, cmdOK has 1), which lets the tab
// order test tell one rule from the other. The bar in SSTab1's text separates the captions of its
// two tabs.
constexpr plat::ControlDef kFrame[] = {
    {.Name = "SSTab1", .Kind = TabControl, .Rect = {120, 120, 5700, 3000}, .Text = "General Setup|Race Defaults"},
    {.Name = "fraRoundTo", .Kind = Frame, .Rect = {120, 3240, 3000, 900}, .Text = "Round Payouts to:", .FontSize = 12,
     .Flags = Bold},
    {.Name = "optRoundTo", .Index = 1, .Kind = OptionButton, .Container = "fraRoundTo", .Rect = {120, 360, 900, 252},
     .Text = ".01"},
    {.Name = "optRoundTo", .Index = 2, .Kind = OptionButton, .Container = "fraRoundTo", .Rect = {1080, 360, 900, 252},
     .Text = ".10"},
    {.Name = "cmdOK", .Kind = CommandButton, .Rect = {3360, 4200, 1092, 372}, .Text = "OK", .TabIndex = 1},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {4560, 4200, 1092, 372}, .Text = "Cancel",
     .ToolTip = "Exit without saving.", .TabIndex = 0, .Flags = Cancel},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {3360, 3720, 1092, 372}, .Text = "Help"},
};
// Page counts from 0, so Page 1 is the second tab, "Race Defaults". This table can only be added
// once kFrame is built, since both rows name SSTab1 as their container.
constexpr plat::ControlDef kDefaultsTab[] = {
    {.Name = "txtMinBet", .Kind = TextBox, .Container = "SSTab1", .Page = 1, .Rect = {1800, 600, 1200, 288},
     .Align = AlignRight},
    {.Name = "chkBetType", .Index = 3, .Kind = CheckBox, .Container = "SSTab1", .Page = 1,
     .Rect = {240, 1080, 1500, 252}, .Text = "Show", .ToolTip = "Pick one of the top three finishers."},
};

class LayoutTest : public ::testing::Test {
 protected:
  // As a fixture member the window is new for each test and outlives the Ui object, which is a
  // local of the test body.
  QDialog window;
};

// Builds from two tables in turn, then checks that the second landed in a container made by the
// first.
TEST_F(LayoutTest, BuildsNamedControlsInTheirContainersAndTabPages) {
  plat::Ui ui = plat::BuildWindow(&window, kWindow, kFrame);
  ui.Add(kDefaultsTab);
  window.show();
  EXPECT_EQ(window.objectName(), "frmSetup");
  EXPECT_EQ(window.windowTitle(), "Race Card Setup");
  EXPECT_EQ(window.property(plat::kHelpContextProperty).toInt(), 4010);
  EXPECT_EQ(window.size(), QSize(Px(6000), Py(4800)));

  // An element of a control array is looked up by name and index, and its object name carries the
  // index in parentheses.
  auto* option = ui.Get<QRadioButton>("optRoundTo", 2);
  EXPECT_EQ(option->objectName(), "optRoundTo(2)");
  EXPECT_EQ(option->parentWidget(), ui.Get<QGroupBox>("fraRoundTo"));
  // geometry() is relative to the parent, so this shows that the Rect of a contained control is
  // measured from the frame's corner and not from the window's.
  EXPECT_EQ(option->geometry().topLeft(), QPoint(Px(1080), Py(360)));
  // The frame's caption font is its own; the controls in it keep the window's.
  EXPECT_TRUE(ui.Get<QGroupBox>("fraRoundTo")->font().bold());
  EXPECT_EQ(ui.Get<QGroupBox>("fraRoundTo")->font().pointSizeF(), 12);
  EXPECT_FALSE(option->font().bold());
  EXPECT_EQ(option->font().pointSizeF(), window.font().pointSizeF());

  auto* tab = ui.Get<plat::SSTab>("SSTab1");
  EXPECT_EQ(tab->Tabs(), 2);
  EXPECT_EQ(tab->TabCaption(1), "Race Defaults");
  auto* check = ui.Get<QCheckBox>("chkBetType", 3);
  EXPECT_EQ(check->objectName(), "chkBetType(3)");
  // The parent is the page's widget, not the tab control itself, although the row names SSTab1 as
  // its container.
  EXPECT_EQ(check->parentWidget(), tab->widget(1));
  EXPECT_EQ(check->toolTip(), "Pick one of the top three finishers.");
  // Placed in the tab control's coordinates, the strip included, wherever Qt puts the page.
  tab->setTab(1);
  // mapTo() adds up the offsets of the parents in between, so the expected point holds from the
  // tab control's own corner even though the check box is a child of the page.
  EXPECT_EQ(check->mapTo(tab, QPoint(0, 0)), QPoint(Px(240), Py(1080)));
  // alignment() also carries the vertical bits, so the mask leaves only the horizontal part to
  // compare.
  EXPECT_EQ(ui.Get<QLineEdit>("txtMinBet")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(LayoutTest, TabOrderTakesExplicitIndexesFirstThenTableOrderAcrossTables) {
  plat::Ui ui = plat::BuildWindow(&window, kWindow, kFrame);
  // cmdCancel (0) and cmdOK (1) come first by their indexes. The rest have none and follow in row
  // order, with the option buttons at their place in the table although they sit inside the frame.
  EXPECT_EQ(qtest::TabOrder(&window), (std::vector<QString>{"cmdCancel", "cmdOK", "SSTab1", "optRoundTo(1)",
                                                     "optRoundTo(2)", "cmdHelp"}));
  ui.Add(kDefaultsTab);
  // The rows of the second table go to the end, after cmdHelp, and not next to SSTab1, whose page
  // holds them.
  EXPECT_EQ(qtest::TabOrder(&window), (std::vector<QString>{"cmdCancel", "cmdOK", "SSTab1", "optRoundTo(1)",
                                                     "optRoundTo(2)", "cmdHelp", "txtMinBet", "chkBetType(3)"}));
}

TEST_F(LayoutTest, AWrongNameIndexOrTypeIsARunTimeError) {
  plat::Ui ui = plat::BuildWindow(&window, kWindow, kFrame);
  // Returns the number of the run-time error, or 0 when the lookup succeeds. Another kind of
  // exception is not caught here and would fail the test.
  auto errorOf = [](auto&& lookup) {
    try {
      lookup();
    } catch (const q::RuntimeError& e) {
      return e.Number;
    }
    return 0;
  };
  EXPECT_EQ(errorOf([&] { ui.Get<QPushButton>("cmdSave"); }), 730);
  // The name exists but has no element 5, which gives a different number from an unknown name.
  // Asking for the array without an index, as in the next check, counts as an unknown name.
  EXPECT_EQ(errorOf([&] { ui.Get<QRadioButton>("optRoundTo", 5); }), 340);
  EXPECT_EQ(errorOf([&] { ui.Get<QRadioButton>("optRoundTo"); }), 730) << "an array is reached by its elements";
  // cmdOK exists but is a push button, so it is the requested type that is refused, not the name.
  EXPECT_EQ(errorOf([&] { ui.Get<QLineEdit>("cmdOK"); }), q::ErrTypeMismatch);
  EXPECT_EQ(errorOf([&] { ui.Get<QWidget>("cmdOK"); }), 0) << "a base class is the same control";
  EXPECT_TRUE(ui.Has("optRoundTo", 1));
  EXPECT_FALSE(ui.Has("optRoundTo", 3));
  // A row naming a container that is not built, or a tab the tab control lacks.
  constexpr plat::ControlDef orphan[] = {{.Name = "lblLost", .Container = "fraNowhere"}};
  EXPECT_EQ(errorOf([&] { ui.Add(orphan); }), 730);
  constexpr plat::ControlDef offTab[] = {{.Name = "lblOff", .Container = "SSTab1", .Page = 2}};
  // SSTab1 has pages 0 and 1, so Page 2 is one past the last. It reports the same number as a
  // missing array element.
  EXPECT_EQ(errorOf([&] { ui.Add(offTab); }), 340);
}

// Enter and Esc, sent to the control that has the focus as the operator's key would be.
struct KeyCase {
  const char* What;
  // Given to cmdOK and cmdCancel as they are, so one row can take away the default or cancel role,
  // or disable a button, without a control table of its own.
  uint32_t OkFlags, CancelFlags;
  Qt::Key Key;
  const char* FocusOn;
  int OkClicks, CancelClicks;
  // True in each row, because the buttons are connected only to signal spies. It matters most for
  // Esc, which a plain QDialog answers by rejecting itself.
  bool StaysOpen;
};

TEST_F(LayoutTest, EnterPressesTheDefaultButtonAndEscTheCancelButtonOnly) {
  // The row without a default button puts the focus on cmdOK on purpose: Qt makes push buttons in
  // a dialog auto-default, so Enter would normally click the focused one. Key_Return is the main
  // key and Key_Enter the one on the keypad.
  const KeyCase cases[] = {
      {"Enter in a text box", Default, Cancel, Qt::Key_Return, "txtName", 1, 0, true},
      {"Enter on another button", Default, Cancel, Qt::Key_Enter, "cmdOther", 1, 0, true},
      {"Esc in a text box", Default, Cancel, Qt::Key_Escape, "txtName", 0, 1, true},
      {"Enter without a default button", 0, Cancel, Qt::Key_Return, "cmdOK", 0, 0, true},
      {"Esc without a cancel button leaves the dialog open", Default, 0, Qt::Key_Escape, "txtName", 0, 0, true},
      {"a disabled default button", Default | Disabled, Cancel, Qt::Key_Return, "txtName", 0, 0, true},
      {"a multi-line box keeps its Enter", Default, Cancel, Qt::Key_Return, "txtNotes", 0, 0, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.What);
    QDialog dlg;
    // Built inside the loop because the flags of the two buttons come from the current case.
    const plat::ControlDef controls[] = {
        {.Name = "txtName", .Kind = TextBox, .Rect = {120, 120, 2000, 288}},
        {.Name = "txtNotes", .Kind = TextBox, .Rect = {120, 480, 2000, 600}, .Flags = MultiLine},
        {.Name = "cmdOK", .Kind = CommandButton, .Rect = {120, 1200, 1092, 372}, .Text = "OK", .Flags = c.OkFlags},
        {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {1320, 1200, 1092, 372}, .Text = "Cancel",
         .Flags = c.CancelFlags},
        {.Name = "cmdOther", .Kind = CommandButton, .Rect = {2520, 1200, 1092, 372}, .Text = "Other"},
    };
    plat::Ui ui = plat::BuildWindow(&dlg, {.Name = "frmKeys", .Width = 4000, .Height = 1800}, controls);
    // A spy counts only the signals sent after it is made, so all three must exist before the key
    // is sent.
    QSignalSpy ok(ui.Get<QPushButton>("cmdOK"), &QPushButton::clicked);
    QSignalSpy cancel(ui.Get<QPushButton>("cmdCancel"), &QPushButton::clicked);
    QSignalSpy other(ui.Get<QPushButton>("cmdOther"), &QPushButton::clicked);
    dlg.show();
    // The key goes straight to the named control and climbs to the dialog only if the control
    // leaves it unhandled. Get<QWidget> serves text boxes and buttons alike.
    QTest::keyClick(ui.Get<QWidget>(c.FocusOn), c.Key);
    EXPECT_EQ(ok.count(), c.OkClicks);
    EXPECT_EQ(cancel.count(), c.CancelClicks);
    EXPECT_EQ(other.count(), 0) << "the button with the focus does not take Enter";
    EXPECT_EQ(dlg.isVisible(), c.StaysOpen);
  }
}

TEST_F(LayoutTest, TheBorderStyleDecidesTheWindowManagersButtonsAndSizing) {
  struct BorderCase {
    plat::BorderStyle Border;
    bool MinMax, Frameless, FixedSize;
  };
  // One row for each style: fixed with a frame, sizable with minimize and maximize buttons, and no
  // frame at all, which is fixed in size too.
  for (const BorderCase& c : {BorderCase{FixedSingle, false, false, true}, BorderCase{Sizable, true, false, false},
                              BorderCase{NoBorder, false, true, true}}) {
    QWidget w(nullptr, Qt::Window);
    plat::BuildWindow(&w, {.Name = "frmBorder", .Width = 3000, .Height = 2000, .Border = c.Border}, {});
    Qt::WindowFlags f = w.windowFlags();
    SCOPED_TRACE(static_cast<int>(c.Border));
    // Setting the hints must not lose the window type, which shares the same flags value.
    EXPECT_EQ(w.windowType(), Qt::Window);
    EXPECT_EQ(bool(f & Qt::WindowMinimizeButtonHint), c.MinMax);
    EXPECT_EQ(bool(f & Qt::WindowMaximizeButtonHint), c.MinMax);
    EXPECT_EQ(bool(f & Qt::FramelessWindowHint), c.Frameless);
    if (!c.Frameless) EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    // A fixed size in Qt is a minimum size equal to the maximum, so this comparison tells whether
    // the user can resize the window.
    EXPECT_EQ(w.minimumSize() == w.maximumSize(), c.FixedSize);
    EXPECT_EQ(w.size(), QSize(Px(3000), Py(2000)));
  }
}

TEST_F(LayoutTest, ACaptionThatWouldBeClippedWidensItsControlJustEnough) {
  // The boxes of 300 twips are 20 pixels wide at 96 dots per inch, far too narrow for their
  // captions. lblLater starts without a caption, so building the window finds nothing to fit
  // there.
  constexpr plat::ControlDef controls[] = {
      {.Name = "lblShort", .Rect = {120, 120, 300, 252}, .Text = "A caption far wider than its box"},
      {.Name = "cmdRight", .Kind = CommandButton, .Rect = {3000, 600, 300, 372}, .Text = "System Information...",
       .Flags = GrowLeftward},
      {.Name = "lblWrapped", .Rect = {120, 1200, 300, 600}, .Text = "A caption far wider than its box",
       .Flags = WordWrap},
      {.Name = "cmdOK", .Kind = CommandButton, .Rect = {120, 2000, 1092, 372}, .Text = "OK"},
      {.Name = "lblLater", .Rect = {120, 2600, 300, 252}},
  };
  plat::Ui ui = plat::BuildWindow(&window, {.Name = "frmFit", .Width = 6000, .Height = 3600}, controls);
  auto* label = ui.Get<QLabel>("lblShort");
  // Equal to the size hint means widened just enough. The next check shows that it really grew
  // beyond its designed 300 twips.
  EXPECT_EQ(label->width(), label->sizeHint().width());
  EXPECT_GT(label->width(), Px(300));
  EXPECT_EQ(label->x(), Px(120));
  auto* right = ui.Get<QPushButton>("cmdRight");
  EXPECT_GT(right->width(), Px(300));
  // QRect::right() is the last pixel inside the rectangle, hence the 1. The designed right edge is
  // 3000 + 300 = 3300 twips, so the growth went to the left.
  EXPECT_EQ(right->geometry().right() + 1, Px(3300)) << "keeps its right edge";
  // A wrapping label puts a long caption on more lines, so its width stays as designed.
  EXPECT_EQ(ui.Get<QLabel>("lblWrapped")->width(), Px(300));
  EXPECT_EQ(ui.Get<QPushButton>("cmdOK")->width(), Px(1092)) << "a short caption leaves the button as designed";
  // A caption known only later is fitted when the window asks.
  auto* later = ui.Get<QLabel>("lblLater");
  later->setText(QStringLiteral("A caption set at load, wider than its box"));
  // Setting the text alone does not resize the label; the width changes only with Refit().
  EXPECT_EQ(later->width(), Px(300));
  ui.Refit();
  EXPECT_EQ(later->width(), later->sizeHint().width());
}

}  // namespace
