#pragma once
// The common dialogs: open, save as and printer setup. Windows call the Show... functions, which
// go to q::Port<DialogPort>: Qt's dialogs unless tests install scripted ones.
//
// Qt's file dialog starts in the folder of the starting file name, else in the starting folder
// (the nearest existing folder above either when it is gone). It shows the detail view with a
// name column that holds whole names of ordinary length and columns wide enough for their
// values, and it is never larger than the owner's main window nor than the screen.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/port.h"

class QWidget;

namespace plat {

// The object name of Qt's common dialogs (tests drive them by it).
inline constexpr const char* kCommonDialogName = "dlgCommonDialog";

struct FileDialogRequest {
  QString Title;         // empty: "Open" or "Save As"
  QString Filter;        // "Quendle Files (*.qnd)|*.qnd|All (*.*)|*.*": description|patterns|...
  int FilterIndex = 1;   // the filter first chosen, counted from 1
  QString DefaultExt;    // without the dot; appended when the name typed has no extension
  QString FileName;      // starting file name (may carry a folder)
  QString InitialDir;    // starting folder when FileName names none
  bool OverwritePrompt = false;  // save: ask before replacing an existing file
};

class DialogPort {
 public:
  static DialogPort& Fallback();  // Qt's dialogs
  virtual ~DialogPort() = default;
  // The chosen path, or nothing when the operator cancelled. A dialog that fails otherwise raises
  // a run-time error.
  virtual std::optional<QString> OpenFile(QWidget* owner, const FileDialogRequest& request) = 0;
  virtual std::optional<QString> SaveFile(QWidget* owner, const FileDialogRequest& request) = 0;
  // Printer setup of the program's printer, without a selection choice: false on Cancel. With a
  // system printer it offers no print-to-file; without one, printing to a PDF file is its choice
  // (see QtPrinter). Raises error 482 when the installed printer is none that can be set up.
  virtual bool PrinterSetup(QWidget* owner) = 0;
};

std::optional<QString> ShowOpenDialog(QWidget* owner, const FileDialogRequest& request);
std::optional<QString> ShowSaveDialog(QWidget* owner, const FileDialogRequest& request);
bool ShowPrinterSetup(QWidget* owner);

// "Name (*.ext)|*.ext|..." as Qt name filters: each description followed by its patterns in
// parentheses, ";" separators turned into blanks and "*.*" into "*" (every file, with or without a
// dot). A description without patterns is dropped.
QStringList QtNameFilters(const QString& filter);
// `path` with "." + `defaultExt` appended when its file name has no extension.
QString ApplyDefaultExtension(const QString& path, const QString& defaultExt);
// The folder a file dialog starts in for `request` (empty: Qt's choice).
QString StartFolder(const FileDialogRequest& request);

class QtDialogs : public DialogPort {
 public:
  std::optional<QString> OpenFile(QWidget* owner, const FileDialogRequest& request) override;
  std::optional<QString> SaveFile(QWidget* owner, const FileDialogRequest& request) override;
  bool PrinterSetup(QWidget* owner) override;
};

}  // namespace plat
