/*
 * Builds the start chooser from a table of controls and turns the chosen list entry into an action
 * of the shell. ShowFor makes the window, fills the list through Form_Load and then shows it
 * without waiting for an answer. A double click and the Open button both end in cmdOpen_Click,
 * which tells the two fixed entries from a recent file by their text. A recent file's path reaches
 * the shell through g.LastOpenedPath, which must be set before InitialOpen is called.
 */
#include "shell/frmInitialOpen.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/store.h"
#include "core/ui_port.h"
#include "platform/layout.h"
#include "platform/modal.h"
#include "platform/window_helpers.h"
#include "shell/program_help.h"
#include "shell/shell.h"

namespace q {
namespace {

constexpr const char* kCaption = "Open a Quendle File";
constexpr const char* kPrompt = "Double-click on a file to open or select and select Open::";
constexpr const char* kMakeSelection = "Please make a selection.";

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmInitialOpen", .Caption = kCaption, .Width = 5400, .Height = 3180,
                                     .Border = FixedSingle, .HelpTopic = kHelpInitialOpen};

// Enter opens the selected entry, Esc cancels.
constexpr plat::ControlDef kControls[] = {
    {.Name = "lblPrompt", .Kind = Label, .Rect = {120, 120, 5160, 285}, .Text = kPrompt},
    {.Name = "lstFiles", .Kind = ListBox, .Rect = {120, 450, 5160, 2010}},
    {.Name = "cmdOpen", .Kind = CommandButton, .Rect = {960, 2640, 1215, 375}, .Text = "Open",
     .ToolTip = "Open the selected file.", .Flags = Default},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {2280, 2640, 1215, 375}, .Text = "Cancel",
     .ToolTip = "Close this window without opening a file.", .Flags = Cancel},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {3600, 2640, 1215, 375}, .Text = "Help"},
};

}  // namespace

frmInitialOpen::frmInitialOpen(Shell& shell)
    : QDialog(shell.Owner()), shell_(shell), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  lstFiles_ = ui_.Get<QListWidget>("lstFiles");
  lstFiles_->setSelectionMode(QAbstractItemView::SingleSelection);
  ui_.Get<QLabel>("lblPrompt")->setBuddy(lstFiles_);

  struct Handler {
    const char* Button;
    void (frmInitialOpen::*Click)();
  };
  const Handler handlers[] = {
      {"cmdOpen", &frmInitialOpen::cmdOpen_Click},
      {"cmdCancel", &frmInitialOpen::cmdCancel_Click},
      {"cmdHelp", &frmInitialOpen::cmdHelp_Click},
  };
  for (const Handler& h : handlers) {
    // The member pointer is copied because the handler table is a local of this constructor, while
    // the connected lambda lives on with the window.
    auto click = h.Click;
    connect(ui_.Get<QPushButton>(h.Button), &QPushButton::clicked, this,
            [this, click] { Guard(this, [&] { (this->*click)(); }); });
  }
  connect(lstFiles_, &QListWidget::itemDoubleClicked, this, [this] { Guard(this, [&] { lstFiles_dblClick(); }); });
  // The pressed signal carries just the list index, so the mouse buttons are asked of the
  // application at the moment of the press.
  connect(lstFiles_, &QListWidget::pressed, this,
          [this] { Guard(this, [&] { lstFiles_MouseDown(QApplication::mouseButtons()); }); });
}

frmInitialOpen* frmInitialOpen::ShowFor(Shell& shell) {
  auto* chooser = new frmInitialOpen(shell);
  chooser->setAttribute(Qt::WA_DeleteOnClose);
  Guard(chooser, [&] { chooser->Form_Load(); });
  plat::ShowModeless(chooser);
  return chooser;
}

void frmInitialOpen::Form_Load() {
  // Centred on the main window.
  QRect owner = shell_.Owner()->frameGeometry();
  // Half the chooser's size is taken off the owner's centre: with the centre at x 800 and a width
  // of 360, the left edge lands at 620.
  move(owner.center() - QPoint(width() / 2, height() / 2));
  for (int i = 0; i < kMruCount; ++i) {
    QString caption = shell_.MruCaption(i);
    // Unused slots are skipped, so a row number is not a recent-file index: with slots 0 and 2
    // filled, slot 2 stands in row 1.
    if (!caption.isEmpty()) lstFiles_->addItem(caption);
  }
  lstFiles_->addItem(QString::fromLatin1(kMoreFiles));
  lstFiles_->addItem(QString::fromLatin1(kStartNewFile));
  // The two fixed entries above ensure that row 0 exists even with no recent files, so
  // currentItem() on the next line is not null.
  lstFiles_->setCurrentRow(0);
  lstFiles_->setToolTip(lstFiles_->currentItem()->text());
}

void frmInitialOpen::lstFiles_MouseDown(Qt::MouseButtons buttons) {
  // A long path can be read whole in the tool tip.
  if (!(buttons & Qt::LeftButton)) return;
  if (QListWidgetItem* item = lstFiles_->currentItem()) lstFiles_->setToolTip(item->text());
}

void frmInitialOpen::lstFiles_dblClick() { cmdOpen_Click(); }

void frmInitialOpen::cmdOpen_Click() {
  QList<QListWidgetItem*> selected = lstFiles_->selectedItems();
  if (selected.isEmpty()) {
    Beep();
    MsgBox(kMakeSelection, vbOKOnly + vbExclamation);
    return;
  }
  QString text = selected.first()->text();
  if (text == QLatin1String(kStartNewFile)) {
    shell_.RunCommand("mnuFileNew");
  } else if (text == QLatin1String(kMoreFiles)) {
    shell_.RunCommand("mnuFileOpen");
  } else {
    // InitialOpen takes the path from this shared field and not from an argument, so the
    // assignment has to come first.
    g.LastOpenedPath = text.toStdString();
    shell_.InitialOpen();
  }
  // Reached also when the operator cancelled inside the command. An exception from the command
  // skips this line, and the chooser then stays open.
  close();
}

void frmInitialOpen::cmdCancel_Click() { close(); }

void frmInitialOpen::cmdHelp_Click() { shell_.DisplayHelp(kHelpInitialOpen); }

}  // namespace q
