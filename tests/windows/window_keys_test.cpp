// The windows under the keyboard and the window manager: Tab walks the controls in their order,
// Enter takes the default button and Esc the cancel button exactly where the window has them, and
// fixed windows offer no minimise or maximise button and keep their size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTest>

#include "core/store.h"
#include "support/ui_fixture.h"
#include "support/ui_tab_order.h"
#include "tools/window_catalogue.h"

namespace {

using q::g;

class WindowKeysTest : public qtest::UiTest {
 protected:
  // Runs before each test, because the store has to be set up before the catalogue makes a window.
  void SetUp() override { q::InitStoreAtStartup(); }
  // The catalogued window, shown and active.
  qtest::MadeWindow Show(const char* name) {
    // The lookup result is used unchecked, so `name` must be in the catalogue; an unknown one
    // gives nullptr.
    qtest::MadeWindow made = qtest::FindCatalogueEntry(QString::fromLatin1(name))->Make();
    made.Shown->show();
    made.Window->activateWindow();
    // Keyboard focus needs an active window: without one QApplication::focusWidget() is null. A
    // timeout here is recorded as a failure, but the test carries on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(made.Window));
    // The caller must keep the result in scope while it uses the window, since Owner destroys it
    // on the way out.
    return made;
  }
};

TEST_F(WindowKeysTest, TabWalksTheStartChooserInItsOrder) {
  qtest::MadeWindow made = Show("frmInitialOpen");
  made.Window->findChild<QWidget*>(QStringLiteral("lstFiles"))->setFocus();
  std::vector<QString> walked;
  // The name is read before Tab is pressed, so the first entry is the starting control. Four
  // controls take five readings: the fifth shows that Tab wraps from cmdHelp back to lstFiles.
  for (int i = 0; i < 5; ++i) {
    walked.push_back(QApplication::focusWidget()->objectName());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(walked, (std::vector<QString>{"lstFiles", "cmdOpen", "cmdCancel", "cmdHelp", "lstFiles"}));
}

TEST_F(WindowKeysTest, EnterInTheStartChooserOpensTheSelectedEntryAndEscCancels) {
  {
    qtest::MadeWindow made = Show("frmInitialOpen");
    auto* list = made.Window->findChild<QListWidget*>(QStringLiteral("lstFiles"));
    // Inserted at row 0 and made current, so Enter acts on this path whatever else the list holds.
    list->insertItem(0, QStringLiteral("/cards/spring.qnd"));
    list->setCurrentRow(0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(g.LastOpenedPath, "/cards/spring.qnd");
    EXPECT_FALSE(made.Window->isVisible());
  }
  {
    // The block above left its path here, and SetUp does not run between blocks; without clearing,
    // the last check would see the old path.
    g.LastOpenedPath.clear();
    qtest::MadeWindow made = Show("frmInitialOpen");
    QTest::keyClick(made.Window->findChild<QListWidget*>(QStringLiteral("lstFiles")), Qt::Key_Escape);
    EXPECT_FALSE(made.Window->isVisible());
    EXPECT_EQ(g.LastOpenedPath, "") << "nothing opened";
  }
}

TEST_F(WindowKeysTest, TheAboutBoxClosesOnEnterAndOnEsc) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    // A fresh window for each key, as the first key has already closed the previous one.
    qtest::MadeWindow made = Show("frmAbout");
    QTest::keyClick(made.Window, key);
    EXPECT_FALSE(made.Window->isVisible()) << key;
  }
}

TEST_F(WindowKeysTest, FixedWindowsOfferNoMinimiseOrMaximiseAndKeepTheirSize) {
  struct BorderCase {
    const char* Window;
    bool Sizable;
  };
  const BorderCase cases[] = {{"frmSplash", false}, {"frmInitialOpen", false}, {"frmAbout", false},
                              {"frmPayoutHandling", false}, {"msgbox", false}, {"frmHelp", true},
                              {"frmTransaction", false}, {"frmCloseTransaction", false},
                              // reports and restore
                              {"frmPrint", false}, {"frmSelectRaceAndBetType", false}, {"frmRestore", false}};
  for (const BorderCase& c : cases) {
    SCOPED_TRACE(c.Window);
    qtest::MadeWindow made = Show(c.Window);
    Qt::WindowFlags flags = made.Window->windowFlags();
    EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.Sizable);
    EXPECT_EQ(bool(flags & Qt::WindowMaximizeButtonHint), c.Sizable);
    // Equal minimum and maximum sizes are what fix a window in Qt. For frmHelp, the one sizable
    // case, they must differ and both buttons must be present.
    EXPECT_EQ(made.Window->minimumSize() != made.Window->maximumSize(), c.Sizable);
  }
}

}  // namespace
