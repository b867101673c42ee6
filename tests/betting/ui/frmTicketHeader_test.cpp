// The ticket chooser in its three modes: what it opens on, its ticket numbers, the race box and
// the ticket list under the keyboard, the refusals and their swallowed Enter, cash and collect of
// one ticket and of a block, Add New Bettor and help.
#include "betting/frmTicketHeader.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ticket_ui_fixture.h"
#include "core/ui_port.h"
#include "platform/flexgrid.h"
#include "racecard/bettor_editor.h"
#include "shell/program_help.h"
#include "support/ui_tab_order.h"

using namespace q;

namespace {

// Drives the ticket chooser with real key events and reads the outcome from its controls, from the
// shared store g and from the recorded messages. The chooser takes its mode from
// g.betting.TicketAction, so Open sets that first, then constructs, loads and shows the window. A
// ticket chosen there becomes an entry of the transaction, and the bet entry is called with
// g.betting.CurTranTicket pointing at it. The fixture reloads the sample card before every test,
// but choosers opened within one test share g.SelRace, g.SelBettor and the transaction, so the
// order of steps matters.
class TicketHeaderTest : public ttest::TicketWindowTest {
 protected:
  // The chooser in `action`, loaded and shown, as the betting window opens it.
  std::unique_ptr<frmTicketHeader> Open(const char* action) {
    // The mode travels through the store, not through an argument, so it has to be set before the
    // chooser loads.
    g.betting.TicketAction = action;
    auto chooser = std::make_unique<frmTicketHeader>(nullptr);
    chooser->Form_Load();
    Activate(*chooser);
    return chooser;
  }
  // Reads one column from row 1 down, since row 0 holds the headings. A list of headings only
  // gives an empty vector.
  static std::vector<std::string> Column(const plat::FlexGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int r = 1; r < grid.Rows(); ++r) cells.push_back(grid.TextMatrix(r, col).toStdString());
    return cells;
  }
  // The bet entry stands in as "opened on the current entry", recording which entry that was.
  void RecordBetEntry() {
    // Takes the place of the real bet entry, so a test can see the hand-over without a second
    // window. It has to be installed before the key that places or edits bets.
    Betting().ShowPlaceBets = [this](QWidget*) { betEntryOpenedOn.push_back(g.betting.CurTranTicket); };
  }
  // These are positions in TranTickets, which count from 1, not ticket numbers: ticket 6 as the
  // first entry is recorded as 1.
  std::vector<int32_t> betEntryOpenedOn;
};

// NewTicketCount holds how many new numbers are taken beyond the stored tickets 1 to 5. The first
// opening makes it 1 and shows 6; Escape puts it back to 0, so the second opening shows 6 again.
// reject() leaves it at 1, so the third opening shows 7.
TEST_F(TicketHeaderTest, NewModeOpensOnTheFirstOpenRaceWithTheNextNumberWhichCloseGivesBack) {
  auto chooser = Open(kActNew);
  EXPECT_EQ(chooser->windowTitle(), "Start a New Ticket");
  EXPECT_EQ(chooser->comRaceName->currentText(), "   2 - Handicap Mile") << "race 1 has run";
  EXPECT_EQ(g.SelRace, 2);
  EXPECT_EQ(chooser->txtTicketNbr->text(), "6");
  EXPECT_FALSE(chooser->txtTicketNbr->isEnabled());
  EXPECT_EQ(chooser->cmdEdit->text(), "Place Bets");
  EXPECT_EQ(chooser->cmdEdit->toolTip(), "Place bets on selected race and bettor. (F2 or Ctrl + P)");
  EXPECT_FALSE(chooser->flxBets->isVisible());
  EXPECT_FALSE(chooser->chkContinue->isVisible());
  EXPECT_TRUE(chooser->chkDefault->isChecked()) << "race 2 is the default race";
  EXPECT_EQ(FocusedName(), "comRaceName") << "the ticket box is disabled";
  EXPECT_EQ(chooser->comBettor->count(), 3) << "no all-bettors entry";
  // Index -1 means that no bettor is chosen yet; the operator has to pick one before bets can be
  // placed.
  EXPECT_EQ(chooser->comBettor->currentIndex(), -1);
  EXPECT_EQ(g.betting.NewTicketCount, 1);
  Key(Qt::Key_Escape);
  EXPECT_FALSE(chooser->isVisible());
  EXPECT_EQ(g.betting.NewTicketCount, 0);

  // Reopened, it shows the same number; closed by its close box, it keeps it.
  chooser = Open(kActNew);
  EXPECT_EQ(chooser->txtTicketNbr->text(), "6");
  // reject() stands for the window's close box, which unlike Escape does not give the number back.
  chooser->reject();
  EXPECT_EQ(g.betting.NewTicketCount, 1);
  chooser = Open(kActNew);
  EXPECT_EQ(chooser->txtTicketNbr->text(), "7");
}

// Cash mode is used because the ticket list and chkContinue, both hidden in New mode, are shown in
// it.
TEST_F(TicketHeaderTest, TabWalksTheChooserInItsOrder) {
  auto chooser = Open(kActCash);
  EXPECT_EQ(qtest::TabOrder(chooser.get()),
            (std::vector<QString>{"txtTicketNbr", "comRaceName", "comBettor", "flxBets", "cmdEdit", "cmdNewBettor",
                                  "cmdCancel", "cmdHelp", "chkContinue", "chkDefault"}));
}

TEST_F(TicketHeaderTest, NewModeWithEveryRaceRunTakesNoNumber) {
  // A first result other than 0 is enough for a race to count as run, so this leaves no open race
  // on the card.
  for (int16_t r = 1; r <= 8; ++r) g.card.Races(r).Results(1) = 1;
  auto chooser = Open(kActNew);
  EXPECT_EQ(ui.Events(), (std::vector<std::string>{"beep", "box:Results for all races have been entered!\n\rNo bets can be placed!"}));
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly + vbExclamation);
  EXPECT_EQ(chooser->comRaceName->count(), 0);
  EXPECT_EQ(chooser->txtTicketNbr->text(), "");
  EXPECT_EQ(chooser->cmdEdit->text(), "Edit Ticket");
  EXPECT_EQ(g.betting.NewTicketCount, 0);
  // Cancel has no number to give back here, so the count must stay at 0 and not drop to -1.
  qtest::Click(*chooser, "cmdCancel");
  EXPECT_EQ(g.betting.NewTicketCount, 0);
}

TEST_F(TicketHeaderTest, NewModeNeedsABettorAndHandsTheNewEntryToTheBetEntry) {
  RecordBetEntry();
  auto chooser = Open(kActNew);
  // With no bettor chosen the command is refused before an entry is made. The focus moves to the
  // bettor box, which is why the letter typed next lands there.
  Key(Qt::Key_F2);
  EXPECT_EQ(ui.LastBox().Prompt, "Please select a bettor for the ticket!");
  EXPECT_EQ(FocusedName(), "comBettor");
  EXPECT_TRUE(betEntryOpenedOn.empty());
  Type("b");  // the list finds Bob Carter
  EXPECT_EQ(g.SelBettor, 2);
  Key(Qt::Key_P, Qt::ControlModifier);
  // The 1 is the position of the new entry in the transaction; its ticket number, 6, is read from
  // the entry itself below.
  EXPECT_EQ(betEntryOpenedOn, (std::vector<int32_t>{1}));
  const TranTicket& entry = g.betting.TranTickets(1);
  EXPECT_EQ(entry.Action, kActNew);
  EXPECT_EQ(entry.TicketNbr, 6);
  EXPECT_EQ(entry.Race, 2);
  EXPECT_EQ(entry.Bettor, 2);
  EXPECT_FALSE(chooser->isVisible());
  EXPECT_EQ(g.betting.NewTicketCount, 1) << "the number stays taken after the bet entry ran";
  EXPECT_EQ(g.SelTicket, 0);
}

TEST_F(TicketHeaderTest, TheRaceBoxTakesTypedNumbersAndBeepsAtAnyOther) {
  auto chooser = Open(kActEdit);
  EXPECT_EQ(chooser->windowTitle(), "Select a Ticket to Edit");
  // SelRace 0: the box shows the all-races entry while the list holds the default race's tickets.
  EXPECT_EQ(chooser->comRaceName->currentText(), " All w/out Results");
  // Tickets 3 and 5 belong to race 2, the default race. Ticket 4 is in race 3 and appears only
  // once that race or all races are chosen.
  EXPECT_EQ(Column(*chooser->flxBets, 0), (std::vector<std::string>{"3", "5"}));
  EXPECT_EQ(chooser->flxBets->TextMatrix(0, 5), "Distributed");
  EXPECT_EQ(chooser->flxBets->Row(), 2) << "the last row is the current row";

  chooser->comRaceName->setFocus();
  chooser->comRaceName->lineEdit()->selectAll();
  // Beeps are compared with the count at this point, so any made while opening do not matter.
  int beeps = ui.Beeps();
  Type("x1");  // the letter beeps and is dropped
  EXPECT_EQ(ui.Beeps(), beeps + 1);
  EXPECT_EQ(chooser->comRaceName->currentText(), "1");
  Key(Qt::Key_Return);  // race 1 has run: not in the list
  // Only a lower bound is checked: the letter gave one beep and the refused race must give at
  // least one more.
  EXPECT_GE(ui.Beeps(), beeps + 2);
  EXPECT_EQ(FocusedName(), "comRaceName");
  EXPECT_EQ(chooser->comRaceName->currentIndex(), -1);

  // Selecting the text makes the typed digit replace what the box shows instead of being added to
  // it.
  chooser->comRaceName->lineEdit()->selectAll();
  Enter("3");
  EXPECT_EQ(chooser->comRaceName->currentText(), "   3 - Derby Trial");
  EXPECT_EQ(g.SelRace, 3);
  EXPECT_FALSE(chooser->chkDefault->isChecked());
  EXPECT_EQ(Column(*chooser->flxBets, 0), (std::vector<std::string>{"4"}));
  EXPECT_EQ(FocusedName(), "comBettor");

  // "Set as default" makes the chosen race the default; the all-races entry makes it 0.
  chooser->chkDefault->setChecked(true);
  EXPECT_EQ(g.card.DefaultRace, 3);
  chooser->comRaceName->setFocus();
  chooser->comRaceName->lineEdit()->selectAll();
  Enter("0");
  EXPECT_EQ(chooser->comRaceName->currentText(), " All w/out Results");
  // Tickets 1 and 2 are missing even under all races, because their race 1 has run and their bets
  // can no longer be edited.
  EXPECT_EQ(Column(*chooser->flxBets, 0), (std::vector<std::string>{"3", "4", "5"}));
  chooser->chkDefault->setChecked(true);
  EXPECT_EQ(g.card.DefaultRace, 0);
  // Changing the default race does not count as a change to the card's data.
  EXPECT_FALSE(g.DataChanged);
}

// A refusal shows its message, sets g.AbortFlag and leaves the typed number selected. The next
// Enter is used up clearing the flag, so the same number is not refused a second time by the key
// that closed the message.
TEST_F(TicketHeaderTest, ARefusalsEnterIsSwallowedAndEditOpensTheBetEntryOnTheStoredTicket) {
  RecordBetEntry();
  auto chooser = Open(kActEdit);
  EXPECT_EQ(FocusedName(), "txtTicketNbr");
  Enter("1");
  EXPECT_EQ(ui.LastBox().Prompt, "The race for this ticket is complete!\n\rBets on this ticket cannot be edited!");
  EXPECT_TRUE(g.AbortFlag);
  EXPECT_EQ(chooser->txtTicketNbr->selectedText(), "1");
  // The Enter that closed the message reaches the box once more: it only clears the flag.
  size_t boxes = ui.Boxes().size();
  Key(Qt::Key_Return);
  EXPECT_EQ(ui.Boxes().size(), boxes);
  EXPECT_FALSE(g.AbortFlag);
  Enter("9");
  EXPECT_EQ(ui.LastBox().Prompt, "Invalid Ticket Number for this file!");
  // This Enter is spent on the second refusal's flag, so ticket 3 is typed with no refusal
  // pending.
  Key(Qt::Key_Return);
  EXPECT_TRUE(betEntryOpenedOn.empty());

  Type("3");  // the box's text was selected: "3" replaces it
  Key(Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(betEntryOpenedOn, (std::vector<int32_t>{1}));
  EXPECT_EQ(g.betting.TranTickets(1).TicketNbr, 3);
  EXPECT_EQ(g.betting.TranTickets(1).Action, kActEdit);
  // Opening a stored ticket for editing brings its bets into the transaction; ticket 3 has one.
  EXPECT_EQ(g.betting.TranBetCount, 1);
  EXPECT_FALSE(chooser->isVisible());
}

TEST_F(TicketHeaderTest, ADoubleClickedRowIsActedOnAfterTheWaitAndTheKeysActOnTheRowTheArrowsReached) {
  RecordBetEntry();
  // The double click waits on the clock before it acts. A clock that moves on by itself lets that
  // wait run out inside the test.
  clock.SetAutoAdvance(0.1);
  {
    auto chooser = Open(kActEdit);
    // The signal is emitted directly, without a mouse, so the row it acts on must be made current
    // first.
    chooser->flxBets->setRow(1);
    emit chooser->flxBets->DblClick();
    EXPECT_EQ(chooser->txtTicketNbr->text(), "3");
    ASSERT_EQ(betEntryOpenedOn.size(), 1u);
    EXPECT_EQ(g.betting.TranTickets(1).TicketNbr, 3);
  }
  {
    // A list of headings only: the number read is 0 and nothing runs.
    g.SelRace = 4;
    auto chooser = Open(kActEdit);
    EXPECT_EQ(chooser->flxBets->Rows(), 1);
    emit chooser->flxBets->DblClick();
    EXPECT_EQ(betEntryOpenedOn.size(), 1u);
    EXPECT_TRUE(chooser->isVisible());
  }
  {
    // The race chosen in the block above is still in the store and would leave the list empty
    // again.
    g.SelRace = 0;
    auto chooser = Open(kActEdit);
    chooser->flxBets->setFocus();  // the focus takes the current (last) row, ticket 5
    EXPECT_EQ(chooser->txtTicketNbr->text(), "5");
    Key(Qt::Key_Up);
    EXPECT_EQ(chooser->txtTicketNbr->text(), "3") << "the box follows the row";
    Key(Qt::Key_Return);
    ASSERT_EQ(betEntryOpenedOn.size(), 2u);
    // The entry is found through CurTranTicket because ticket 3 was already opened in the first
    // block, so its position is not assumed.
    EXPECT_EQ(g.betting.TranTickets(g.betting.CurTranTicket).TicketNbr, 3) << "the row the arrow moved to";
  }
}

TEST_F(TicketHeaderTest, CashOneTicketAtATimeOrABlockAndStayOpenWhileContinueIsTicked) {
  auto chooser = Open(kActCash);
  EXPECT_EQ(chooser->windowTitle(), "Select a Ticket to Cash or Collect");
  EXPECT_EQ(chooser->comRaceName->currentText(), " All Races");
  // Cash mode lists the tickets of race 1, the one that has run, where Edit mode leaves them out.
  EXPECT_EQ(Column(*chooser->flxBets, 0), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(chooser->flxBets->TextMatrix(1, 5), "$7.40");
  EXPECT_TRUE(chooser->chkContinue->isVisible());
  chooser->chkContinue->setChecked(true);

  // The answer is set before the key, because the message opens and is answered while Enter is
  // being handled.
  ui.Answer(vbOK);
  Enter("1");
  EXPECT_EQ(ui.LastBox().Prompt, "Cash ticket # 1 for $7.40");
  ASSERT_EQ(g.betting.TranTicketCount, 1);
  EXPECT_EQ(g.betting.TranTickets(1).Action, kActCash);
  // Money paid out counts as negative in the transaction: cashing $7.40 gives -740 cents.
  EXPECT_EQ(g.betting.TranTickets(1).EntryAmount(), -Money::Cents(740));
  EXPECT_TRUE(chooser->isVisible()) << "continue is ticked";
  EXPECT_EQ(Column(*chooser->flxBets, 0), (std::vector<std::string>{"1", "2"})) << "the list is not refilled";

  // Without the selection the second "1" could join the first and name ticket 11.
  chooser->txtTicketNbr->selectAll();
  Enter("1");
  EXPECT_EQ(ui.LastBox().Prompt, "Ticket already handled in this transaction!");
  EXPECT_EQ(g.betting.TranTicketCount, 1);

  // Both rows as a block: one ticket is new to the transaction, one is in it already.
  chooser->flxBets->setRow(1);
  // Row and RowSel are the two ends of the block, so rows 1 and 2 are selected. Ticket 1 is
  // already in the transaction and is only mentioned; the count of 1 and the net of $5.00 come
  // from ticket 2 alone.
  chooser->flxBets->setRowSel(2);
  ui.Answer(vbCancel);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(ui.LastBox().Prompt,
            " 1 tickets have been selected.\n\rA net of $5.00 should be collected. \n\r( 1 tickets are already included "
            "in the transaction.)\n\r\nDo you wish to add these to the transaction?");
  EXPECT_EQ(ui.LastBox().Style, vbOKCancel + vbQuestion);
  EXPECT_TRUE(g.AbortFlag);
  EXPECT_EQ(FocusedName(), "flxBets");
  EXPECT_EQ(chooser->txtTicketNbr->text(), " ");
  EXPECT_EQ(g.betting.TranTicketCount, 1);
  ui.Answer(vbOK);
  // The block is still selected after the cancel, so F2 asks again, and the flag left by the
  // cancel does not stop it.
  Key(Qt::Key_F2);
  ASSERT_EQ(g.betting.TranTicketCount, 2);
  EXPECT_EQ(g.betting.TranTickets(2).TicketNbr, 2);
  EXPECT_EQ(g.betting.TranTickets(2).CollectTo, Money::Cents(500));
  EXPECT_TRUE(chooser->isVisible());

  chooser->chkContinue->setChecked(false);
  EXPECT_FALSE(chooser->isVisible()) << "unticking closes the chooser";
}

// SelBettor carries the result both ways: the chooser sets it to 0 to ask for a new bettor, and
// the editor leaves the saved bettor's index in it. If it is still 0 afterwards, New mode shows no
// choice and Cash mode falls back to all bettors.
TEST_F(TicketHeaderTest, AddNewBettorSelectsTheBettorTheEditorSaved) {
  int editorOwnerWasMain = 0;
  QWidget mainWindow;
  // The editor must be owned by the shell's main window, not by the chooser, and the replacement
  // below counts the calls where that holds.
  shell.OwnerWidget = &mainWindow;
  Windows().ShowEditBettor = [&](QWidget* owner) {
    editorOwnerWasMain += owner == &mainWindow;
    EXPECT_EQ(g.SelBettor, 0) << "the editor makes a new bettor";
    // The sample card has three bettors, so the added one gets index 4, which the chooser must
    // then select.
    int16_t b = GrowBettors(g.card);
    g.card.Bettors(b).Name = "Dan Evans";
    g.SelBettor = b;
  };
  auto chooser = Open(kActNew);
  qtest::Click(*chooser, "cmdNewBettor");
  EXPECT_EQ(editorOwnerWasMain, 1);
  EXPECT_EQ(chooser->comBettor->currentText(), "Dan Evans");
  EXPECT_EQ(g.SelBettor, 4);

  Windows().ShowEditBettor = [](QWidget*) {};  // cancelled: SelBettor stays 0
  qtest::Click(*chooser, "cmdNewBettor");
  EXPECT_EQ(chooser->comBettor->currentIndex(), -1) << "no entry in New mode";
  auto cash = Open(kActCash);
  qtest::Click(*cash, "cmdNewBettor");
  EXPECT_EQ(cash->comBettor->currentText(), " All bettors");

  // The program's own bettor editor, saving a new bettor.
  Windows().ShowEditBettor = ShowEditBettor;
  // The handler is registered before the click, because the click does not return until the modal
  // editor has closed.
  qtest::OnModalOnce("frmEditBettor", [](QDialog& editor) {
    qtest::SetText(editor, "txtBettorName", "Eve Fisher");
    qtest::Click(editor, "cmdOK");
  });
  qtest::Click(*chooser, "cmdNewBettor");
  EXPECT_EQ(chooser->comBettor->currentText(), "Eve Fisher");
  EXPECT_EQ(g.card.Bettors(g.SelBettor).Name, "Eve Fisher");
}

// The first opening adds the dummy bettor and takes the count from 3 to 4. The second finds it
// there, so the count stays 4, and adding it does not mark the data as changed.
TEST_F(TicketHeaderTest, TheDummyBettorIsAddedOnceAndSelectedInEveryMode) {
  g.card.DefaultToDummy = true;
  auto chooser = Open(kActNew);
  EXPECT_EQ(chooser->comBettor->currentText(), " Not Specified");
  EXPECT_EQ(g.card.BettorCount, 4);
  EXPECT_FALSE(g.DataChanged);
  chooser->reject();
  auto edit = Open(kActEdit);
  EXPECT_EQ(edit->comBettor->currentText(), " Not Specified");
  EXPECT_EQ(g.card.BettorCount, 4);
  EXPECT_EQ(edit->flxBets->Rows(), 1) << "the dummy bettor has no tickets";
}

// The two ways to help are recorded in different places: the button goes through the shell, F1
// through the help port. Both must name the same topic.
TEST_F(TicketHeaderTest, HelpAndF1OpenTheChoosersTopic) {
  InstallHelpKey();
  auto chooser = Open(kActEdit);
  qtest::Click(*chooser, "cmdHelp");
  EXPECT_EQ(shell.Calls(), (std::vector<std::string>{"DisplayHelp 4027"}));
  chooser->txtTicketNbr->setFocus();
  Key(Qt::Key_F1);
  ASSERT_EQ(help.Calls().size(), 1u);
  EXPECT_EQ(help.Calls()[0].Topic, 4027);
}

// Reads the real help file, so a topic number used by the windows cannot lose its page, its
// keywords or its link in the contents unnoticed.
TEST_F(TicketHeaderTest, TheHelpFileHasTheTopicsOfTheChooserAndTheBetEntryLinkedFromItsContents) {
  const HelpBook book = HelpBook::Load(QStringLiteral(QUENDLE_HELP_DIR "/Qndhelp.html"));
  for (const auto& [topic, title] : {std::pair{4027, "Tickets"}, std::pair{4030, "Place Bet"}}) {
    const HelpTopic* t = book.Topic(topic);
    ASSERT_NE(t, nullptr) << topic;
    EXPECT_TRUE(t->Title.startsWith(QString::fromLatin1(title))) << topic;
    EXPECT_FALSE(t->Keywords.isEmpty()) << topic;
  }
  QFile contents(book.ContentsPath());
  ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(contents.readAll());
  EXPECT_TRUE(html.contains(QStringLiteral("topics/4027.html")));
  EXPECT_TRUE(html.contains(QStringLiteral("topics/4030.html")));
}

}  // namespace
