// The race card setup's Backup/Recov tab: the periodic save prompt and the transaction recovery
// file.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/store.h"
#include "platform/dialogs.h"
#include "platform/sstab.h"
#include "platform/window_helpers.h"
#include "racecard/file_settings.h"
#include "racecard/frmRaceCard.h"
#include "racecard/setup_controls.h"

namespace q {
namespace {

using namespace plat::layout;

// The names in this table are the keys for ui_.Get in BuildBackupTab and the two Update methods,
// so a renamed row has to be renamed there too. Rows placed straight on SSTab1 give their Page;
// rows inside a frame name that frame instead, and the frame stands before them in the table.
constexpr plat::ControlDef kBackupTab[] = {
    {.Name = "fraBackup", .Kind = Frame, .Container = "SSTab1", .Page = tabBackup, .Rect = {240, 540, 8280, 1380},
     .Text = "File Backup Settings"},
    {.Name = "chkBackup", .Kind = CheckBox, .Container = "fraBackup", .Rect = {240, 360, 4200, 255},
     .Text = "Prompt for file backup", .ToolTip = "Check to have the system prompt periodically to save the file."},
    {.Name = "lblSaveAfter1", .Container = "fraBackup", .Rect = {480, 800, 1140, 255}, .Text = "After every",
     .ToolTip = "Enter the number of transactions between prompts."},
    {.Name = "txtSaveAfter", .Kind = TextBox, .Container = "fraBackup", .Rect = {1680, 760, 720, 315},
     .Align = AlignRight},
    {.Name = "lblSaveAfter2", .Container = "fraBackup", .Rect = {2460, 800, 1500, 255}, .Text = "transactions"},
    {.Name = "fraRecovery", .Kind = Frame, .Container = "SSTab1", .Page = tabBackup, .Rect = {240, 2100, 8280, 2820},
     .Text = "Recovery File Settings"},
    {.Name = "chkRecoveryFlag", .Kind = CheckBox, .Container = "fraRecovery", .Rect = {240, 360, 4200, 255},
     .Text = "Use Recovery File", .ToolTip = "Indicate if a recovery file of transactions will be used."},
    {.Name = "lblRecoveryFile", .Container = "fraRecovery", .Rect = {480, 780, 3000, 255},
     .Text = "Transaction Recovery File:", .ToolTip = "Enter or browse for the recovery file name."},
    {.Name = "txtRecoveryFile", .Kind = TextBox, .Container = "fraRecovery", .Rect = {480, 1080, 6180, 315}},
    {.Name = "cmdBrowse", .Kind = CommandButton, .Container = "fraRecovery", .Rect = {6780, 1060, 1260, 355},
     .Text = "Browse..."},
    {.Name = "chkClearRecovery", .Kind = CheckBox, .Container = "fraRecovery", .Rect = {480, 1620, 4800, 255},
     .Text = "Clear Recovery File on file save.",
     .ToolTip = "If checked, the system will delete old data from the recovery file."},
    {.Name = "lblClear1", .Container = "fraRecovery", .Rect = {720, 2060, 1080, 255}, .Text = "Clear data",
     .ToolTip = "Enter the how old transactions should be before deleting from transaction file."},
    {.Name = "txtClearDays", .Kind = TextBox, .Container = "fraRecovery", .Rect = {1860, 2020, 720, 315},
     .Align = AlignRight},
    {.Name = "lblClear2", .Container = "fraRecovery", .Rect = {2640, 2060, 2700, 255}, .Text = "days old on File/Save."},
};

}  // namespace

// Creates the controls, then looks up their pointers, then connects them. ReadGeneral and
// ShowGeneral on the General Setup side use these pointers as well, so this tab has to be built
// before either of them runs.
void frmRaceCard::BuildBackupTab() {
  ui_.Add(kBackupTab);
  chkBackup = ui_.Get<QCheckBox>("chkBackup");
  chkRecoveryFlag = ui_.Get<QCheckBox>("chkRecoveryFlag");
  chkClearRecovery = ui_.Get<QCheckBox>("chkClearRecovery");
  txtSaveAfter = ui_.Get<QLineEdit>("txtSaveAfter");
  txtRecoveryFile = ui_.Get<QLineEdit>("txtRecoveryFile");
  txtClearDays = ui_.Get<QLineEdit>("txtClearDays");
  ui_.Get<QLabel>("lblRecoveryFile")->setBuddy(txtRecoveryFile);

  // Text set by the program raises the same signal as typing, so filling these boxes through
  // ShowGeneral also marks the window changed.
  for (QLineEdit* box : {txtSaveAfter, txtClearDays}) ConnectTextBox(this, box, [this] { Changed(); }, true);
  connect(txtRecoveryFile, &QLineEdit::textChanged, this, [this] { Changed(); });
  // While the window opens, its controls are filled first and their rules applied once at the end.
  connect(chkBackup, &QCheckBox::toggled, this, [this] {
    Changed();
    if (loaded_) Guard(this, [&] { UpdateBackupControls(); });
  });
  connect(chkRecoveryFlag, &QCheckBox::toggled, this, [this] {
    Changed();
    if (loaded_) Guard(this, [&] { UpdateRecoveryControls(); });
  });
  // The days row depends on this box and on chkRecoveryFlag together, so a toggle here goes
  // through the whole recovery update, including its test of the file.
  connect(chkClearRecovery, &QCheckBox::toggled, this, [this] {
    if (loaded_) Guard(this, [&] { UpdateRecoveryControls(); });
    Changed();
  });
  ConnectButtons(this, ui_, {{"cmdBrowse", &frmRaceCard::cmdBrowse_Click}});
}

// Hiding the row keeps its text: ReadGeneral still reads txtSaveAfter while the prompt is off, and
// ticking the box again brings back the same number.
void frmRaceCard::UpdateBackupControls() {
  for (const char* name : {"lblSaveAfter1", "txtSaveAfter", "lblSaveAfter2"})
    ui_.Get<QWidget>(name)->setVisible(chkBackup->isChecked());
}

void frmRaceCard::UpdateRecoveryControls() {
  const bool on = chkRecoveryFlag->isChecked();
  for (const char* name : {"lblRecoveryFile", "txtRecoveryFile", "chkClearRecovery", "cmdBrowse"})
    ui_.Get<QWidget>(name)->setVisible(on);
  // Turning the recovery file off hides chkClearRecovery without unticking it, so its state alone
  // is not enough here. With the clear box ticked and recovery off, the days row is hidden;
  // ticking recovery again brings back both the clear box and the days row.
  for (const char* name : {"lblClear1", "txtClearDays", "lblClear2"})
    ui_.Get<QWidget>(name)->setVisible(on && chkClearRecovery->isChecked());
  // The file is tested only when recovery is on and a name has been entered; an empty name passes
  // without a test. This comes after the visibility changes, so that the box is already showing
  // when a failed test sends the focus to it.
  if (on && !txtRecoveryFile->text().isEmpty() && !TestOpenRecoveryFile(txtRecoveryFile->text().toStdString()))
    txtRecoveryFile->setFocus();
}

void frmRaceCard::cmdBrowse_Click() {
  plat::FileDialogRequest request;
  request.Filter = QString::fromLatin1(kRecoveryFilter);
  request.DefaultExt = QString::fromLatin1(kRecoveryExt);
  // The dialog opens on a name worked out from the box's present text and the last opened path.
  request.FileName = QString::fromStdString(ProposedRecoveryName(txtRecoveryFile->text().toStdString(), g.LastOpenedPath));
  std::optional<QString> chosen = plat::ShowOpenDialog(this, request);
  // No choice, or an empty one, leaves the box as it was. A different name goes in through
  // setText, whose textChanged signal marks the window changed; choosing the same name again
  // raises no signal.
  if (chosen && !chosen->isEmpty()) txtRecoveryFile->setText(*chosen);
}

}  // namespace q
