// The key and focus events of controls: a window that sees every key release first and keeps the
// keys it uses, KeyPress that lets a character through or drops it, and LostFocus only when the
// focus moves on inside the window, after the control has taken its leave.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "platform/control_events.h"
#include "support/ui_fixture.h"

namespace {

// A dialog with two text boxes inside a frame of their own, shown and active.
class ControlEventsTest : public qtest::UiTest {
 protected:
  ControlEventsTest() {
    auto* frame = new QWidget(&dlg);
    auto* layout = new QVBoxLayout(frame);
    first = new QLineEdit(frame);
    second = new QLineEdit(frame);
    first->setObjectName("first");
    second->setObjectName("second");
    layout->addWidget(first);
    layout->addWidget(second);
    dlg.show();
    dlg.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dlg; }));
    first->setFocus();
  }
  QDialog dlg;
  QLineEdit* first = nullptr;
  QLineEdit* second = nullptr;
  std::vector<std::string> seen;
};

TEST_F(ControlEventsTest, TheWindowSeesEachReleaseOnceAndFirstAndKeepsTheKeysItUses) {
  plat::PreviewKeyUp(&dlg, [&](int key, Qt::KeyboardModifiers shift) {
    seen.push_back("window " + QKeySequence(key | shift).toString().toStdString());
    return key == Qt::Key_F2;
  });
  plat::OnKeyUp(first, [&](int key, Qt::KeyboardModifiers) {
    seen.push_back("first " + QKeySequence(key).toString().toStdString());
  });
  QTest::keyClick(first, Qt::Key_A);
  QTest::keyClick(first, Qt::Key_F2);  // used by the window: the box never sees it
  QTest::keyClick(first, Qt::Key_T, Qt::ControlModifier);
  QTest::keyClick(first, Qt::Key_T, Qt::ControlModifier);  // the same key again is a new key
  // Released in a box the preview watches through its parents: still one key.
  QTest::keyClick(second, Qt::Key_B);
  EXPECT_EQ(seen, (std::vector<std::string>{"window A", "first A", "window F2", "window Ctrl+T", "first T",
                                            "window Control", "first Control", "window Ctrl+T", "first T",
                                            "window Control", "first Control", "window B"}));
}

TEST_F(ControlEventsTest, AKeyPressHandlerDropsCharactersAndNeverSeesKeysThatTypeNone) {
  std::vector<int> codes;
  plat::OnKeyPress(first, [&](int ascii) {
    codes.push_back(ascii);
    return ascii >= '0' && ascii <= '9';
  });
  QTest::keyClicks(first, "4x2");
  QTest::keyClick(first, Qt::Key_Left);
  QTest::keyClick(first, Qt::Key_Backspace);
  EXPECT_EQ(first->text(), "42") << "x dropped, and the Backspace after Left moved the cursor";
  EXPECT_EQ(codes, (std::vector<int>{'4', 'x', '2', 8}));
}

TEST_F(ControlEventsTest, LostFocusComesWhenTheFocusMovesOnInTheWindowAndWhatItDoesStays) {
  int lost = 0;
  bool takeBack = true;
  plat::OnLostFocus(first, [&] {
    ++lost;
    if (!takeBack) return;
    first->setFocus();
    first->selectAll();
  });
  first->setText("12.50");
  second->setFocus();
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(QApplication::focusWidget(), first);
  EXPECT_EQ(first->selectedText(), "12.50") << "the box's own leave came first";

  // Another window taking the activation is no move inside this one.
  QDialog other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
  EXPECT_EQ(lost, 1);
  takeBack = false;
  dlg.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dlg; }));
  second->setFocus();
  EXPECT_EQ(lost, 2);
  EXPECT_EQ(QApplication::focusWidget(), second);
}

}  // namespace
