/*
 * Edits one ticket of the open transaction: bets are put together in the edit area on the left and
 * listed in the grid on the right. Form_Load, which the opener must call, copies the ticket's bets
 * into the working list TempBets; Accept Bet, Delete Bet and the grid work on that list, and
 * Accept Ticket writes it back. BetChanged marks an edit not yet in the list, TicketChanged a list
 * not yet written back, and done decides from them whether to ask and whether to drop the ticket.
 * AbortFlag in g tells a caller that a step was refused.
 */
#include "betting/frmPlaceBets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "betting/bet_display.h"
#include "betting/frmBetDisplay.h"
#include "betting/ticket_bets.h"
#include "betting/ticket_widgets.h"
#include "payouts/board_ui.h"
#include "core/display.h"
#include "core/keys.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "payouts/lookups.h"
#include "platform/key_events.h"
#include "platform/text_events.h"
#include "platform/flexgrid.h"
#include "platform/list_click.h"
#include "platform/modal.h"
#include "platform/window_helpers.h"
#include "shell/shell.h"

namespace q {
namespace {

constexpr const char* kSaveDisplayedBet = "Do you want to save your changes to the displayed bet?";
constexpr const char* kKeepDisplayedBet =
    "Displayed bet info has changed,\n\rDo you wish to save those changes before accepting the ticket?";
constexpr const char* kCancelTicket = "Do you really want to cancel the changes to this ticket?";
constexpr const char* kDeleteBet = "Are you sure you want to delete this bet?";
constexpr const char* kCannotDelete = "Results have been calculated. Bet cannot be deleted.";
constexpr const char* kNoTotal = "$0.00";

// Character codes as the key press filters get them. The key release handlers get Qt key codes
// instead, which is why those use IsEnter.
constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);

// The grid of the ticket's bets; the bet's slot and its TempBets index ride in hidden columns.
const std::vector<GridColumn> kBetColumns = {{"Original Bet#", 0}, {"Bet Total", 1000}, {"Bet Amt", 1000},
                                             {"Bet Type", 1000},    {"Box", 500},        {"Picks", 1550},
                                             {"Tran Bet#", 0}};
// Must match the place of "Tran Bet#" in kBetColumns, counted from 0. The grid handlers read the
// TempBets index from this column, so a column put in before it moves the number.
constexpr int kTranBetColumn = 6;

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmPlaceBets", .Caption = kPlaceBetCaption, .Width = 10320,
                                     .Height = 6420, .Border = FixedSingle, .HelpTopic = kHelpPlaceBets};

// Pick k stands at kPickTop + (k - 1) * kPickStep: the sixth at 2610 + 5 * 330 = 4260, ending at
// 4575, just above the bet buttons at 4680.
constexpr int kPickTop = 2610, kPickStep = 330;

// The edit area on the left, the ticket's bets on the right. Esc presses Cancel Tckt; no button
// answers Enter, which moves from field to field.
constexpr plat::ControlDef kControls[] = {
    {.Name = "fraTicket", .Kind = Frame, .Rect = {120, 60, 10080, 900}, .Text = "Ticket #"},
    {.Name = "Label1", .Kind = Label, .Container = "fraTicket", .Rect = {120, 270, 660, 252}, .Text = "Race:"},
    {.Name = "lblRaceName", .Kind = Label, .Container = "fraTicket", .Rect = {840, 270, 4200, 252}},
    {.Name = "Label2", .Kind = Label, .Container = "fraTicket", .Rect = {120, 540, 660, 252}, .Text = "Bettor:"},
    {.Name = "lblBettorName", .Kind = Label, .Container = "fraTicket", .Rect = {840, 540, 4200, 252}},
    {.Name = "Label3", .Kind = Label, .Container = "fraTicket", .Rect = {5400, 270, 1860, 252}, .Text = "New Amount Bet:",
     .ToolTip = "The new total bet for the ticket based on changes entered."},
    {.Name = "lblAmtBet", .Kind = Label, .Container = "fraTicket", .Rect = {7320, 270, 1320, 252}, .Align = AlignRight},
    {.Name = "lblOriginal", .Kind = Label, .Container = "fraTicket", .Rect = {5400, 540, 1860, 252},
     .Text = "Original Amt Bet::", .ToolTip = "For edited bets, the old ticket total prior to the changes."},
    {.Name = "lblOriginalAmtBet", .Kind = Label, .Container = "fraTicket", .Rect = {7320, 540, 1320, 252},
     .Align = AlignRight},

    {.Name = "frmBet", .Kind = Frame, .Rect = {120, 1080, 4560, 5220}, .Text = "Edit Bet Area"},
    {.Name = "Label4", .Kind = Label, .Container = "frmBet", .Rect = {120, 300, 900, 252}, .Text = "Bet Amt:",
     .ToolTip = "Amount of single bet."},
    {.Name = "txtBetAmt", .Kind = TextBox, .Container = "frmBet", .Rect = {1080, 270, 1200, 288}, .TabIndex = 0},
    {.Name = "Label5", .Kind = Label, .Container = "frmBet", .Rect = {2460, 300, 900, 252}, .Text = "Bet Total:",
     .ToolTip = "Total owed after figuring in multiple bets (ATB, boxed bets)"},
    {.Name = "lblExtendedBetAmt", .Kind = Label, .Container = "frmBet", .Rect = {3360, 300, 1080, 252},
     .Text = kNoTotal, .Align = AlignRight},
    {.Name = "cmdBetAmt", .Index = 1, .Kind = CommandButton, .Container = "frmBet", .Rect = {120, 660, 810, 330}},
    {.Name = "cmdBetAmt", .Index = 2, .Kind = CommandButton, .Container = "frmBet", .Rect = {990, 660, 810, 330}},
    {.Name = "cmdBetAmt", .Index = 3, .Kind = CommandButton, .Container = "frmBet", .Rect = {1860, 660, 810, 330}},
    {.Name = "cmdBetAmt", .Index = 4, .Kind = CommandButton, .Container = "frmBet", .Rect = {2730, 660, 810, 330}},
    {.Name = "cmdBetAmt", .Index = 5, .Kind = CommandButton, .Container = "frmBet", .Rect = {3600, 660, 810, 330}},
    {.Name = "Label6", .Kind = Label, .Container = "frmBet", .Rect = {120, 1110, 900, 252}, .Text = "Bet Type:",
     .ToolTip = "Type of bet.  Press W, P, S, etc. or select with mouse."},
    {.Name = "comBetType", .Kind = ComboBox, .Container = "frmBet", .Rect = {1080, 1080, 2280, 315}, .TabIndex = 1,
     .Flags = DropDownList},
    {.Name = "chkBoxed", .Kind = CheckBox, .Container = "frmBet", .Rect = {3480, 1110, 960, 252}, .Text = "Boxed",
     .ToolTip = "Create multiple bets covering any combination finish of picked racers.", .TabIndex = 2},
    {.Name = "cmdBetType", .Index = 1, .Kind = CommandButton, .Container = "frmBet", .Rect = {120, 1500, 600, 330},
     .Text = "W", .ToolTip = "Win bet."},
    {.Name = "cmdBetType", .Index = 2, .Kind = CommandButton, .Container = "frmBet", .Rect = {840, 1500, 600, 330},
     .Text = "P", .ToolTip = "Place bet."},
    {.Name = "cmdBetType", .Index = 3, .Kind = CommandButton, .Container = "frmBet", .Rect = {1560, 1500, 600, 330},
     .Text = "S", .ToolTip = "Show bet."},
    {.Name = "cmdBetType", .Index = 11, .Kind = CommandButton, .Container = "frmBet", .Rect = {2280, 1500, 600, 330},
     .Text = "A", .ToolTip = "Across the Board bet."},
    {.Name = "cmdBetType", .Index = 4, .Kind = CommandButton, .Container = "frmBet", .Rect = {3000, 1500, 600, 330},
     .Text = "E", .ToolTip = "Exacta bet."},
    {.Name = "cmdBetType", .Index = 5, .Kind = CommandButton, .Container = "frmBet", .Rect = {3720, 1500, 600, 330},
     .Text = "T", .ToolTip = "Trifecta bet."},
    {.Name = "cmdBetType", .Index = 6, .Kind = CommandButton, .Container = "frmBet", .Rect = {120, 1890, 600, 330},
     .Text = "DD", .ToolTip = "Daily Double bet."},
    {.Name = "cmdBetType", .Index = 7, .Kind = CommandButton, .Container = "frmBet", .Rect = {840, 1890, 600, 330},
     .Text = "3", .ToolTip = "Pick 3 bet."},
    {.Name = "cmdBetType", .Index = 8, .Kind = CommandButton, .Container = "frmBet", .Rect = {1560, 1890, 600, 330},
     .Text = "4", .ToolTip = "Pick 4 bet."},
    {.Name = "cmdBetType", .Index = 9, .Kind = CommandButton, .Container = "frmBet", .Rect = {2280, 1890, 600, 330},
     .Text = "5", .ToolTip = "Pick 5 bet."},
    {.Name = "cmdBetType", .Index = 10, .Kind = CommandButton, .Container = "frmBet", .Rect = {3000, 1890, 600, 330},
     .Text = "6", .ToolTip = "Pick 6 bet."},
    {.Name = "lblRacer", .Kind = Label, .Container = "frmBet", .Rect = {120, 2340, 900, 252}, .Text = "Picks:",
     .ToolTip = "The racers selected for the bet."},
    {.Name = "lblPick", .Index = 1, .Kind = Label, .Container = "frmBet", .Rect = {120, kPickTop + 30, 300, 252},
     .Text = "1."},
    {.Name = "comPick", .Index = 1, .Kind = ComboBox, .Container = "frmBet", .Rect = {420, kPickTop, 4020, 315},
     .TabIndex = 3},
    {.Name = "lblPick", .Index = 2, .Kind = Label, .Container = "frmBet",
     .Rect = {120, kPickTop + kPickStep + 30, 300, 252}, .Text = "2."},
    {.Name = "comPick", .Index = 2, .Kind = ComboBox, .Container = "frmBet",
     .Rect = {420, kPickTop + kPickStep, 4020, 315}, .TabIndex = 4},
    {.Name = "lblPick", .Index = 3, .Kind = Label, .Container = "frmBet",
     .Rect = {120, kPickTop + 2 * kPickStep + 30, 300, 252}, .Text = "3."},
    {.Name = "comPick", .Index = 3, .Kind = ComboBox, .Container = "frmBet",
     .Rect = {420, kPickTop + 2 * kPickStep, 4020, 315}, .TabIndex = 5},
    {.Name = "lblPick", .Index = 4, .Kind = Label, .Container = "frmBet",
     .Rect = {120, kPickTop + 3 * kPickStep + 30, 300, 252}, .Text = "4."},
    {.Name = "comPick", .Index = 4, .Kind = ComboBox, .Container = "frmBet",
     .Rect = {420, kPickTop + 3 * kPickStep, 4020, 315}, .TabIndex = 6},
    {.Name = "lblPick", .Index = 5, .Kind = Label, .Container = "frmBet",
     .Rect = {120, kPickTop + 4 * kPickStep + 30, 300, 252}, .Text = "5."},
    {.Name = "comPick", .Index = 5, .Kind = ComboBox, .Container = "frmBet",
     .Rect = {420, kPickTop + 4 * kPickStep, 4020, 315}, .TabIndex = 7},
    {.Name = "lblPick", .Index = 6, .Kind = Label, .Container = "frmBet",
     .Rect = {120, kPickTop + 5 * kPickStep + 30, 300, 252}, .Text = "6."},
    {.Name = "comPick", .Index = 6, .Kind = ComboBox, .Container = "frmBet",
     .Rect = {420, kPickTop + 5 * kPickStep, 4020, 315}, .TabIndex = 8},
    {.Name = "cmdAcceptBet", .Kind = CommandButton, .Container = "frmBet", .Rect = {120, 4680, 1380, 375},
     .Text = "Accept Bet", .ToolTip = "Save displayed bet to ticket. (F2, Shift+Enter, or Ctrl + B)", .TabIndex = 9},
    {.Name = "cmdCancelBet", .Kind = CommandButton, .Container = "frmBet", .Rect = {1590, 4680, 1380, 375},
     .Text = "Cancel Bet", .ToolTip = "Do not save the changes to the displayed bet. (Ctrl + C)", .TabIndex = 10},
    {.Name = "cmdDelete", .Kind = CommandButton, .Container = "frmBet", .Rect = {3060, 4680, 1380, 375},
     .Text = "Delete Bet", .ToolTip = "Delete the bet displayed to the left. (Ctrl + D)", .TabIndex = 11},

    {.Name = "flxBets", .Kind = Grid, .Rect = {4800, 1140, 5400, 4560},
     .ToolTip = "Click to move a bet to edit area. Double-click to see bet details.", .TabIndex = 12, .FixedRows = 1,
     .FixedCols = 0, .Rows = 1, .Cols = 7},
    {.Name = "cmdAcceptTicket", .Kind = CommandButton, .Rect = {4800, 5880, 1560, 375}, .Text = "Accept Ticket",
     .ToolTip = "Add ticket to transaction. (F3, Ctrl+Enter, or Ctrl+T)", .TabIndex = 13},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {6480, 5880, 1560, 375}, .Text = "Cancel Tckt",
     .ToolTip = "Do not save any changes made to the ticket. (Esc)", .TabIndex = 14, .Flags = Cancel},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {8640, 5880, 1200, 375}, .Text = "Help", .TabIndex = 15},
};

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

// Builds the window and connects the handlers; the ticket itself comes in with Form_Load. Several
// signals used here also fire when code sets a control, so a handler that fills the edit area has
// to lower BetChanged after filling, not before.
frmPlaceBets::frmPlaceBets(QWidget* owner) : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  fraTicket = ui_.Get<QGroupBox>("fraTicket");
  lblRaceName = ui_.Get<QLabel>("lblRaceName");
  lblBettorName = ui_.Get<QLabel>("lblBettorName");
  lblAmtBet = ui_.Get<QLabel>("lblAmtBet");
  lblOriginal = ui_.Get<QLabel>("lblOriginal");
  lblOriginalAmtBet = ui_.Get<QLabel>("lblOriginalAmtBet");
  txtBetAmt = ui_.Get<QLineEdit>("txtBetAmt");
  lblExtendedBetAmt = ui_.Get<QLabel>("lblExtendedBetAmt");
  comBetType = ui_.Get<QComboBox>("comBetType");
  chkBoxed = ui_.Get<QCheckBox>("chkBoxed");
  cmdAcceptBet = ui_.Get<QPushButton>("cmdAcceptBet");
  cmdCancelBet = ui_.Get<QPushButton>("cmdCancelBet");
  cmdDelete = ui_.Get<QPushButton>("cmdDelete");
  flxBets = ui_.Get<plat::FlexGrid>("flxBets");
  cmdAcceptTicket = ui_.Get<QPushButton>("cmdAcceptTicket");
  cmdCancel = ui_.Get<QPushButton>("cmdCancel");
  cmdHelp = ui_.Get<QPushButton>("cmdHelp");

  // The control arrays are used from 1, as the Index values in the layout are, so element 0 stays
  // unused.
  for (int i = 1; i <= 5; ++i) {
    cmdBetAmt[i] = ui_.Get<QPushButton>("cmdBetAmt", i);
    connect(cmdBetAmt[i], &QPushButton::clicked, this, [this, i] { Guard(this, [&] { cmdBetAmt_Click(i); }); });
  }
  // The index of a type button is the bet type itself, not its place on the window: Across the
  // Board is 11 although it stands between 3 and 4.
  for (int i = 1; i <= 11; ++i) {
    cmdBetType[i] = ui_.Get<QPushButton>("cmdBetType", i);
    connect(cmdBetType[i], &QPushButton::clicked, this, [this, i] { Guard(this, [&] { cmdBetType_Click(i); }); });
  }
  for (int k = 1; k <= 6; ++k) {
    comPick[k] = ui_.Get<QComboBox>("comPick", k);
    lblPick[k] = ui_.Get<QLabel>("lblPick", k);
    QComboBox* box = comPick[k];
    // Connected before the typing takes the selection away (quietly), so it still sees it: typing
    // over a chosen racer takes that pick off the bet, which is a change of the bet.
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, k] {
      if (comPick[k]->currentIndex() >= 0) BetChanged = true;
      WhitePick(k);
    });
    TypingClearsSelection(box);
    connect(plat::ListClick::Of(box), &plat::ListClick::Click, this, [this, k] { Guard(this, [&] { comPick_Click(k); }); });
    FilterKeys(box, [this, k](int ascii) { return GuardedAnswer(this, true, [&] { return comPick_KeyPress(k, ascii); }); });
    plat::OnKeyUp(box, [this, k](int key, Qt::KeyboardModifiers) { Guard(this, [&] { comPick_KeyUp(k, key); }); });
    connect(plat::TextEvents::Of(box), &plat::TextEvents::LostFocus, this,
            [this, k] { Guard(this, [&] { comPick_LostFocus(k); }); });
  }
  // The keyboard path ends on Accept Bet with Enter.
  for (QPushButton* b : findChildren<QPushButton*>()) EnterPressesButton(b);

  connect(cmdAcceptBet, &QPushButton::clicked, this, Guarded(this, &frmPlaceBets::cmdAcceptBet_Click));
  connect(cmdCancelBet, &QPushButton::clicked, this, Guarded(this, &frmPlaceBets::cmdCancelBet_Click));
  connect(cmdDelete, &QPushButton::clicked, this, Guarded(this, &frmPlaceBets::cmdDelete_Click));
  connect(cmdAcceptTicket, &QPushButton::clicked, this, Guarded(this, &frmPlaceBets::cmdAcceptTicket_Click));
  // Not wrapped in Guard like the others, because the click ends in done, which guards its own
  // work.
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, Guarded(this, &frmPlaceBets::cmdHelp_Click));
  connect(plat::ListClick::Of(comBetType), &plat::ListClick::Click, this, Guarded(this, &frmPlaceBets::comBetType_Click));
  // toggled also fires for setChecked, so clearing the box or loading a stored bet runs
  // chkBoxed_Click whenever the state really changes.
  connect(chkBoxed, &QCheckBox::toggled, this, Guarded(this, &frmPlaceBets::chkBoxed_Click));
  // textChanged reports setText as well as typing. The quick amounts rely on this to bring the
  // total up to date.
  connect(txtBetAmt, &QLineEdit::textChanged, this, Guarded(this, &frmPlaceBets::txtBetAmt_Change));
  connect(flxBets, &plat::FlexGrid::Click, this, Guarded(this, &frmPlaceBets::flxBets_Click));
  connect(flxBets, &plat::FlexGrid::DblClick, this, Guarded(this, &frmPlaceBets::flxBets_DblClick));

  // Handles the window's shortcuts ahead of the single fields; the answer true means the key was
  // used as a shortcut.
  plat::PreviewKeyUp(this, [this](int key, Qt::KeyboardModifiers shift) {
    return GuardedAnswer(this, false, [&] { return Form_KeyUp(key, shift); });
  });
  FilterKeys(comBetType, [this](int ascii) { return GuardedAnswer(this, true, [&] { return comBetType_KeyPress(ascii); }); });
  plat::OnKeyUp(comBetType, [this](int key, Qt::KeyboardModifiers) { Guard(this, [&] { comBetType_KeyUp(key); }); });
  plat::OnKeyUp(chkBoxed, [this](int key, Qt::KeyboardModifiers) {
    if (IsEnter(key)) comPick[1]->setFocus();
  });
  plat::TextEvents* amount = plat::TextEvents::Of(txtBetAmt);
  connect(amount, &plat::TextEvents::GotFocus, this, [this] { Guard(this, [&] { SelectAllText(txtBetAmt); }); });
  connect(amount, &plat::TextEvents::LostFocus, this, Guarded(this, &frmPlaceBets::txtBetAmt_LostFocus));
  amount->SetKeyFilter([](int ascii) { return FilterNumericKey(ascii, false); });
  plat::OnKeyUp(txtBetAmt, [this](int key, Qt::KeyboardModifiers) { Guard(this, [&] { txtBetAmt_KeyUp(key); }); });
}

Money frmPlaceBets::Amount() const { return ValMoney(txtBetAmt->text().toStdString()); }

// Reads the edit area into a bet without changing anything. Hidden pick fields are left out, and
// pick k goes to element k - 1, so racers chosen in fields 1 and 3 fill elements 0 and 2 and leave
// a gap that the checks can see.
BetDraft frmPlaceBets::Draft() const {
  BetDraft d;
  d.Amount = Amount();
  d.BetType = EditBetType;
  d.Boxed = chkBoxed->isChecked();
  for (int k = 1; k <= shownPicks_; ++k) {
    int i = comPick[k]->currentIndex();
    if (i >= 0) d.Picks[static_cast<size_t>(k - 1)] = static_cast<int16_t>(comPick[k]->itemData(i).toInt());
  }
  return d;
}

// CurTranTicket must already point at the entry to edit. The order matters: the race is selected
// first because the type list, the pick lists and the lock are all worked out from it, and the
// change flags are lowered last because filling the controls can raise them.
void frmPlaceBets::Form_Load() {
  ChangesSaved = false;
  BettingState& b = g.betting;
  const TranTicket& entry = b.TranTickets(b.CurTranTicket);
  // Only an entry made for this opening may be dropped when it closes with nothing kept.
  joined_ = entry.Action == kActNew || entry.Action == kActEdit;
  // The bets are the ticket's race's, whatever race another window left selected.
  g.SelRace = entry.Race;
  fraTicket->setTitle(Q("Ticket #" + Str(static_cast<long long>(entry.TicketNbr))));
  const Race& race = g.card.Races(g.SelRace);
  for (int i = 1; i <= 5; ++i) {
    // A quick amount of zero means the race has none for that button.
    cmdBetAmt[i]->setVisible(!race.QuickBet(i).IsZero());
    cmdBetAmt[i]->setText(Q(FormatMoney(race.QuickBet(i))));
  }
  for (int16_t t = 1; t <= kBetTypeCount; ++t) cmdBetType[t]->setEnabled(IsBetTypeOffered(g.SelRace, t));
  // With results entered the bets can only be looked at: the whole edit area is locked, the quick
  // amounts and the type buttons with it.
  locked_ = race.Results(1) != 0;
  QWidget* editArea[] = {txtBetAmt, comBetType, cmdDelete, cmdAcceptBet, chkBoxed};
  for (QWidget* w : editArea) w->setEnabled(!locked_);
  for (int k = 1; k <= 6; ++k) comPick[k]->setEnabled(!locked_);
  if (locked_) {
    // Overrides the enabling by offered type above, so it has to come after it.
    for (int i = 1; i <= 5; ++i) cmdBetAmt[i]->setEnabled(false);
    for (int t = 1; t <= kBetTypeCount; ++t) cmdBetType[t]->setEnabled(false);
    flxBets->setFocusPolicy(Qt::ClickFocus);  // no Tab stop
  } else {
    chkBoxed->setChecked(false);
    EditBetType = 0;
  }
  lblRaceName->setText(Q(Str(static_cast<long long>(g.SelRace)) + " - " + race.Name));
  FillBetTypeList();
  // The refresh is forced here, since the lists may still be those of another race.
  SetupPicks(true);
  UpdateBetTotal();
  // The working list must be loaded before the grid is drawn from it; the grid also sets
  // TicketTotal.
  LoadTempBets();
  RefreshBetGrid();
  b.CurTempBet = 0;
  TicketChanged = false;
  BetChanged = false;
  g.AbortFlag = false;
  ui_.Refit();
}

// The type number rides along as item data, so the handlers read the type from the selection and
// not from its position, which shifts when a race does not offer some type.
void frmPlaceBets::FillBetTypeList() {
  std::vector<ListEntry> items;
  for (int16_t t : OfferedBetTypes(g.SelRace)) items.push_back({g.BetTypeName(t), t});
  FillList(comBetType, items);
}

// Brings the list and the pick fields in line with EditBetType, which the caller must have set.
void frmPlaceBets::SetBetType() {
  g.AbortFlag = false;
  SelectIfChanged(comBetType, EditBetType);
  SetupPicks(false);
}

// Shows as many pick fields as the bet needs and refills only those the planner names. Fields
// before FirstFill keep their list and their selection: with Shown 3 and FirstFill 3, picks 1 and
// 2 survive, field 3 is filled anew, and fields 4 to 6 are hidden and emptied.
void frmPlaceBets::SetupPicks(bool refresh) {
  PickListPlanner::Plan plan =
      planner_.Next(g.SelRace, EditBetType, chkBoxed->isChecked(), CountRunners(g.SelRace), refresh);
  shownPicks_ = plan.Shown;
  for (int k = 1; k <= 6; ++k) {
    comPick[k]->setVisible(k <= plan.Shown);
    lblPick[k]->setVisible(k <= plan.Shown);
  }
  // Boxing is offered for exacta and trifecta alone.
  chkBoxed->setVisible(EditBetType == btExacta || EditBetType == btTrifecta);
  for (int k = plan.FirstFill; k <= plan.Shown; ++k) {
    // The race is asked for per field, since the picks of one bet can belong to different races.
    // The items are kept because comPick_LostFocus looks typed text up in them and uses the
    // position found as the index in the box, so both lists must stay in the same order.
    pickItems_[k] = PickListItems(PickRace(g.SelRace, EditBetType, k));
    std::vector<ListEntry> items;
    for (const PickItem& i : pickItems_[k]) items.push_back({i.Text, i.BetNbr});
    FillList(comPick[k], items);
  }
  // A hidden field must not keep a racer that would come back unnoticed when the field is shown
  // again.
  for (int k = plan.Shown + 1; k <= 6; ++k) DropPick(k);
}

void frmPlaceBets::DropPick(int index) {
  // Only a selection that is there can be dropped: dropping none must not reach comPick_Click,
  // which counts as a change of the bet.
  if (comPick[index]->currentIndex() >= 0) comPick[index]->setCurrentIndex(-1);
}

// Works from what the controls hold now, so it has to run after a change of amount, type, box or
// pick. EditBetTotal is the figure that Accept Bet stores with the bet.
void frmPlaceBets::UpdateBetTotal() {
  EditBetTotal = BetTotal(Amount(), EditBetType, chkBoxed->isChecked(), CountPicks(Draft().Picks));
  lblExtendedBetAmt->setText(Q(FormatAmount(EditBetTotal)));
}

void frmPlaceBets::WhitePick(int index) {
  QPalette p = comPick[index]->palette();
  p.setColor(QPalette::Base, kWhite);
  comPick[index]->setPalette(p);
}

// Reports why a bet cannot be accepted. When FirstPick is set, SecondPick must be a valid field
// number too, because both are used as an index. The fields turn red before the message, so they
// can be seen while it is open, and the focus moves after it.
void frmPlaceBets::Refuse(const BetRefusal& refusal) {
  if (refusal.FirstPick) {
    for (int k : {refusal.FirstPick, refusal.SecondPick}) {
      QPalette p = comPick[k]->palette();
      p.setColor(QPalette::Base, kRed);
      comPick[k]->setPalette(p);
    }
  }
  ShowRefusal(refusal);
  // Stops cmdAcceptTicket_Click from going on, and lets comPick_KeyUp ignore the Enter that closed
  // the message.
  g.AbortFlag = true;
  switch (refusal.Focus) {
    case BetRefusal::Field::Amount:
      txtBetAmt->setFocus();
      if (refusal.SelectText) SelectAllText(txtBetAmt);
      break;
    case BetRefusal::Field::Pick: comPick[refusal.FirstPick]->setFocus(); break;
    case BetRefusal::Field::None: break;
  }
}

// The modifiers are compared as a whole, so Ctrl+B accepts the bet but Ctrl+Shift+B does not. Keys
// that are no shortcut answer false and go on to the field with the focus.
bool frmPlaceBets::Form_KeyUp(int key, Qt::KeyboardModifiers shift) {
  const bool ctrlOnly = shift == Qt::ControlModifier;
  if (key == Qt::Key_F2 || (IsEnter(key) && shift == Qt::ShiftModifier) || (ctrlOnly && key == Qt::Key_B)) {
    cmdAcceptBet_Click();
  } else if (key == Qt::Key_F3 || (IsEnter(key) && ctrlOnly) || (ctrlOnly && key == Qt::Key_T)) {
    cmdAcceptTicket_Click();
  } else if (ctrlOnly && key == Qt::Key_C) {
    cmdCancelBet_Click();
  } else if (ctrlOnly && key == Qt::Key_D) {
    cmdDelete_Click();
  } else {
    return false;
  }
  return true;
}

// ---- bet type and picks ----------------------------------------------------------------------

void frmPlaceBets::cmdBetType_Click(int index) {
  // The focus then goes to the list, where a released Enter leads on to the Boxed field or the
  // first pick.
  SelectIfChanged(comBetType, index);
  EditBetType = static_cast<int16_t>(index);
  comBetType->setFocus();
}

void frmPlaceBets::comBetType_Click() {
  // With nothing selected the former type stays. The type has to be set first, since the two calls
  // below read it.
  if (comBetType->currentIndex() >= 0) EditBetType = To16(SelectedData(comBetType).value_or(0));
  SetBetType();
  UpdateBetTotal();
  BetChanged = true;
}

// Turns a typed character into a bet type. The answer true lets the key through to the list;
// characters handled or refused here answer false, so the list does not run its own search on
// them.
bool frmPlaceBets::comBetType_KeyPress(int keyAscii) {
  if (keyAscii == kKeyEnter) return false;  // Enter moves on when it is released
  // Tab, Esc and the Ctrl+letter keys of the window go their way.
  if (keyAscii < 32) return true;
  int16_t type = BetTypeForKey(keyAscii);
  // A letter of a type the race does not sell is refused like any other key.
  if (type != 0 && !locked_ && IsBetTypeOffered(g.SelRace, type)) {
    EditBetType = type;
    SetBetType();
    return false;
  }
  Beep();
  return false;
}

void frmPlaceBets::comBetType_KeyUp(int key) {
  if (!IsEnter(key) || comBetType->currentIndex() < 0) return;
  int16_t type = To16(SelectedData(comBetType).value_or(0));
  // Only these two types show the Boxed field; for the others the path goes straight to the first
  // pick.
  if (type == btExacta || type == btTrifecta) chkBoxed->setFocus();
  else comPick[1]->setFocus();
}

void frmPlaceBets::chkBoxed_Click() {
  BetChanged = true;
  UpdateBetTotal();
  // Boxing is one of the inputs of the plan, so the fields shown and their lists may change with
  // it.
  SetupPicks(false);
}

void frmPlaceBets::comPick_Click(int index) {
  BetChanged = true;
  WhitePick(index);
  UpdateBetTotal();
}

// Filters the characters typed into a pick; true lets one through. When racers go by betting
// number only digits and control keys pass: 7 is taken, A beeps. In the other modes any character
// passes, since names can be typed.
bool frmPlaceBets::comPick_KeyPress(int index, int keyAscii) {
  WhitePick(index);
  if (keyAscii == kKeyBackspace) return true;
  if (keyAscii == kKeyEnter) {
    // Turns the typed text into a selection now, on the press, because the release in
    // comPick_KeyUp moves on only from a field with a selection.
    comPick_LostFocus(index);
    return false;
  }
  if (g.card.RacerIdMode != kIdBettingNumber || keyAscii < 32 || (keyAscii >= '0' && keyAscii <= '9')) return true;
  Beep();
  return false;
}

// Settles a field that was typed in. An existing selection stands, an empty text drops the pick,
// and other text is looked up among the items; without a match it beeps and takes the focus back,
// so unknown text does not stay behind unnoticed.
void frmPlaceBets::comPick_LostFocus(int index) {
  QComboBox* box = comPick[index];
  const std::string text = box->currentText().toStdString();
  if (!text.empty() && box->currentIndex() >= 0) return;
  if (text.empty()) {
    DropPick(index);
    return;
  }
  int found = FindPickItem(pickItems_[index], text);
  if (found >= 0) box->setCurrentIndex(found);
  if (box->currentIndex() < 0) {
    Beep();
    box->setFocus();
  } else {
    // The pick count goes into the total, so a pick found by its text must update it.
    UpdateBetTotal();
  }
}

// Moves on with Enter. With three fields shown, Enter in field 2 goes to field 3 and Enter in
// field 3 to Accept Bet. An empty field ends the picks only beyond the required number: if two are
// required, an empty third field leads to Accept Bet, while an empty second one keeps the focus.
void frmPlaceBets::comPick_KeyUp(int index, int key) {
  if (!IsEnter(key)) return;
  // The Enter that closed a message acts no further.
  if (g.AbortFlag) {
    g.AbortFlag = false;
    return;
  }
  QComboBox* box = comPick[index];
  if (box->currentIndex() >= 0) {
    if (index < 6 && index + 1 <= shownPicks_) comPick[index + 1]->setFocus();
    else cmdAcceptBet->setFocus();
  } else if (box->currentText().isEmpty() && index > RequiredPicks(EditBetType)) {
    cmdAcceptBet->setFocus();
  }
}

// ---- amount, accepting and clearing a bet ----------------------------------------------------

void frmPlaceBets::txtBetAmt_Change() {
  BetChanged = true;
  UpdateBetTotal();
}

void frmPlaceBets::txtBetAmt_KeyUp(int key) {
  // With a zero amount the focus stays, since no bet can be made of it.
  if (IsEnter(key) && !Amount().IsZero()) comBetType->setFocus();
}

void frmPlaceBets::txtBetAmt_LostFocus() {
  std::optional<BetRefusal> refused;
  // A blank or zero amount is not questioned here, so the field can be left while nothing has been
  // entered yet.
  if (g.SelRace > 0 && Amount() > Money{}) refused = CheckBetAmount(g.SelRace, Amount());
  txtBetAmt->setText(Q(FormatAmount(Amount())));
  UpdateBetTotal();
  // Comes last because it shows a message and may select the text; the amount must already stand
  // in its final form by then.
  if (refused) Refuse(*refused);
}

void frmPlaceBets::cmdBetAmt_Click(int index) {
  // A locked race takes no new amount, even if the click gets here with the button disabled.
  if (locked_) return;
  // Setting the text runs txtBetAmt_Change, which marks the bet as changed and updates its total.
  txtBetAmt->setText(Q(FormatQuickAmount(g.card.Races(g.SelRace).QuickBet(index))));
  txtBetAmt->setFocus();
}

// Checks the edit area and stores it in the working list. AbortFlag is lowered at the start and
// raised on a refusal, so a caller can tell from it afterwards whether the bet was taken. F2 and
// the other shortcuts come here as well, past the disabled button, so the lock is tested again.
void frmPlaceBets::cmdAcceptBet_Click() {
  g.AbortFlag = false;
  for (int k = 1; k <= 6; ++k) WhitePick(k);
  if (locked_) {
    // The race has run: nothing may be stored.
    Beep();
    g.AbortFlag = true;
    return;
  }
  // Taken once, before any control is touched, so the bet that is checked is the bet that is
  // stored.
  const BetDraft bet = Draft();
  if (std::optional<BetRefusal> refused = CheckBet(g.SelRace, bet)) return Refuse(*refused);
  SetBetType();
  UpdateBetTotal();
  // A stored bet accepted without a change does not mark the ticket as changed.
  if (BetChanged) TicketChanged = true;
  // CurTempBet must still hold the bet picked in the grid, or 0 if none was, while this runs; it
  // is reset only afterwards.
  StoreTempBet(bet, EditBetTotal);
  g.betting.CurTempBet = 0;
  ClearBet();
  BetChanged = false;
}

// Empties the edit area and redraws the grid. EditBetType goes to 0 before SetupPicks, which reads
// it, and BetChanged is lowered after the controls are emptied because their signals raise it.
// Callers must have stored or deleted the bet first, since CurTempBet is lost here.
void frmPlaceBets::ClearBet() {
  txtBetAmt->setText(" ");
  chkBoxed->setChecked(false);
  for (int k = 1; k <= 6; ++k) comPick[k]->setCurrentIndex(-1);
  EditBetType = 0;
  comBetType->setCurrentIndex(-1);
  SetupPicks(false);
  lblExtendedBetAmt->setText(kNoTotal);
  g.betting.CurTempBet = 0;
  BetChanged = false;
  RefreshBetGrid();
  txtBetAmt->setFocus();
}

// Drops only what stands in the edit area; the bet in the working list stays as it was.
void frmPlaceBets::cmdCancelBet_Click() {
  ClearBet();
  BetChanged = false;
}

void frmPlaceBets::cmdDelete_Click() {
  // CurTempBet is 0 while no stored bet is displayed, so an unsaved new bet cannot be deleted,
  // only cancelled.
  if (g.SelRace == 0 || g.betting.CurTempBet == 0) return;
  Beep();
  if (MsgBox(kDeleteBet, vbOKCancel + vbExclamation + vbDefaultButton1) == vbCancel) return;
  // Tested here too because Ctrl+D does not depend on the button being enabled.
  if (g.card.Races(g.SelRace).Results(1) != 0) {
    Beep();
    MsgBox(kCannotDelete, vbOKOnly);
    return;
  }
  // Has to come before ClearBet, which resets CurTempBet.
  DeleteTempBet(g.betting.CurTempBet);
  TicketChanged = true;
  RefreshBetGrid();
  ClearBet();
  BetChanged = false;
}

// ---- the ticket's bets -----------------------------------------------------------------------

void frmPlaceBets::RefreshBetGrid() {
  const TicketBets bets = ListTicketBets();
  TicketTotal = bets.Total;
  std::vector<std::vector<std::string>> rows;
  for (const TicketBetRow& r : bets.Rows) rows.emplace_back(r.Cells.begin(), r.Cells.end());
  flxBets->setRedraw(false);
  FillGrid(*flxBets, kBetColumns, rows);
  int r0 = 0, r1 = 0, c0 = 0, c1 = -1;
  CenterGridCells(*flxBets, r0, r1, c0, c1);
  if (flxBets->Rows() > 1) {
    int first = 1, last = -1, c3 = 3, c4 = 4;
    CenterGridCells(*flxBets, first, last, c3, c4);
    // Bounds are set anew before the second call, so it does not depend on what the first left in
    // them. Type and box are centred, the money columns set to the right.
    first = 1, last = -1;
    int c0b = 0, c2 = 2;
    RightAlignGridCells(*flxBets, first, last, c0b, c2);
  }
  const TranTicket& entry = g.betting.TranTickets(g.betting.CurTranTicket);
  lblBettorName->setText(Q(g.card.Bettors(entry.Bettor).Name));
  lblAmtBet->setText(Q(FormatMoney(TicketTotal)));
  // A new ticket has no earlier total to compare with. For others the amount in the entry is shown
  // beside the new total.
  const bool isNew = g.betting.TicketAction == kActNew || g.betting.TicketAction == kActENew;
  lblOriginal->setVisible(!isNew);
  lblOriginalAmtBet->setVisible(!isNew);
  if (!isNew) lblOriginalAmtBet->setText(Q(FormatMoney(entry.AmtBet)));
  flxBets->setRedraw(true);
}

// Moves the clicked bet into the edit area, after asking about an unsaved one. Cancel leaves the
// edit area and CurTempBet untouched.
void frmPlaceBets::flxBets_Click() {
  const int row = flxBets->Row();
  // Read before the question: answering Yes accepts the displayed bet, which fills the grid again
  // and may move the current row.
  const auto n = static_cast<int16_t>(Val(flxBets->TextMatrix(row, kTranBetColumn).toStdString()));
  flxBets->setCol(0);
  flxBets->setColSel(flxBets->Cols() - 1);
  if (BetChanged) {
    Beep();
    int answer = MsgBox(kSaveDisplayedBet, vbYesNoCancel + vbExclamation + vbDefaultButton1);
    if (answer == vbCancel) return;
    if (answer == vbYes) cmdAcceptBet_Click();
  }
  g.betting.CurTempBet = n;
  const TranBet bet = g.betting.TempBets(n);
  txtBetAmt->setText(Q(FormatAmount(bet.Amount)));
  lblExtendedBetAmt->setText(Q(bet.Total.ToPlainString()));
  // The type and the box must be set before SetupPicks, which fills the lists by them, and the
  // picks can be selected only in lists already filled.
  EditBetType = bet.BetType;
  SelectIfChanged(comBetType, bet.BetType);
  chkBoxed->setChecked(bet.Boxed);
  SetupPicks(false);
  for (int k = 1; k <= 6; ++k) {
    // An unused pick is stored as 0 and skips the search, so found stays -1 and the field is
    // emptied. The search compares bet numbers in the item data, not positions, and stops at the
    // first match.
    int found = -1;
    for (int i = 0; bet.Picks(k) != 0 && i < comPick[k]->count() && found < 0; ++i)
      if (comPick[k]->itemData(i).toInt() == bet.Picks(k)) found = i;
    comPick[k]->setCurrentIndex(found);
  }
  // Loading has set off the change handlers, yet the displayed bet is the same as the stored one.
  BetChanged = false;
}

void frmPlaceBets::flxBets_DblClick() {
  const int row = flxBets->Row();
  // Row 0 is the heading and stands for no bet.
  if (row < 1) return;
  g.SelBetSlot = 0;
  // The display window is given no bet as an argument, so the one to show is named in the shared
  // state before it is loaded.
  g.betting.CurTempBet = static_cast<int16_t>(Val(flxBets->TextMatrix(row, kTranBetColumn).toStdString()));
  flxBets->setCol(0);
  flxBets->setColSel(kTranBetColumn - 1);
  frmBetDisplay display(this);
  display.Form_Load();
  plat::ShowModal(&display);
}

// ---- accepting and closing the ticket --------------------------------------------------------

void frmPlaceBets::cmdAcceptTicket_Click() {
  int answer = AskKeepChanges(BetChanged, this, QString::fromLatin1(kKeepDisplayedBet));
  if (answer == vbCancel) {
    g.AbortFlag = true;
    return;
  }
  if (answer == vbYes) {
    cmdAcceptBet_Click();
    if (g.AbortFlag) return;
  } else if (answer == vbNo) {
    // Lowered so that done does not ask about a bet just given up.
    BetChanged = false;
  }
  // TicketTotal is current at this point because a bet accepted above has redrawn the grid.
  UpdateAcceptedEntry(TicketTotal);
  SaveTempBets();
  // ChangesSaved tells done to keep the entry, and must be set before TicketChanged is lowered. A
  // ticket accepted without changes leaves it false.
  if (TicketChanged) ChangesSaved = true;
  TicketChanged = false;
  accept();
}

void frmPlaceBets::cmdCancel_Click() { reject(); }

void frmPlaceBets::cmdHelp_Click() { TheShell().DisplayHelp(kHelpPlaceBets); }

// Accepting and rejecting both end here, so this is the one place that decides what becomes of the
// entry. Unsaved changes are asked about, and giving them up calls DropTicketFromTransaction, as
// does closing with nothing saved; joined_ tells it whether the entry was made for this opening.
// After Accept Ticket with changes both flags are down and ChangesSaved is up, so the window
// closes without a question.
void frmPlaceBets::done(int result) {
  // Once closing has been decided, another call must not ask or drop the ticket again.
  if (closing_) return QDialog::done(result);
  bool keepOpen = false;
  Guard(this, [&] {
    if (TicketChanged || BetChanged) {
      Beep();
      if (MsgBox(kCancelTicket, vbYesNo + vbDefaultButton1, windowTitle().toStdString()) == vbNo) {
        g.AbortFlag = true;
        // The return below leaves only the lambda, so this flag carries the No out to keep the
        // window open.
        keepOpen = true;
        return;
      }
      TicketChanged = false;
      DropTicketFromTransaction(joined_);
    } else if (!ChangesSaved) {
      DropTicketFromTransaction(joined_);
    }
  });
  if (keepOpen) return;
  closing_ = true;
  QDialog::done(result);
}

}  // namespace q
