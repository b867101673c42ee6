/*
 * Makes the three ticket windows on the sample card, each from a reset transaction, so that what
 * an earlier window left in the betting state does not show. The state is filled in first and
 * Form_Load called after it. BetEntryWindow alone goes on to work the loaded form, entering a bet
 * through its controls.
 */
#include "tools/ticket_catalogue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QCheckBox>

#include "betting/frmBetDisplay.h"
#include "betting/frmPlaceBets.h"
#include "betting/frmTicketHeader.h"
#include "betting/sample_card.h"
#include "betting/ticket_bets.h"
#include "betting/ticket_chooser.h"
#include "betting/transaction.h"
#include "core/store.h"

namespace qtest {
namespace {

void FreshTransaction() {
  sample::LoadSampleCard();
  q::g.betting = q::BettingState{};
  q::g.SelRace = 0;
  q::g.SelBettor = 0;
  q::g.SelTicket = 0;
}

}  // namespace

QWidget* TicketChooserWindow(const char* ticketAction) {
  FreshTransaction();
  q::g.betting.TicketAction = ticketAction;
  auto* chooser = new q::frmTicketHeader(nullptr);
  chooser->Form_Load();
  return chooser;
}

QWidget* BetEntryWindow(int betType, bool boxed) {
  FreshTransaction();
  if (betType == 0) {
    q::g.betting.TicketAction = q::kActEdit;
    q::ChooseTicketToEdit("3");
  } else if (betType < 0) {
    // A new ticket of this transaction on race 2, opened again after race 2's results came in.
    q::g.card.Races(2).Results(1) = 4;
    q::g.betting.TicketAction = q::kActNew;
    // StartNewTicket runs in the mode kActNew and leaves CurTranTicket at the entry used below;
    // the mode changes to kActENew only once the bet is in place.
    q::StartNewTicket(2, 3, q::TakeNewTicketNumber());
    q::TranTicket& entry = q::g.betting.TranTickets(q::g.betting.CurTranTicket);
    entry.NewAmtBet = entry.CollectTo = q::Money::Units(2);
    q::TranBet& bet = q::g.betting.TranBets(q::AppendTranBet());
    bet.TicketNbr = entry.TicketNbr;
    bet.Race = 2;
    bet.BetType = q::btWin;
    bet.Amount = bet.Total = q::Money::Units(2);
    // Runner 4 is also the winner set above, so this 2.00 Win bet is a winning one.
    bet.Picks(1) = 4;
    entry.Action = q::g.betting.TicketAction = q::kActENew;
    q::g.SelTicket = entry.TicketNbr;
  } else {
    q::g.betting.TicketAction = q::kActNew;
    q::StartNewTicket(2, 1, q::TakeNewTicketNumber());
  }
  auto* entry = new q::frmPlaceBets(nullptr);
  entry->Form_Load();
  if (betType > 0) {
    entry->txtBetAmt->setText(QStringLiteral("2.00"));
    entry->cmdBetType_Click(betType);
    if (boxed) entry->chkBoxed->setChecked(true);
    const int picks = boxed ? 4 : q::RequiredPicks(static_cast<int16_t>(betType));
    // Pick k takes row k - 1, so no two picks share a row; a boxed bet gets four picks whatever
    // its type.
    for (int k = 1; k <= picks; ++k) entry->comPick[static_cast<size_t>(k)]->setCurrentIndex(k - 1);
    entry->txtBetAmt->setFocus();
  }
  return entry;
}

QWidget* BetDisplayWindow() {
  FreshTransaction();
  q::g.SelRace = 1;
  q::g.SelBetSlot = 2;
  auto* display = new q::frmBetDisplay(nullptr);
  display->Form_Load();
  return display;
}

}  // namespace qtest
