#pragma once
// The fixture of the ticket windows' tests: the sample card with an empty transaction, a
// recording shell, the ticket windows registered in the betting window's routines, and keys sent
// as an operator types them.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <initializer_list>
#include <string>

#include "betting/betting_routines.h"
#include "betting/sample_card.h"
#include "betting/ticket_windows.h"
#include "core/store.h"
#include "shell/shell_windows.h"
#include "support/ui_fixture.h"
#include "support/ui_shell.h"

namespace ttest {

// Keys sent as an operator types them, to whatever has the focus, and the event loop run between
// them as it runs between two keys of the operator.
struct OperatorKeys {
  // The window shown and active, so the focus moves in it as it does for the operator. (A dialog
  // over an active window counts as active to Qt's own wait before it is: wait for the real thing.)
  static void Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }))
        << window.objectName().toStdString();
    Settle();
  }
  static QWidget* Focused() { return QApplication::focusWidget(); }
  static std::string FocusedName() { return Focused() ? Focused()->objectName().toStdString() : "(none)"; }
  // What the event loop does between two keys of the operator (a box's LostFocus runs there).
  static void Settle() { QApplication::processEvents(); }
  // A key pressed and released where the focus is.
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(Focused(), nullptr);
    QTest::keyClick(Focused(), key, modifiers);
    Settle();
  }
  static void Type(const char* text) {
    for (const char* c = text; *c; ++c) {
      ASSERT_NE(Focused(), nullptr);
      QTest::keyClicks(Focused(), QString(QChar::fromLatin1(*c)));
      Settle();
    }
  }
  // Typed text followed by Enter.
  static void Enter(const char* text = "") {
    if (*text) Type(text);
    Key(Qt::Key_Return);
  }
  // The chooser of a new ticket: Enter takes the race shown, the bettor's letter picks the bettor
  // and Enter there is Place Bets.
  static void TakeRaceShownFor(const char* bettorLetter) {
    EXPECT_EQ(FocusedName(), "comRaceName");
    Enter();
    EXPECT_EQ(FocusedName(), "comBettor");
    Type(bettorLetter);
    Enter();
  }
  // One bet in the bet entry as the operator types it, the focus checked at each step: the amount
  // and Enter, the type's letter and Enter, Space in Boxed, each pick and Enter (a boxed bet then
  // Enter in the empty box after them), then Enter on Accept Bet.
  static void TypeBet(const char* amount, const char* letter, std::initializer_list<const char*> picks,
                      bool boxed = false) {
    Enter(amount);
    EXPECT_EQ(FocusedName(), "comBetType");
    Type(letter);
    Enter();
    if (boxed) {
      EXPECT_EQ(FocusedName(), "chkBoxed");
      Key(Qt::Key_Space);
      Enter();
    }
    int k = 0;
    for (const char* pick : picks) {
      EXPECT_EQ(FocusedName(), "comPick(" + std::to_string(++k) + ")");
      Enter(pick);
    }
    if (boxed) {
      EXPECT_EQ(FocusedName(), "comPick(" + std::to_string(k + 1) + ")") << "a boxed bet takes one more pick";
      Enter();
    }
    EXPECT_EQ(FocusedName(), "cmdAcceptBet");
    Enter();
    EXPECT_EQ(FocusedName(), "txtBetAmt") << "the next bet starts at its amount";
  }
};

class TicketWindowTest : public qtest::UiTest, protected OperatorKeys {
 protected:
  void SetUp() override {
    q::InitStoreAtStartup();
    sample::LoadSampleCard();
    q::RegisterTicketWindows(q::Windows());
  }
  void TearDown() override {
    q::Betting() = q::BettingRoutines{};
    q::Windows().ShowBetDisplay = nullptr;
    q::Windows().ShowEditBettor = nullptr;
    qtest::UiTest::TearDown();
  }

  qtest::RecordingShell shell;
};

}  // namespace ttest
