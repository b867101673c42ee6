// The race card setup's Race Setup tab: one race at a time, its name and betting settings, the
// race navigation that the Racer Setup tab shares, Reset, Delete and the default race.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

#include "core/store.h"
#include "core/ui_port.h"
#include "platform/list_click.h"
#include "platform/sstab.h"
#include "platform/text_events.h"
#include "platform/window_helpers.h"
#include "racecard/frmRaceCard.h"
#include "racecard/race_box_group.h"
#include "racecard/race_setup.h"
#include "racecard/setup_controls.h"

namespace q {
namespace {

using namespace plat::layout;

// Both groups live in the same ui_, so the names here carry an R to keep them apart from those in
// kDefaults: txtRMinBet beside txtMinBet. The amount lists match by position, as they do there.
constexpr RaceGroupNames kRace = {
    .Frame = "fraRace",
    .Amounts = {"txtRMinBet", "txtRMinPayout", "txtRBetIncr", "txtRHoldbackPct", "txtRHoldbackAmt"},
    .AmountLabels = {"lblRMinBet", "lblRMinPayout", "lblRBetIncr", "lblRHoldbackPct", "lblRHoldbackAmt"},
    .AmountTips = {"The minimum amount that can be wagered per bet.", "The minimum amount that a winning bet pays.",
                   "Fraction of a dollar for which a bet must be placed.",
                   "Percent of pool held back from the winnings.",
                   "Flat dollar amount held back from winnings of the win pot."},
    .BetTypes = "chkRBetType",
    .BetTypesLabel = "lblRBetTypes",
    .BetTypesTip = "Bet types checked will be allowed for this race.",
    .BetTypeTips = {},
    .RoundTo = {"optRRoundTo001", "optRRoundTo010", "optRRoundTo1", "optRRoundTo25", "optRRoundTo50"},
    .RoundToLabel = {"lblRRoundTo"},
    .RoundToTip = {"The fraction of a dollar that winnings will be rounded to."},
    .QuickBets = "txtRQuickBet",
    .QuickBetsLabel = "lblRQuickBet",
    .QuickBetsTip = "Amounts shown on the quick-bet buttons of the betting window for this race.",
};

// Used both for the group's controls and for the Reset row, so that changing it moves them
// together.
constexpr int kFrameTop = 300;

constexpr RaceHeadNames kRaceHead = {"lblRace", "txtRaceName", "chkDefault", "lblGoToRace", "comRaceName", "cmdPrev",
                                     "cmdNext"};

constexpr plat::ControlDef kRaceTab[] = {
    {.Name = "cmdDelete", .Kind = CommandButton, .Container = "SSTab1", .Page = tabRace, .Rect = {7380, 940, 1140, 340},
     .Text = "Delete", .ToolTip = "Delete the displayed race from the file."},
    {.Name = "lblResultsMessage", .Container = "SSTab1", .Page = tabRace, .Rect = {240, 1380, 8280, 255},
     .Text = "Results for this race entered.  To edit protected items you must remove the results.", .Flags = Hidden},
    {.Name = "fraRace", .Kind = Frame, .Container = "SSTab1", .Page = tabRace, .Rect = {240, 1680, 8280, 4140},
     .Text = "Settings for this Race"},
};

// Reset sits at the right of the quick bets.
constexpr plat::ControlDef kResetRow[] = {
    {.Name = "lblReset", .Container = "fraRace", .Rect = {4920, kFrameTop + kRaceGroupBottomRow + 30, 1860, 255},
     .Text = "Reset to Defaults:", .Align = AlignRight},
    {.Name = "cmdReset", .Kind = CommandButton, .Container = "fraRace",
     .Rect = {6840, kFrameTop + kRaceGroupBottomRow - 15, 480, 345},
     .ToolTip = "Reset all settings to the defaults in the Race Default tab."},
};

}  // namespace

// The order of the Add calls follows containment: kRaceTab creates fraRace, and the group and the
// Reset row are then placed in it.
void frmRaceCard::BuildRaceTab() {
  ui_.Add(RaceHeadControls(kRaceHead, tabRace));
  ui_.Add(kRaceTab);
  ui_.Add(RaceGroupControls(kRace, kFrameTop));
  ui_.Add(kResetRow);
  lblRace = ui_.Get<QLabel>("lblRace");
  txtRaceName = ui_.Get<QLineEdit>("txtRaceName");
  comRaceName = ui_.Get<QComboBox>("comRaceName");
  chkDefault = ui_.Get<QCheckBox>("chkDefault");
  lblResultsMessage = ui_.Get<QLabel>("lblResultsMessage");
  fraRace = ui_.Get<QGroupBox>("fraRace");
  cmdReset = ui_.Get<QPushButton>("cmdReset");
  cmdReset->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  lblRace->setBuddy(txtRaceName);
  ui_.Get<QLabel>("lblGoToRace")->setBuddy(comRaceName);

  // g.SelRace is read when the choice is made, not when the tab is built, so this one group serves
  // whichever race is showing.
  race_ = std::make_unique<RaceBoxGroup>(ui_, kRace, false, [this] { Changed(); }, [this](int16_t code) {
    g.setup.RacesEdit(g.SelRace).RoundTo = code;
    Changed();
  });

  connect(txtRaceName, &QLineEdit::textChanged, this, [this] { Guard(this, [&] { txtRaceName_Change(); }); });
  connect(plat::TextEvents::Of(txtRaceName), &plat::TextEvents::GotFocus, this,
          [this](bool user) { Guard(this, [&] { RaceName_GotFocus(user, txtRaceName); }); });
  connect(plat::ListClick::Of(comRaceName), &plat::ListClick::Click, this,
          [this] { Guard(this, [&] { GoToRaceList_Click(comRaceName); }); });
  connect(chkDefault, &QCheckBox::toggled, this, [this] { Guard(this, [&] { DefaultBox_Click(chkDefault); }); });
  ConnectButtons(this, ui_,
                 {{"cmdNext", &frmRaceCard::cmdNext_Click}, {"cmdPrev", &frmRaceCard::cmdPrev_Click},
                  {"cmdReset", &frmRaceCard::cmdReset_Click}, {"cmdDelete", &frmRaceCard::cmdDelete_Click}});
}

// g.SelRace must already equal `race`. Setting txtRaceName runs txtRaceName_Change, which writes
// the name to the row of g.SelRace; with another race selected, that race would be given this
// one's name. Next, Prev and GoToRace therefore move g.SelRace first.
void frmRaceCard::ShowRace(int race) {
  lblRace->setText(QString::fromStdString(OrdinalCaption(race)));
  const Race& edit = g.setup.RacesEdit(race);
  if (!edit.Name.empty()) {
    // When the text changes, its handler also brings fraRace into view, which undoes the hiding
    // done for an unnamed race.
    txtRaceName->setText(QString::fromStdString(edit.Name));
    SelectByItemData(comRaceName, race);
    race_->Show(BoxesOfRace(edit));
    race_->SelectRoundTo(edit.RoundTo);
  } else {
    RaceBoxes empty;
    // Read before Show, which would otherwise replace these texts with empty ones.
    empty.QuickBet = race_->QuickBetTexts();  // the quick bets stay as they are
    race_->Show(empty);
    txtRaceName->setText(QString());
    race_->SelectRoundTo(rtDollar);
    // Hidden explicitly, because txtRaceName_Change shows the frame for a name but does not hide
    // it for an empty one.
    fraRace->setVisible(false);
  }
  // Locks come last and apply to named and unnamed races alike. Bet types have two separate
  // answers, enabled and shown, and are numbered 1 to 10, whereas the round-to buttons run from 0
  // to 4.
  const RaceLocks locks = LocksFor(race);
  for (QWidget* w : {static_cast<QWidget*>(txtRaceName), static_cast<QWidget*>(race_->MinBet()),
                     static_cast<QWidget*>(race_->MinPayout()), static_cast<QWidget*>(race_->BetIncr()),
                     static_cast<QWidget*>(race_->HoldbackAmt()), static_cast<QWidget*>(race_->HoldbackPct()),
                     static_cast<QWidget*>(cmdReset)})
    w->setEnabled(!locks.Locked);
  for (int i = 0; i < 5; ++i) race_->RoundTo(i)->setEnabled(!locks.Locked);
  for (int k = 1; k <= 10; ++k) {
    race_->BetType(k)->setEnabled(locks.BetTypeEnabled(k));
    race_->BetType(k)->setVisible(locks.BetTypeShown(k));
  }
  lblResultsMessage->setVisible(locks.Locked);
}

// Quick bets are taken from the Race Defaults boxes as they stand, and the round-to from row 0,
// which that tab updates on each choice. Only the settings are replaced; the race keeps its name.
void frmRaceCard::ApplyDefaultsToRace() {
  race_->Show(DefaultsForRace(defaults_->QuickBetTexts()));
  race_->SelectRoundTo(g.setup.RacesEdit(0).RoundTo);
}

void frmRaceCard::txtRaceName_Change() {
  const QString text = txtRaceName->text();
  if (!text.isEmpty()) fraRace->setVisible(true);
  // Stored at every keystroke, because ShowRaceEntry builds the list text from the working name
  // and would otherwise show the previous one.
  g.setup.RacesEdit(g.SelRace).Name = text.toStdString();
  ShowRaceEntry(g.SelRace);
}

void frmRaceCard::RaceName_GotFocus(bool user, QLineEdit* box) {
  // Only the operator names a race by entering its box; a focus moved by a change of tab does not.
  if (!user || !box->text().isEmpty()) {
    SelectAllText(box);
    return;
  }
  // Reached only when the operator enters an empty name box. The proposed name goes into the Race
  // Setup box whichever tab was used, and its change handler reveals the settings frame; the
  // defaults then fill it.
  const QString proposed = QString::fromStdString(ProposedRaceName(g.SelRace));
  if (box == txtRRRaceName) txtRRRaceName->setText(proposed);
  txtRaceName->setText(proposed);
  ApplyDefaultsToRace();
  g.setup.RacesEdit(g.SelRace).Name = txtRaceName->text().toStdString();
}

void frmRaceCard::ShowRaceEntry(int race) {
  // The lists show the working names as they are typed.
  const QString entry = QString::fromStdString(RaceListEntry(race));
  for (QComboBox* list : {comRaceName, comRRRaceName}) {
    // Races count from 1 and list rows from 0, so race 3 is row 2. The range test leaves out row
    // 0, the defaults, and lists not filled yet; the null test covers a list whose tab is not
    // built.
    if (list && race >= 1 && race <= list->count()) list->setItemText(race - 1, entry);
  }
}

void frmRaceCard::FillRaceNameCombos() {
  {
    // Clearing a list and adding its first item both move its selection. The blockers hold back
    // the combo boxes' own signals, and the flag makes GoToRaceList_Click ignore a click that
    // comes from the refill. Both end before the selections below are set.
    fillingLists_ = true;
    const QSignalBlocker a(comRaceName), b(comRRRaceName);
    for (QComboBox* list : {comRaceName, comRRRaceName}) {
      list->clear();
      for (int r = 1; r <= kRaceCount; ++r) list->addItem(QString::fromStdString(RaceListEntry(r)), r);
    }
    fillingLists_ = false;
  }
  SelectByItemData(comRaceName, g.SelRace);
  SelectByItemData(comRRRaceName, g.SelRace);
}

// Takes races 1 to kRaceCount. Anything else, including 0 for the defaults row, gives three beeps
// and a message and leaves the selection untouched. No check or save of the race on screen happens
// here; LeaveRaceFor does that first.
void frmRaceCard::GoToRace(int race) {
  if (race < 1 || race > kRaceCount) {
    Beep();
    Beep();
    Beep();
    MsgBox(kMsgInvalidRaceId, vbOKOnly);
    return;
  }
  FillRaceNameCombos();
  g.SelRace = static_cast<int16_t>(race);
  ShowRace(g.SelRace);
  racerTopRow_ = 1;
  MoveRacerToWindow(g.SelRace);
  // The refill above selected the race being left, since g.SelRace had not moved yet; both lists
  // now follow to the new one.
  SelectByItemData(comRaceName, g.SelRace);
  SelectByItemData(comRRRaceName, g.SelRace);
}

void frmRaceCard::GoToRaceList_Click(QComboBox* list) {
  if (fillingLists_ || list->currentIndex() < 0) return;
  SyncDefaultRaceChecks();
  const int chosen = list->currentData().toInt();
  // This comparison keeps selections made by the program from starting another move. Going from
  // race 2 to 5, g.SelRace is already 5 when the lists are set to 5, so a click raised by that
  // ends here.
  if (chosen != g.SelRace) LeaveRaceFor(chosen);
}

void frmRaceCard::LeaveRaceFor(int race) {
  // As Next and Prev do: the race being left is checked and stored first, and moving does not by
  // itself mark the window changed.
  const bool changed = fieldsChanged_;
  if (!ValidateSettings()) {
    // The list already shows the race chosen, so after a failed check both lists are put back to
    // the race still on screen.
    SelectByItemData(comRaceName, g.SelRace);
    SelectByItemData(comRRRaceName, g.SelRace);
    return;
  }
  // Has to come before the move: showing the next race overwrites the boxes that hold this one's
  // settings.
  SaveRaceTab(g.SelRace);
  GoToRace(race);
  SyncDefaultRaceChecks();
  // Filling the controls for the new race sets the flag. An edit made by the operator had already
  // set it before the move, so restoring the earlier value does not lose it.
  fieldsChanged_ = changed;
}

void frmRaceCard::StepRace(int step) {
  const bool changed = fieldsChanged_;
  if (!ValidateSettings()) return;
  SaveRaceTab(g.SelRace);
  const int next = g.SelRace + step;
  if (next >= 1 && next <= kRaceCount) {
    g.SelRace = static_cast<int16_t>(next);
    SelectByItemData(comRaceName, g.SelRace);
    SelectByItemData(comRRRaceName, g.SelRace);
    ShowRace(g.SelRace);
    racerTopRow_ = 1;
    MoveRacerToWindow(g.SelRace);
  } else {
    Beep();
  }
  SyncDefaultRaceChecks();
  fieldsChanged_ = changed;
}

void frmRaceCard::cmdNext_Click() { StepRace(+1); }
void frmRaceCard::cmdPrev_Click() { StepRace(-1); }

void frmRaceCard::cmdReset_Click() { ApplyDefaultsToRace(); }

void frmRaceCard::cmdDelete_Click() {
  const RaceDeletion outcome = DeleteRace(g.SelRace);
  // A refusal leaves everything as it was. Any other outcome marks the window changed, but only
  // Deleted redraws, and it redraws the same race number, since the selection does not move here.
  if (outcome == RaceDeletion::Refused) return;
  Changed();
  if (outcome != RaceDeletion::Deleted) return;
  ShowRace(g.SelRace);
  MoveRacerToWindow(g.SelRace);
  // Called directly because ShowRace refreshes the list entry only through a change of the name
  // box's text.
  ShowRaceEntry(g.SelRace);
}

void frmRaceCard::DefaultBox_Click(QCheckBox* box) {
  // Only ticking sets the default; unticking leaves it alone. SyncDefaultRaceChecks depends on
  // that: with race 3 as default, moving to race 4 unticks the box, and the default must remain 3.
  if (box->isChecked() && comRaceName->currentIndex() >= 0) g.card.DefaultRace = static_cast<int16_t>(comRaceName->currentData().toInt());
}

// Both tabs' boxes follow comRaceName, so that list has to show the right race before this is
// called. With no selection they stay as they are.
void frmRaceCard::SyncDefaultRaceChecks() {
  if (comRaceName->currentIndex() < 0) return;
  const bool isDefault = comRaceName->currentData().toInt() == g.card.DefaultRace;
  chkDefault->setChecked(isDefault);
  chkRRDefault->setChecked(isDefault);
}

}  // namespace q
