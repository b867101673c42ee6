// The KeyUp of controls, and a window that sees every key release first and keeps the keys it
// uses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "platform/key_events.h"
#include "support/ui_fixture.h"

namespace {

// A dialog with two text boxes inside a frame of their own, shown and active.
class KeyEventsTest : public qtest::UiTest {
 protected:
  KeyEventsTest() {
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

TEST_F(KeyEventsTest, TheWindowSeesEachReleaseOnceAndFirstAndKeepsTheKeysItUses) {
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

// A chord whose release comes without the Ctrl still held (as a quick Ctrl+Enter arrives from the
// desktop) is the chord that was pressed; a key pressed bare stays bare.
TEST_F(KeyEventsTest, AReleaseCarriesTheModifiersItsKeyWasPressedWith) {
  std::vector<Qt::KeyboardModifiers> window, box;
  plat::PreviewKeyUp(&dlg, [&](int, Qt::KeyboardModifiers shift) {
    window.push_back(shift);
    return false;
  });
  plat::OnKeyUp(first, [&](int, Qt::KeyboardModifiers shift) { box.push_back(shift); });
  QTest::keyPress(first, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyRelease(first, Qt::Key_Return, Qt::NoModifier);
  QTest::keyPress(first, Qt::Key_Return, Qt::NoModifier);
  QTest::keyRelease(first, Qt::Key_Return, Qt::NoModifier);
  QTest::keyPress(first, Qt::Key_B, Qt::NoModifier);
  QTest::keyRelease(first, Qt::Key_B, Qt::ShiftModifier);
  // The last is the Shift key's own release, which carries nothing.
  const std::vector<Qt::KeyboardModifiers> expected = {Qt::ControlModifier, Qt::NoModifier, Qt::ShiftModifier,
                                                       Qt::NoModifier};
  EXPECT_EQ(window, expected);
  EXPECT_EQ(box, expected);
}

}  // namespace
