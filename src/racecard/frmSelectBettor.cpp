/*
 * Shows the card's named bettors in a sorted list and routes the buttons to the record behind the
 * selected item. Each item carries its bettor's slot number in Qt::UserRole, and that number, not
 * the row, ties the list to g.card. Choices travel through g.SelBettor, which is set before the
 * bettor editor opens and read again by the reload that follows. Edit and Delete both start in
 * SelectedOrSay, which leaves the wait cursor on when it returns an item, so each must restore the
 * pointer itself.
 */
#include "racecard/frmSelectBettor.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <vector>

#include "core/store.h"
#include "core/ui_port.h"
#include "platform/window_helpers.h"
#include "racecard/bettor_editor.h"
#include "racecard/bettors.h"
#include "shell/program_help.h"
#include "shell/shell.h"

namespace q {
namespace {

constexpr const char* kCaption = "Select a Participant";
constexpr const char* kSelectToEdit = "Select a Bettor to Edit";
constexpr const char* kSelectToDelete = "Select a Bettor to Delete";
constexpr const char* kAskDeleteHead = "Are you sure you want to delete ";
constexpr const char* kAskDeleteTail = "?";

// How many names below the chosen one are brought into view with it.
constexpr int kNamesBelow = 15;

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmSelectBettor", .Caption = kCaption, .Width = 4680, .Height = 4440,
                                     .Border = FixedSingle, .HelpTopic = kHelpSelectBettor};

// Esc closes; Enter presses nothing.
constexpr plat::ControlDef kControls[] = {
    {.Name = "lstBettors", .Kind = ListBox, .Rect = {120, 120, 3000, 4200}},
    {.Name = "cmdEdit", .Kind = CommandButton, .Rect = {3300, 120, 1215, 375}, .Text = "Edit",
     .ToolTip = "Edit information about selected bettor."},
    {.Name = "cmdNew", .Kind = CommandButton, .Rect = {3300, 600, 1215, 375}, .Text = "New",
     .ToolTip = "Add a new bettor to the file."},
    {.Name = "cmdDelete", .Kind = CommandButton, .Rect = {3300, 1080, 1215, 375}, .Text = "Delete",
     .ToolTip = "Delete the selected bettor from the file."},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {3300, 3465, 1215, 375}, .Text = "Help"},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {3300, 3945, 1215, 375}, .Text = "Close",
     .ToolTip = "Exit this window.", .Flags = Cancel},
};

// Keeps the slot number with the name, so that sorting by name does not lose track of the record.
struct Listed {
  QString Name;
  int16_t Number;
};

}  // namespace

// ui_ is built in the initializer list, so the controls exist when the body looks them up. The
// list is loaded last, inside Guard, once the pointers and connections are in place.
frmSelectBettor::frmSelectBettor(QWidget* owner) : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  lstBettors = ui_.Get<QListWidget>("lstBettors");
  cmdEdit = ui_.Get<QPushButton>("cmdEdit");
  cmdNew = ui_.Get<QPushButton>("cmdNew");
  cmdDelete = ui_.Get<QPushButton>("cmdDelete");
  cmdHelp = ui_.Get<QPushButton>("cmdHelp");
  cmdCancel = ui_.Get<QPushButton>("cmdCancel");
  lstBettors->setSelectionMode(QAbstractItemView::SingleSelection);

  struct Handler {
    QPushButton* Button;
    void (frmSelectBettor::*Click)();
  };
  for (const Handler& h : {Handler{cmdEdit, &frmSelectBettor::cmdEdit_Click}, Handler{cmdNew, &frmSelectBettor::cmdNew_Click},
                           Handler{cmdDelete, &frmSelectBettor::cmdDelete_Click},
                           Handler{cmdHelp, &frmSelectBettor::cmdHelp_Click}}) {
    // Copied out of h, which refers to a temporary list that is gone by the time a button is
    // clicked.
    auto click = h.Click;
    connect(h.Button, &QPushButton::clicked, this, [this, click] { Guard(this, [&] { (this->*click)(); }); });
  }
  // An error in Close is reported and the window closes all the same.
  connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard(this, [&] { cmdCancel_Click(); }, true); });
  connect(lstBettors, &QListWidget::itemDoubleClicked, this, [this] { Guard(this, [&] { cmdEdit_Click(); }); });

  Guard(this, [this] { Form_Load(); });
}

void frmSelectBettor::Form_Load() {
  CenterOnScreen(this);
  lstBettors->clear();
  // The list keeps the names in alphabetical order, capitals not counting.
  std::vector<Listed> listed;
  for (int k = 1; k <= g.card.BettorCount; ++k) {
    const Bettor& b = g.card.Bettors(k);
    // A slot without a name is passed over, but k still counts it, so the stored number is the
    // true slot in the card.
    if (!b.Name.empty()) listed.push_back({QString::fromStdString(b.Name), static_cast<int16_t>(k)});
  }
  // Stable, so names that differ in capitals alone stay in slot order: "smith" in slot 2 comes
  // before "Smith" in slot 7.
  std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
    return QString::compare(a.Name, b.Name, Qt::CaseInsensitive) < 0;
  });
  for (const Listed& l : listed) {
    // Giving the list as parent appends the item and hands its ownership to the list.
    auto* item = new QListWidgetItem(l.Name, lstBettors);
    item->setData(Qt::UserRole, l.Number);
  }
  SelectChosenBettor();
}

void frmSelectBettor::SelectChosenBettor() {
  // The chosen bettor near the top of the visible part, the names after it below.
  for (int i = 0; i < lstBettors->count(); ++i) {
    // Slots count from 1, so with SelBettor at 0 nothing matches and no row is selected.
    if (lstBettors->item(i)->data(Qt::UserRole).toInt() != g.SelBettor) continue;
    // Goes below the chosen row first and then back, so that the view scrolls far enough to show
    // the names after it. With 40 names, row 10 goes to 25 and back; row 30 would go to 45, past
    // the end, so it goes to the last row, 39, and back.
    lstBettors->setCurrentRow(i + kNamesBelow < lstBettors->count() ? i + kNamesBelow : lstBettors->count() - 1);
    lstBettors->setCurrentRow(i);
    break;
  }
}

// A spontaneous event comes from the window system, for example on restoring a minimised window.
// It is skipped so that the operator's current selection is not replaced by SelBettor.
void frmSelectBettor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A list that was never shown has not sized its view yet, so the load could not scroll it.
  if (!event->spontaneous()) Guard(this, [this] { SelectChosenBettor(); });
}

QListWidgetItem* frmSelectBettor::SelectedOrSay(const char* message) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QList<QListWidgetItem*> selected = lstBettors->selectedItems();
  if (!selected.isEmpty()) return selected.first();
  Beep();
  RestoreDefaultPointer();
  MsgBox(message, vbOKOnly);
  return nullptr;
}

void frmSelectBettor::cmdEdit_Click() {
  QListWidgetItem* item = SelectedOrSay(kSelectToEdit);
  if (!item) return;
  // The number is read before the editor opens, because Form_Load clears the list afterwards and
  // deletes the item.
  g.SelBettor = static_cast<int16_t>(item->data(Qt::UserRole).toInt());
  RestoreDefaultPointer();
  ShowEditBettor(TheShell().Owner());
  Form_Load();
}

// SelBettor 0 tells the editor that no existing bettor is meant. The reload then selects whatever
// number SelBettor holds when the editor returns.
void frmSelectBettor::cmdNew_Click() {
  g.SelBettor = 0;
  ShowEditBettor(TheShell().Owner());
  Form_Load();
}

void frmSelectBettor::cmdDelete_Click() {
  QListWidgetItem* item = SelectedOrSay(kSelectToDelete);
  if (!item) return;
  // Taken now because the item itself is deleted below, while the number is needed for both the
  // question and the record.
  auto bettor = static_cast<int16_t>(item->data(Qt::UserRole).toInt());
  Beep();
  RestoreDefaultPointer();
  Beep();
  if (MsgBox(kAskDeleteHead + g.card.Bettors(bettor).Name + kAskDeleteTail, vbYesNo) == vbYes) {
    // The record is cleared in place and BettorCount is not changed here, so the numbers held by
    // the other items still point to their own bettors.
    ClearBettor(g.card.Bettors(bettor));
    // Deleting an item also takes it out of its list widget, so no reload is needed.
    delete item;
    // Qt may move the current row to a neighbour when an item goes. Clearing both selection and
    // current row makes the operator pick again, so a second Delete cannot fall on a bettor nobody
    // chose.
    lstBettors->clearSelection();
    lstBettors->setCurrentRow(-1);
    g.DataChanged = true;
  }
}

void frmSelectBettor::cmdHelp_Click() { TheShell().DisplayContextHelp(HelpFile(), kHelpSelectBettor, kCaption); }

void frmSelectBettor::cmdCancel_Click() { close(); }

}  // namespace q
