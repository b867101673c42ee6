#pragma once
// The fixture of the results dialog and board tests: the program's store with a small card
// (races 1 to 3 with four racers each; race 2 offers every pool the payouts board shows), a
// recording shell owning the dialogs, and the no-winner question answered by the real dialog.
#include <QApplication>
#include <QComboBox>
#include <QWidget>

#include "core/store.h"
#include "payouts/card_builder.h"
#include "payouts/frmDisplayOdds.h"
#include "payouts/frmDisplayPayouts.h"
#include "payouts/frmPayoutHandling.h"
#include "support/ui_fixture.h"
#include "support/ui_shell.h"

namespace boardtest {

class BoardsTest : public qtest::UiTest {
 protected:
  BoardsTest() {
    shell.OwnerWidget = &owner;
    for (int16_t r = 1; r <= q::kRaceCount; ++r) q::g.card.Racers(r, 0).Name = q::kNotAvailable;
    q::g.card.RacerIdMode = q::kIdBettingNumber;
    q::g.card.RacerKind = "Horse";
    card.Race(1, {q::btWin, q::btPlace, q::btShow, q::btDailyDouble});
    card.Race(2, {q::btWin, q::btPlace, q::btShow, q::btExacta, q::btTrifecta, q::btDailyDouble});
    card.Race(3, {q::btWin});
    for (int16_t r = 1; r <= 3; ++r) card.Racers(r, 4);
    q::g.card.DefaultRace = 1;
    static q::PayoutHandlingPort dialog;
    q::Port<q::NoWinnerPort>::Install(&dialog);
    // A pool nobody backed is asked about too; unless a test answers otherwise, with the option
    // the dialog opens on.
    qtest::OnModal(QStringLiteral("frmPayoutHandling"), [](QDialog& d) { qtest::Click(d, QStringLiteral("cmdOK")); });
  }
  ~BoardsTest() override {
    q::Port<q::NoWinnerPort>::Install(nullptr);
    q::frmDisplayOdds::CloseBoard();
    q::frmDisplayPayouts::CloseShared();
  }

  // Bets on race 2 of every kind its board shows; the Daily Double runs over races 1 and 2.
  void BetOnRace2() {
    card.Bet("win", 2, q::btWin, "2", {1});
    card.Bet("", 2, q::btWin, "2", {2});
    card.Bet("place", 2, q::btPlace, "2", {1});
    card.Bet("", 2, q::btPlace, "2", {3});
    card.Bet("show", 2, q::btShow, "2", {3});
    card.Bet("exacta", 2, q::btExacta, "2", {1, 2});
    card.Bet("", 2, q::btExacta, "2", {2, 1});
    card.Bet("trifecta", 2, q::btTrifecta, "1", {1, 2, 4});
    card.Bet("dd", 1, q::btDailyDouble, "2", {2, 1});
  }

  static QString Text(const QComboBox* list) { return list->currentText(); }

  QWidget owner;
  qtest::RecordingShell shell;
  ptest::Card card;
};

}  // namespace boardtest
