/*
 * Offers four reports to print and a font size, and hands the choice to PrintSelectedReport, which
 * decides whether the dialog closes. The constructor builds the controls, ties each list entry to
 * its report code, connects the buttons and ends by filling in the opening font size. OK and a
 * double-click on the list take the same path through cmdOK_Click. The dialog passes itself along
 * with the choice, and its remaining methods supply the active bet list, the odds chooser, the
 * wait cursor and the page head.
 */
#include "reports/frmPrint.h"

#include <QDate>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStyle>

#include "core/clock.h"
#include "core/store.h"
#include "platform/modal.h"
#include "platform/twips.h"
#include "platform/window_helpers.h"
#include "reports/frmListBets.h"
#include "reports/frmSelectRaceAndBetType.h"
#include "shell/shell.h"

namespace q {
namespace {

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmPrint", .Caption = "Print", .Width = 5040, .Height = 2520,
                                     .Border = FixedSingle, .HelpTopic = kHelpPrint};

constexpr plat::ControlDef kControls[] = {
    {.Name = "Label1", .Kind = Label, .Rect = {120, 120, 3000, 252}, .Text = "Select a report to print:"},
    {.Name = "lstReports", .Kind = ListBox, .Rect = {120, 420, 3240, 1260}},
    {.Name = "Label2", .Kind = Label, .Rect = {120, 1920, 900, 252}, .Text = "Font Size:"},
    {.Name = "txtFontSize", .Kind = TextBox, .Rect = {1080, 1860, 600, 315}},
    {.Name = "cmdOK", .Kind = CommandButton, .Rect = {3540, 420, 1380, 372}, .Text = "OK",
     .ToolTip = "Print the selected report."},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {3540, 900, 1380, 372}, .Text = "Cancel",
     .ToolTip = "Exit without printing.", .Flags = Cancel},
    {.Name = "cmdPageSetup", .Kind = CommandButton, .Rect = {3540, 1380, 1380, 372}, .Text = "Page Setup...",
     .ToolTip = "Set printer parameters."},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {3540, 1860, 1380, 372}, .Text = "Help"},
};

struct Report {
  const char* Text;
  ReportCode Code;
};
// The order here is the order on screen. Entries may be rearranged freely, since OK goes by the
// code stored with an item and not by its row.
constexpr Report kReports[] = {
    {kReportRaceCard, rcRaceCard}, {kReportBettors, rcBettors}, {kReportListedBets, rcListedBets}, {kReportOdds, rcOdds}};

// Must match the Name in the bet list window's definition, because ActiveBetList compares it with
// the child's object name.
constexpr const char* kBetListWindow = "frmListBets";

}  // namespace

std::string LongDateToday() {
  const DateParts d = Today().Parts();
  return QLocale::system().toString(QDate(d.Year, d.Month, d.Day), QLocale::LongFormat).toStdString();
}

frmPrint::frmPrint(QWidget* owner) : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  lstReports = ui_.Get<QListWidget>("lstReports");
  txtFontSize = ui_.Get<QLineEdit>("txtFontSize");
  cmdOK = ui_.Get<QPushButton>("cmdOK");
  cmdCancel = ui_.Get<QPushButton>("cmdCancel");
  cmdHelp = ui_.Get<QPushButton>("cmdHelp");
  cmdPageSetup = ui_.Get<QPushButton>("cmdPageSetup");
  cmdHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
  // Qt makes push buttons in a dialog auto-default, so Enter typed in the font size box could
  // press one of them.
  for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp, cmdPageSetup}) b->setAutoDefault(false);
  ui_.Refit();
  for (const Report& r : kReports) {
    auto* item = new QListWidgetItem(QString::fromLatin1(r.Text), lstReports);
    item->setData(Qt::UserRole, static_cast<int>(r.Code));
  }
  // The list shows its entries whole in the desktop's font; the buttons beside it move along.
  const int wider = lstReports->sizeHintForColumn(0) + 2 * lstReports->frameWidth() + 8 - lstReports->width();
  // A list 216 pixels wide with a 230 pixel entry and a 1 pixel frame gives 230 + 2 + 8 - 216 =
  // 24: the list grows by 24 and the buttons move right by 24. Zero or less keeps the designed
  // width.
  if (wider > 0) {
    lstReports->resize(lstReports->width() + wider, lstReports->height());
    for (QPushButton* b : {cmdOK, cmdCancel, cmdPageSetup, cmdHelp}) b->move(b->x() + wider, b->y());
  }
  plat::FitWidthToChildren(this, 120);
  // No report is chosen at first, so OK pressed straight away passes rcNone.
  lstReports->setCurrentRow(-1);

  connect(cmdOK, &QPushButton::clicked, this, Guarded(this, &frmPrint::cmdOK_Click));
  connect(cmdCancel, &QPushButton::clicked, this, Guarded(this, &frmPrint::cmdCancel_Click));
  connect(cmdHelp, &QPushButton::clicked, this, Guarded(this, &frmPrint::cmdHelp_Click));
  connect(cmdPageSetup, &QPushButton::clicked, this, Guarded(this, &frmPrint::cmdPageSetup_Click));
  // A double-click is OK's: its errors are reported as OK's are.
  connect(lstReports, &QListWidget::itemDoubleClicked, this, Guarded(this, &frmPrint::lstReports_DblClick));
  txtFontSize->installEventFilter(this);
  Form_Load();
}

void frmPrint::Form_Load() { txtFontSize->setText(QString::number(OpeningFontSize())); }

// The event is only observed: the base class's result is returned, so the box still handles its
// own focus.
bool frmPrint::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtFontSize && event->type() == QEvent::FocusIn) txtFontSize_gotfocus();
  return QDialog::eventFilter(watched, event);
}

void frmPrint::txtFontSize_gotfocus() {
  // After the focus has settled: a mouse press would otherwise put the cursor back.
  QMetaObject::invokeMethod(this, [this] { SelectAllText(txtFontSize); }, Qt::QueuedConnection);
}

void frmPrint::lstReports_DblClick() { cmdOK_Click(); }

void frmPrint::cmdOK_Click() {
  // Goes by the selection, not the current row, since a list can have a current row that isn't
  // selected.
  const QList<QListWidgetItem*> selected = lstReports->selectedItems();
  const int report = selected.isEmpty() ? rcNone : selected.front()->data(Qt::UserRole).toInt();
  // Any outcome but Close leaves the dialog open with its entries intact. The font size goes over
  // as typed, unchecked here.
  if (PrintSelectedReport(txtFontSize->text().toStdString(), report, *this) == PrintOutcome::Close) accept();
}

void frmPrint::cmdCancel_Click() { reject(); }

void frmPrint::cmdHelp_Click() { TheShell().DisplayHelp(static_cast<int16_t>(kHelpPrint)); }

void frmPrint::cmdPageSetup_Click() { TheShell().mnuFilePageSetup_Click(); }

void frmPrint::FocusFontSize() {
  txtFontSize->setFocus();
  SelectAllText(txtFontSize);
}

// Null when there is no shell, no active child, or the active child is another window. The window
// stays owned by its parent, so the caller must not delete it.
BetListView* frmPrint::ActiveBetList() {
  QWidget* child = HasShell() ? TheShell().ActiveChildWindow() : nullptr;
  if (!child || child->objectName() != QLatin1String(kBetListWindow)) return nullptr;
  return qobject_cast<frmListBets*>(child);
}

// The answer comes back through g.AbortFlag; the chooser's own dialog result is not looked at.
bool frmPrint::ChooseOddsReport() {
  frmSelectRaceAndBetType chooser(HasShell() ? TheShell().Owner() : this);
  plat::ShowModal(&chooser);
  return !g.AbortFlag;
}

// Qt stacks override cursors, so a call with true must be followed by one with false, also when
// printing fails.
void frmPrint::SetBusy(bool busy) {
  if (busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else RestoreDefaultPointer();
}

// Title, date, then path; the path is empty when there is no shell.
PageHead frmPrint::Head() {
  const std::string path = HasShell() ? TheShell().MruCaption(0).toStdString() : std::string();
  return {g.card.RaceCardTitle, LongDateToday(), path};
}

}  // namespace q
