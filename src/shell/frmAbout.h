#pragma once
// The About box: the program's version, OK, and System Info, which starts the desktop's system
// information program.
#include <QDialog>
#include <QString>

#include "platform/layout.h"

class QLabel;
class QPushButton;

namespace q {

// The setting that names the system information program (a name found on the PATH, or a path).
inline constexpr const char* kSysInfoKey = "SysInfoProgram";
inline constexpr const char* kNoSysInfo = "System Information Is Unavailable At This Time";

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* owner);

  void Form_Load();
  void cmdOK_Click();
  void cmdSysInfo_Click();
  // Starts the system information program, or tells that there is none.
  void StartSysInfo();
  // The system information program to start: the one the setting names when it is set, else the
  // first of a few common ones found on the PATH. False (and `path` empty) when there is none.
  static bool GetSysInfoPath(QString& path);

 private:
  plat::Ui ui_;
  QLabel* lblVersion_;
};

}  // namespace q
