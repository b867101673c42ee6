// One whole transaction at the window, from the keyboard alone, through the program's own windows:
// the main window's Betting Window command, the betting window's letter keys, the ticket chooser,
// the bet entry and the closing dialog. What it leaves is read where it lands: the card's tables,
// the recovery file and the printed tickets (the Qt printer's PDF, read back as text).
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <sstream>

#include "betting/betting_routines.h"
#include "betting/betting_windows.h"
#include "betting/frmTransaction.h"
#include "betting/sample_card.h"
#include "betting/ticket_pdf.h"
#include "support/pdf_device.h"
#include "core/printer.h"
#include "files/recovery_file.h"
#include "platform/flexgrid.h"
#include "platform/printer_qt.h"
#include "shell/main_window.h"
#include "shell/shell.h"
#include "shell/shell_windows.h"
#include "support/ui_fixture.h"
#include "ticket_ui_fixture.h"

using namespace q;

namespace {

Money Cents(long long c) { return Money::Cents(c); }

class WholeTransactionTest : public qtest::UiTest, protected ttest::OperatorKeys {
 protected:
  void SetUp() override {
    InitStoreAtStartup();
    sample::LoadSampleCard();
    g.card.RaceCardId = 4242;
    ASSERT_TRUE(dir.isValid());
    recoveryPath = dir.filePath("trans.qdr").toStdString();
    std::ofstream(recoveryPath).flush();
    g.card.RecoveryOn = true;
    g.card.RecoveryPath = recoveryPath;
    g.card.PrintTicketsOn = true;
    g.card.MaxTransInPrinter = 1;
    Windows() = {};
    RegisterBettingWindows(Windows());
    main.reset(NewMainWindow().Owner());
  }
  void TearDown() override {
    if (frmTransaction* w = frmTransaction::Current()) {
      g.betting.TranTicketCount = 0;
      w->close();
    }
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Betting() = {};
    Windows() = {};
    qtest::UiTest::TearDown();
  }

  static plat::FlexGrid& Summary(frmTransaction& w) { return *w.findChild<plat::FlexGrid*>("flxTran"); }
  static QStringList Row(frmTransaction& w, int r) {
    QStringList cells;
    for (int c = 0; c < 5; ++c) cells << Summary(w).TextMatrix(r, c);
    return cells;
  }
  static QString Label(QWidget& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }
  // A letter of the betting window, released where its focus is.
  static void Letter(frmTransaction& w, Qt::Key key) {
    Activate(w);
    Key(key);
  }

  std::string RecoveryText() const {
    std::ifstream in(recoveryPath, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  QTemporaryDir dir;
  std::string recoveryPath;
  std::unique_ptr<QWidget> main;
};

TEST_F(WholeTransactionTest, NewEditedCashedCollectedAndRemovedTicketsAreSoldFinishedRecordedAndPrinted) {
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  const QString pdf = dir.filePath("tickets.pdf");
  plat::QtPrinter qt(qtest::PdfDevice(pdf));
  ScopedPort<Printer> use(qt);

  TheShell().RunCommand("mnuEditPlaceBets");
  frmTransaction* opened = frmTransaction::Current();
  ASSERT_NE(opened, nullptr);
  frmTransaction& w = *opened;
  Activate(w);
  EXPECT_EQ(FocusedName(), "flxTran");

  // S: a new ticket for Carla in race 2: Win $5.00 on 4, a boxed Trifecta $2.00 on 1, 2, 3 and a
  // Daily Double $2.00 on 6 and 6.
  qtest::OnModalOnce("frmTicketHeader", [&](QDialog& chooser) {
    Activate(chooser);
    TakeRaceShownFor("c");
  });
  qtest::OnModalOnce("frmPlaceBets", [&](QDialog& entry) {
    Activate(entry);
    TypeBet("5", "w", {"4"});
    TypeBet("2", "t", {"1", "2", "3"}, true);
    TypeBet("2", "d", {"6", "6"});
    EXPECT_TRUE(ui.Boxes().empty()) << ui.LastBox().Prompt;
    Key(Qt::Key_Return, Qt::ControlModifier);  // Accept Ticket
  });
  Letter(w, Qt::Key_S);

  // S again: Alice's Win $2.00 on 1 in race 2, which the operator then removes.
  qtest::OnModalOnce("frmTicketHeader", [&](QDialog& chooser) {
    Activate(chooser);
    TakeRaceShownFor("a");
  });
  qtest::OnModalOnce("frmPlaceBets", [&](QDialog& entry) {
    Activate(entry);
    TypeBet("2", "w", {"1"});
    Key(Qt::Key_Return, Qt::ControlModifier);
  });
  Letter(w, Qt::Key_S);

  // E: Carla's stored ticket 3 (Win $10.00 on 4) gets a Show $2.50 on 1; F3 accepts the ticket.
  qtest::OnModalOnce("frmTicketHeader", [&](QDialog& chooser) {
    Activate(chooser);
    Enter("3");
  });
  qtest::OnModalOnce("frmPlaceBets", [&](QDialog& entry) {
    Activate(entry);
    TypeBet("2.5", "s", {"1"});
    Key(Qt::Key_F3);
  });
  Letter(w, Qt::Key_E);

  // C: ticket 1 won $7.40 in race 1, which has run; C: Bob still owes $5.00 on ticket 2.
  for (const char* ticket : {"1", "2"}) {
    qtest::OnModalOnce("frmTicketHeader", [&](QDialog& chooser) {
      Activate(chooser);
      ui.Answer(vbOK);
      Enter(ticket);
    });
    Letter(w, Qt::Key_C);
  }
  ASSERT_EQ(ui.Boxes().size(), 2u);
  EXPECT_EQ(ui.Boxes()[0].Prompt, "Cash ticket # 1 for $7.40");
  EXPECT_EQ(ui.Boxes()[1].Prompt, "Collect $5.00 for ticket # 2");

  ASSERT_EQ(Summary(w).Rows(), 6);
  EXPECT_EQ(Row(w, 1), (QStringList{"New ticket", "6", "Carla Diaz", " 2 - Handicap Mile", "$19.00"}));
  EXPECT_EQ(Row(w, 2), (QStringList{"New ticket", "7", "Alice Brown", " 2 - Handicap Mile", "$2.00"}));
  EXPECT_EQ(Row(w, 3), (QStringList{"Edit ticket", "3", "Carla Diaz", " 2 - Handicap Mile", "$2.50"}));
  EXPECT_EQ(Row(w, 4), (QStringList{"Cash ticket", "1", "Alice Brown", " 1 - Maiden Sprint", "-$7.40"}));
  EXPECT_EQ(Row(w, 5), (QStringList{"Collect ticket", "2", "Bob Carter", " 1 - Maiden Sprint", "$5.00"}));

  // R on the second row, reached with the arrow keys: asked, then gone.
  Activate(w);
  while (Summary(w).Row() < 2) Key(Qt::Key_Down);
  EXPECT_EQ(Summary(w).Row(), 2);
  ui.Answer(vbYes);
  Key(Qt::Key_R);
  EXPECT_EQ(ui.LastBox().Prompt,
            "Are you sure you want to remove the changes that you made to \r\nticket #7 from this transaction?");
  ASSERT_EQ(Summary(w).Rows(), 5);
  EXPECT_EQ(Label(w, "lblBetAmt"), "$21.50");
  EXPECT_EQ(Label(w, "lblCashed"), "$7.40");
  EXPECT_EQ(Label(w, "lblCollected"), "$5.00");
  EXPECT_EQ(Label(w, "lblNet"), "$19.10");

  // F: the closing dialog asks for the net; the operator hands over $19.10 and presses Enter.
  qtest::OnModalOnce("frmCloseTransaction", [&](QDialog& d) {
    Activate(d);
    EXPECT_EQ(Label(d, "lblCollect"), "Collect $19.10");
    EXPECT_EQ(Label(d, "lblCollDist"), "Collected:");
    EXPECT_EQ(FocusedName(), "txtCollDist");
    auto* box = static_cast<QLineEdit*>(Focused());
    EXPECT_EQ(box->text(), "19.10");
    EXPECT_EQ(box->selectedText(), box->text()) << "typing replaces it";
    Enter("19.10");
  });
  Letter(w, Qt::Key_F);
  EXPECT_EQ(qtest::ModalCount("frmCloseTransaction"), 1);
  EXPECT_EQ(Summary(w).Rows(), 1) << "the window starts again empty";
  EXPECT_EQ(g.betting.TranTicketCount, 0);

  // The card: the new ticket, the edited one, the cashed and the collected one.
  const RaceCard& card = g.card;
  EXPECT_EQ(card.LastTicketNbr, 6) << "the removed ticket never reached the card";
  struct StoredTicket {
    int32_t nbr;
    int16_t race, bettor;
    long long amtBet, collected, amtWon, distributed;
    int32_t firstBet, lastBet;
  };
  const StoredTicket tickets[] = {
      {1, 1, 1, 800, 800, 740, 740, 1, 2},    {2, 1, 2, 500, 500, 0, 0, 3, 3},
      {3, 2, 3, 1250, 1250, 0, 0, 1, 6},     {6, 2, 3, 1900, 1900, 0, 0, 3, 5},
  };
  for (const StoredTicket& t : tickets) {
    const Ticket& s = card.Tickets(t.nbr);
    EXPECT_EQ(s.TicketNbr, t.nbr);
    EXPECT_EQ(s.Race, t.race) << t.nbr;
    EXPECT_EQ(s.Bettor, t.bettor) << t.nbr;
    EXPECT_EQ(s.AmtBet, Cents(t.amtBet)) << t.nbr;
    EXPECT_EQ(s.Collected, Cents(t.collected)) << t.nbr;
    EXPECT_EQ(s.AmtWon, Cents(t.amtWon)) << t.nbr;
    EXPECT_EQ(s.Distributed, Cents(t.distributed)) << t.nbr;
    EXPECT_EQ(s.FirstBet, t.firstBet) << t.nbr;
    EXPECT_EQ(s.LastBet, t.lastBet) << t.nbr;
  }
  struct StoredBet {
    int32_t slot, ticket;
    int16_t type;
    long long amount, total;
    bool boxed;
    std::array<int16_t, 6> picks;
  };
  const StoredBet race2[] = {
      {1, 3, btWin, 1000, 1000, false, {4}},      {2, 5, btPlace, 400, 400, false, {2}},
      {3, 6, btWin, 500, 500, false, {4}},        {4, 6, btTrifecta, 200, 1200, true, {1, 2, 3}},
      {5, 6, btDailyDouble, 200, 200, false, {6, 6}}, {6, 3, btShow, 250, 250, false, {1}},
  };
  for (const StoredBet& b : race2) {
    const Bet& s = card.Bets(2, b.slot);
    EXPECT_EQ(s.TicketNbr, b.ticket) << b.slot;
    EXPECT_EQ(s.BetType, b.type) << b.slot;
    EXPECT_EQ(s.Amount, Cents(b.amount)) << b.slot;
    EXPECT_EQ(s.Total, Cents(b.total)) << b.slot;
    EXPECT_EQ(s.Boxed, b.boxed) << b.slot;
    EXPECT_EQ(s.Picks.items, b.picks) << b.slot;
  }
  EXPECT_EQ(card.Bets(2, 7).BetType, 0) << "the removed ticket's bet took no slot";
  EXPECT_TRUE(g.DataChanged);

  // The recovery file: one line per bet of each entry, in the entries' order, all of one stamp.
  const std::string text = RecoveryText();
  std::vector<RecoveryRecord> lines;
  for (size_t pos = 0; pos < text.size();) {
    const size_t end = text.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos) << "a line cut short";
    RecoveryRecord rec;
    ASSERT_EQ(DecodeRecoveryLine(std::string_view(text).substr(pos, end + 2 - pos), rec), RecoveryLineKind::Record);
    lines.push_back(rec);
    pos = end + 2;
  }
  struct Line {
    const char* action;
    int32_t ticket;
    int16_t type;
    long long amount, collectTo, distributeTo;
    int32_t slot;
  };
  // New bets carry no slot yet; the removed entry, which lost its number, writes a "Canc" line
  // for the bet it freed (the restore skips such lines).
  const Line expected[] = {
      {"New ", 6, btWin, 500, 1900, 0, 0},        {"New ", 6, btTrifecta, 200, 1900, 0, 0},
      {"New ", 6, btDailyDouble, 200, 1900, 0, 0}, {"Canc", 0, 0, 0, 200, 0, 0},
      {"Edit", 3, btWin, 1000, 1250, 0, 1},       {"Edit", 3, btShow, 250, 1250, 0, 0},
      {"Cash", 1, btWin, 200, 800, 740, 1},       {"Cash", 1, btExacta, 100, 800, 740, 2},
      {"Cash", 2, btShow, 500, 500, 0, 3},
  };
  ASSERT_EQ(lines.size(), std::size(expected)) << text;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].Stamp, lines[0].Stamp) << i;
    EXPECT_EQ(lines[i].RaceCardId, 4242) << i;
    EXPECT_EQ(lines[i].Action, expected[i].action) << i;
    EXPECT_EQ(lines[i].TicketNbr, expected[i].ticket) << i;
    EXPECT_EQ(lines[i].BetType, expected[i].type) << i;
    EXPECT_EQ(lines[i].Amount, Cents(expected[i].amount)) << i;
    EXPECT_EQ(lines[i].CollectTo, Cents(expected[i].collectTo)) << i;
    EXPECT_EQ(lines[i].DistributeTo, Cents(expected[i].distributeTo)) << i;
    EXPECT_EQ(lines[i].BetSlot, expected[i].slot) << i;
  }

  // The printed tickets: the new one and the edited one, read back from the PDF in their columns.
  ASSERT_EQ(qt.LastFile(), pdf);
  const QStringList printed = trantest::TicketPdfLines(pdftotext, pdf);
  // The Daily Double's second pick is race 3's number 6.
  const QStringList page = {
      "   **** Quendle - www.halverix.example **** 4242 - Spring Meeting ****",
      "   Ticket#:  6      Race:  2 - Handicap Mile      Bettor: Carla Diaz",
      "   Amount  Type         Pick  Bet#   Name             Pgm#   PP     Bet Total",
      "   $5.00   Win           1     4     Morning Glory 2   4     4      $5.00",
      "   $2.00   Trifecta Box  1     1     Bluebell Girl 2   1     1      $12.00",
      "                         2     2     Iron Duke 2       2     2",
      "                         3     3     Tin Soldier 2     3     3",
      "   $2.00   D Double      1     6     Quiet Storm 2     6     6      $2.00",
      "                         2     6     Silver Lining 3   6     6",
      "   **** Quendle - www.halverix.example **** 4242 - Spring Meeting ****",
      "   Ticket#:  3      Race:  2 - Handicap Mile      Bettor: Carla Diaz",
      "   Amount  Type         Pick  Bet#   Name             Pgm#   PP     Bet Total",
      "   $10.00  Win           1     4     Morning Glory 2   4     4      $10.00",
      "   $2.50   Show          1     1     Bluebell Girl 2   1     1      $2.50",
  };
  ASSERT_EQ(printed.size(), page.size()) << printed.join(u'\n').toStdString();
  for (int i = 0; i < page.size(); ++i) EXPECT_EQ(printed[i].toStdString(), page[i].toStdString()) << i;
}

}  // namespace
