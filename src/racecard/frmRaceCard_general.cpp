// The race card setup's General Setup tab: the card's name, the word for a racer, printing, the
// racer identification boxes and the betting window's defaults.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/store.h"
#include "platform/sstab.h"
#include "platform/text_events.h"
#include "platform/list_click.h"
#include "platform/window_helpers.h"
#include "racecard/file_settings.h"
#include "racecard/frmRaceCard.h"
#include "racecard/racer_setup.h"
#include "racecard/setup_controls.h"

namespace q {
namespace {

using namespace plat::layout;

constexpr const char* kTipCollectZero =
    "Check this box if you do not intend to \"settle up\" after every betting window transaction.";

// comRaceType has no DropDownList flag because a type outside the list may be typed in;
// comRacerSort has it, so its text can only be one of the listed modes. The control names are also
// the keys used by BuildGeneralTab and UpdatePrintingControls.
constexpr plat::ControlDef kGeneralTab[] = {
    {.Name = "lblFileName", .Container = "SSTab1", .Page = tabGeneral, .Rect = {360, 600, 2280, 255},
     .Text = "Race Card Name:", .ToolTip = "Enter a name for this file."},
    {.Name = "txtFileName", .Kind = TextBox, .Container = "SSTab1", .Page = tabGeneral, .Rect = {2940, 560, 5460, 315}},
    {.Name = "lblRaceType", .Container = "SSTab1", .Page = tabGeneral, .Rect = {360, 1020, 2520, 255},
     .Text = "Race or Competition Type:", .ToolTip = "Choose a type of race or enter one."},
    {.Name = "comRaceType", .Kind = ComboBox, .Container = "SSTab1", .Page = tabGeneral, .Rect = {2940, 980, 2100, 315}},
    {.Name = "fraPrinting", .Kind = Frame, .Container = "SSTab1", .Page = tabGeneral, .Rect = {240, 1500, 4080, 2340},
     .Text = "Printing Setup"},
    {.Name = "chkPrintBets", .Kind = CheckBox, .Container = "fraPrinting", .Rect = {180, 330, 3000, 255},
     .Text = "Print tickets", .ToolTip = "If checked, tickets will be sent to the printer."},
    {.Name = "lblReportFontSize", .Container = "fraPrinting", .Rect = {180, 720, 2220, 255},
     .Text = "Font Size for reports:", .ToolTip = "Enter the font size to use for printing reports."},
    {.Name = "txtReportFontSize", .Kind = TextBox, .Container = "fraPrinting", .Rect = {2460, 680, 600, 315},
     .Align = AlignRight},
    {.Name = "lblTicketFontSize", .Container = "fraPrinting", .Rect = {420, 1120, 1980, 255}, .Text = "Font Size:",
     .ToolTip = "Enter the font size to use when printing tickets."},
    {.Name = "txtTicketFontSize", .Kind = TextBox, .Container = "fraPrinting", .Rect = {2460, 1080, 600, 315},
     .Align = AlignRight},
    {.Name = "lblPrint2", .Container = "fraPrinting", .Rect = {420, 1520, 1740, 255}, .Text = "Hold a maximum of ",
     .ToolTip = "Choose how many transactions to accept before printing."},
    {.Name = "txtMaxTransInPrinter", .Kind = TextBox, .Container = "fraPrinting", .Rect = {2460, 1480, 600, 315},
     .Align = AlignRight},
    {.Name = "lblPrint3", .Container = "fraPrinting", .Rect = {420, 1900, 3540, 255},
     .Text = "transactions in memory before printing"},
    {.Name = "fraRacerInput", .Kind = Frame, .Container = "SSTab1", .Page = tabGeneral, .Rect = {4440, 1500, 4080, 1500},
     .Text = "Racer Input"},
    {.Name = "chkUseProgramNbr", .Kind = CheckBox, .Container = "fraRacerInput", .Rect = {180, 330, 3720, 255},
     .Text = "Use Program Numbers", .ToolTip = "Choose if you want to enter program numbers for racers."},
    {.Name = "chkUsePostPosition", .Kind = CheckBox, .Container = "fraRacerInput", .Rect = {180, 690, 3720, 255},
     .Text = "Use Post Positions", .ToolTip = "Indicate if you want to enter post positions for racers."},
    {.Name = "chkUseBetNbr", .Kind = CheckBox, .Container = "fraRacerInput", .Rect = {180, 1050, 3720, 255},
     .Text = "Use Bet Numbers", .ToolTip = "Indicate if betting numbers will be displayed."},
    {.Name = "fraBetting", .Kind = Frame, .Container = "SSTab1", .Page = tabGeneral, .Rect = {240, 3960, 8280, 1620},
     .Text = "Betting Window Specifications"},
    {.Name = "lblRacerSort", .Container = "fraBetting", .Rect = {180, 390, 2760, 255},
     .Text = "For betting, sort Racers by:",
     .ToolTip = "Indicate the order that you want racers sorted when placing bets."},
    {.Name = "comRacerSort", .Kind = ComboBox, .Container = "fraBetting", .Rect = {3000, 350, 2100, 315},
     .Flags = DropDownList},
    {.Name = "chkCollectZero", .Kind = CheckBox, .Container = "fraBetting", .Rect = {180, 810, 7800, 255},
     .Text = "Default cash/collect amount to 0.00", .ToolTip = kTipCollectZero},
    {.Name = "chkDefaultToDummy", .Kind = CheckBox, .Container = "fraBetting", .Rect = {180, 1170, 7800, 255},
     .Text = "Default Bettor to \"Not Specified\"",
     .ToolTip = "Check this box if you do not want to track individual bettor names  for bets."},
};

// fromStdString reads UTF-8 and toStdString writes it, so text passing through ShowGeneral and
// back through ReadGeneral keeps its accented letters.
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The lists are filled before anything is connected, so filling them does not mark the window
// changed or run a handler.
void frmRaceCard::BuildGeneralTab() {
  ui_.Add(kGeneralTab);
  txtFileName = ui_.Get<QLineEdit>("txtFileName");
  comRaceType = ui_.Get<QComboBox>("comRaceType");
  chkPrintBets = ui_.Get<QCheckBox>("chkPrintBets");
  txtReportFontSize = ui_.Get<QLineEdit>("txtReportFontSize");
  txtTicketFontSize = ui_.Get<QLineEdit>("txtTicketFontSize");
  txtMaxTransInPrinter = ui_.Get<QLineEdit>("txtMaxTransInPrinter");
  chkUseBetNbr = ui_.Get<QCheckBox>("chkUseBetNbr");
  chkUseProgramNbr = ui_.Get<QCheckBox>("chkUseProgramNbr");
  chkUsePostPosition = ui_.Get<QCheckBox>("chkUsePostPosition");
  comRacerSort = ui_.Get<QComboBox>("comRacerSort");
  chkCollectZero = ui_.Get<QCheckBox>("chkCollectZero");
  chkDefaultToDummy = ui_.Get<QCheckBox>("chkDefaultToDummy");
  ui_.Get<QLabel>("lblFileName")->setBuddy(txtFileName);
  ui_.Get<QLabel>("lblRaceType")->setBuddy(comRaceType);

  for (const char* kind : kRaceTypes) comRaceType->addItem(QString::fromLatin1(kind));
  // Adding the first item to an empty combo box selects it. Going back to -1 leaves both lists
  // without a choice until ShowGeneral sets one.
  comRaceType->setCurrentIndex(-1);
  for (const char* mode : kRacerSortModes) comRacerSort->addItem(QString::fromLatin1(mode));
  comRacerSort->setCurrentIndex(-1);

  connect(txtFileName, &QLineEdit::textChanged, this, [this] { Changed(); });
  connect(comRaceType, &QComboBox::editTextChanged, this, [this] { Changed(); });
  // These three boxes only mark the window changed. The program number and post position boxes are
  // connected further down to UseIdentifier_Click, because unticking one of them can be refused
  // and the racers grid has to follow.
  for (QCheckBox* box : {chkCollectZero, chkDefaultToDummy, chkUseBetNbr})
    connect(box, &QCheckBox::toggled, this, [this] { Changed(); });
  // Unlike the Backup/Recov boxes this does not wait for loaded_, so the ticket rows follow the
  // box during filling too. The signal comes only when the state really changes: setting an
  // unticked box to unticked runs nothing, and UpdatePrintingControls then has to be called
  // directly to hide the rows.
  connect(chkPrintBets, &QCheckBox::toggled, this, [this] {
    Guard(this, [&] {
      Changed();
      UpdatePrintingControls();
    });
  });
  for (QLineEdit* box : {txtReportFontSize, txtTicketFontSize, txtMaxTransInPrinter})
    ConnectTextBox(this, box, [this] { Changed(); }, true);
  // The two font sizes get a further check when the focus leaves them; txtMaxTransInPrinter gets
  // none at that moment.
  for (QLineEdit* box : {txtReportFontSize, txtTicketFontSize}) {
    connect(plat::TextEvents::Of(box), &plat::TextEvents::LostFocus, this,
            [this, box] { Guard(this, [&] { FontSize_LostFocus(box); }); });
  }
  for (QCheckBox* box : {chkUseProgramNbr, chkUsePostPosition})
    connect(box, &QCheckBox::toggled, this, [this, box] { Guard(this, [&] { UseIdentifier_Click(box); }); });
  connect(plat::ListClick::Of(comRacerSort), &plat::ListClick::Click, this,
          [this] { Guard(this, [&] { comRacerSort_Click(); }); });
}

// Collects the General Setup and the Backup/Recov tabs in one structure. Numbers stay as the text
// typed, without conversion, so a blank or malformed entry reaches the caller unchanged. Boxes
// that are hidden are read too: with ticket printing off, the ticket font size still comes back as
// it stands in its box.
GeneralBoxes frmRaceCard::ReadGeneral() const {
  GeneralBoxes b;
  b.FileName = txtFileName->text().toStdString();
  b.RaceType = comRaceType->currentText().toStdString();
  b.PrintBets = chkPrintBets->isChecked();
  b.ReportFontSize = txtReportFontSize->text().toStdString();
  b.TicketFontSize = txtTicketFontSize->text().toStdString();
  b.MaxTransInPrinter = txtMaxTransInPrinter->text().toStdString();
  b.CollectZero = chkCollectZero->isChecked();
  b.DefaultToDummy = chkDefaultToDummy->isChecked();
  b.UseBetNbr = chkUseBetNbr->isChecked();
  b.UseProgramNbr = chkUseProgramNbr->isChecked();
  b.UsePostPosition = chkUsePostPosition->isChecked();
  b.RacerSort = comRacerSort->currentText().toStdString();
  b.Backup = chkBackup->isChecked();
  b.SaveAfter = txtSaveAfter->text().toStdString();
  b.RecoveryFlag = chkRecoveryFlag->isChecked();
  b.RecoveryFile = txtRecoveryFile->text().toStdString();
  b.ClearRecovery = chkClearRecovery->isChecked();
  b.ClearDays = txtClearDays->text().toStdString();
  return b;
}

// The counterpart of ReadGeneral. The setters raise the same signals as the operator's edits, so
// fieldsChanged_ can be true afterwards even though nobody has typed; a caller that wants it false
// has to clear it after this call, not before.
void frmRaceCard::ShowGeneral(const GeneralBoxes& b) {
  txtFileName->setText(Q(b.FileName));
  txtSaveAfter->setText(Q(b.SaveAfter));
  txtRecoveryFile->setText(Q(b.RecoveryFile));
  txtClearDays->setText(Q(b.ClearDays));
  // The recovery file name is already in its box by now. On a window that has finished opening,
  // ticking this flag tests the name in the box, and with the order turned round it would test the
  // previous one.
  chkRecoveryFlag->setChecked(b.RecoveryFlag);
  chkClearRecovery->setChecked(b.ClearRecovery);
  chkBackup->setChecked(b.Backup);
  comRaceType->setEditText(Q(b.RaceType));
  txtMaxTransInPrinter->setText(Q(b.MaxTransInPrinter));
  txtReportFontSize->setText(Q(b.ReportFontSize));
  txtTicketFontSize->setText(Q(b.TicketFontSize));
  chkPrintBets->setChecked(b.PrintBets);
  chkUseBetNbr->setChecked(b.UseBetNbr);
  // Until loaded_ is set, ticking these two boxes does not refill the racers grid, so the opening
  // does not build the grid once for each box.
  chkUseProgramNbr->setChecked(b.UseProgramNbr);
  chkUsePostPosition->setChecked(b.UsePostPosition);
  chkDefaultToDummy->setChecked(b.DefaultToDummy);
  chkCollectZero->setChecked(b.CollectZero);
  // An empty sort leaves the present choice alone. For a sort that is not in the list findText
  // returns -1, which clears the choice.
  if (!b.RacerSort.empty()) comRacerSort->setCurrentIndex(comRacerSort->findText(Q(b.RacerSort)));
}

// The report font size is left out on purpose, as reports do not depend on ticket printing. With
// the box unticked, txtReportFontSize stays in view while the ticket font size and the transaction
// limit disappear; their texts are kept.
void frmRaceCard::UpdatePrintingControls() {
  const bool on = chkPrintBets->isChecked();
  for (const char* name : {"lblPrint2", "txtMaxTransInPrinter", "lblPrint3", "lblTicketFontSize", "txtTicketFontSize"})
    ui_.Get<QWidget>(name)->setVisible(on);
}

// Any box other than txtReportFontSize counts as the ticket size, so a third box connected here
// would be checked as a ticket font. On failure the text stays as typed and the focus goes back to
// the box.
void frmRaceCard::FontSize_LostFocus(QLineEdit* box) {
  const FontBox which = box == txtReportFontSize ? FontBox::Report : FontBox::Ticket;
  if (!CheckFontSize(which, box->text().toStdString())) box->setFocus();
}

// Serves both identifier boxes. Ticking is accepted at once; unticking is first put to
// MayStopUsing together with the present betting sort, and a refusal ticks the box again. In the
// nested run this causes, isChecked() is true, so the question is not asked a second time and the
// recursion ends there.
void frmRaceCard::UseIdentifier_Click(QCheckBox* box) {
  const RacerIdBox which = box == chkUsePostPosition ? RacerIdBox::PostPosition : RacerIdBox::ProgramNumber;
  if (!box->isChecked() && !MayStopUsing(which, comRacerSort->currentText().toStdString())) {
    box->setChecked(true);  // runs this handler again, which shows or hides the column
    return;
  }
  // The selected race's grid is rebuilt because its columns depend on these boxes.
  if (loaded_) MoveRacerToWindow(g.SelRace);
  Changed();
}

}  // namespace q
