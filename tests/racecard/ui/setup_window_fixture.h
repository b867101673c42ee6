#pragma once
// The race card setup's window tests: a new card with two named races, a recording shell, and
// the setup window opened, shown and active, driven through its controls.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>

#include "racecard/card_helpers.h"
#include "core/store.h"
#include "platform/flexgrid.h"
#include "platform/sstab.h"
#include "racecard/frmRaceCard.h"
#include "support/ui_fixture.h"
#include "support/ui_shell.h"

namespace setuptest {

class SetupWindowTest : public qtest::UiTest {
 public:  // the cases of a table reach the helpers too
  SetupWindowTest() {
    q::InitStoreAtStartup();
    q::ResetRaceCard();
    q::g.card.Races(1).Name = "Opener";
    q::g.card.Races(2).Name = "Second";
    q::g.card.RacerKind = "Horse";
  }

  // The setup opened on the card as it is now, shown and active.
  q::frmRaceCard& Open() {
    setup = std::make_unique<q::frmRaceCard>(nullptr);
    setup->show();
    setup->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(setup.get()));
    return *setup;
  }

  template <class W>
  W* Get(const char* name, int index = -1) {
    QString n = QString::fromLatin1(name);
    if (index >= 0) n += QStringLiteral("(%1)").arg(index);
    return qtest::Child<W>(*setup, n);
  }
  QLineEdit* Box(const char* name, int index = -1) { return Get<QLineEdit>(name, index); }
  QCheckBox* Check(const char* name, int index = -1) { return Get<QCheckBox>(name, index); }
  void Type(const char* name, const char* text, int index = -1) { Box(name, index)->setText(QString::fromUtf8(text)); }
  void Press(const char* name) { qtest::Click(*setup, QString::fromLatin1(name)); }
  plat::SSTab* Tabs() { return Get<plat::SSTab>("SSTab1"); }
  plat::FlexGrid* Grid() { return Get<plat::FlexGrid>("flxRacers"); }
  // Chooses the entry of `race` in a Go To Race list, as the operator does.
  void GoTo(const char* list, int race) {
    QComboBox* box = Get<QComboBox>(list);
    box->setCurrentIndex(box->findData(race));
  }
  // The grid's cells of one column, rows 1 to the last.
  std::vector<std::string> Column(int col) {
    std::vector<std::string> cells;
    for (int r = 1; r < Grid()->Rows(); ++r) cells.push_back(Grid()->TextMatrix(r, col).toStdString());
    return cells;
  }
  // The focus arriving in a control as the operator brings it there (by Tab or the mouse), whether
  // or not its window is the active one.
  static void FocusIn(QWidget* control, Qt::FocusReason reason) {
    QFocusEvent in(QEvent::FocusIn, reason);
    QApplication::sendEvent(control, &in);
  }
  // Lets the focus events queued by a move of the focus run.
  static void Settle() { QApplication::processEvents(); }

  using qtest::UiTest::ui;
  qtest::RecordingShell shell;
  std::unique_ptr<q::frmRaceCard> setup;
};

}  // namespace setuptest
