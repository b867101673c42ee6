#pragma once
// The common dialogs: open, save as and printer setup. Windows call the Show... functions; the
// program's dialogs are Qt's, tests install scripted ones.
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace plat {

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
  virtual ~DialogPort() = default;
  // The chosen path, or nothing when the operator cancelled. A dialog that fails otherwise raises
  // a run-time error.
  virtual std::optional<QString> OpenFile(QWidget* owner, const FileDialogRequest& request) = 0;
  virtual std::optional<QString> SaveFile(QWidget* owner, const FileDialogRequest& request) = 0;
  // Printer setup of the program's printer (no print-to-file, no selection): false on Cancel.
  // Raises error 482 when there is no printer to set up.
  virtual bool PrinterSetup(QWidget* owner) = 0;
};

// Installs `dialogs` (nullptr: Qt's); returns the port installed before (nullptr: Qt's).
DialogPort* SetDialogPort(DialogPort* dialogs);

std::optional<QString> ShowOpenDialog(QWidget* owner, const FileDialogRequest& request);
std::optional<QString> ShowSaveDialog(QWidget* owner, const FileDialogRequest& request);
bool ShowPrinterSetup(QWidget* owner);

// "Name (*.ext)|*.ext|..." as Qt name filters: each description followed by its patterns in
// parentheses, ";" separators turned into blanks and "*.*" into "*" (every file, with or without a
// dot). A description without patterns is dropped.
QStringList QtNameFilters(const QString& filter);
// `path` with "." + `defaultExt` appended when its file name has no extension.
QString ApplyDefaultExtension(const QString& path, const QString& defaultExt);

class QtDialogs : public DialogPort {
 public:
  std::optional<QString> OpenFile(QWidget* owner, const FileDialogRequest& request) override;
  std::optional<QString> SaveFile(QWidget* owner, const FileDialogRequest& request) override;
  bool PrinterSetup(QWidget* owner) override;
};

}  // namespace plat
