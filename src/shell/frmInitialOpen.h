#pragma once
// The start chooser: the recent files, "More Files..." and "Start a new file", shown beside the
// main window when the program starts.
#include <QDialog>

#include "platform/layout.h"

class QListWidget;

namespace q {

class Shell;

inline constexpr int kHelpInitialOpen = 4005;
inline constexpr const char* kMoreFiles = "More Files...";
inline constexpr const char* kStartNewFile = "Start a new file";

class frmInitialOpen : public QDialog {
  Q_OBJECT

 public:
  // Owned by the shell's main window.
  explicit frmInitialOpen(Shell& shell);

  // Makes the chooser and shows it without modality (deleted when it closes).
  static frmInitialOpen* ShowFor(Shell& shell);

  void Form_Load();
  void cmdOpen_Click();
  void lstFiles_dblClick();
  void lstFiles_MouseDown(Qt::MouseButtons buttons);
  void cmdCancel_Click();
  void cmdHelp_Click();

 private:
  Shell& shell_;
  plat::Ui ui_;
  QListWidget* lstFiles_;
};

}  // namespace q
