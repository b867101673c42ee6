#include "platform/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "core/errors.h"
#include "platform/modal.h"
#include "platform/printer_qt.h"

namespace plat {
namespace {

std::optional<QString> RunFileDialog(QWidget* owner, const FileDialogRequest& r, bool save) {
  QFileDialog dlg(owner);
  dlg.setObjectName(QString::fromLatin1(kCommonDialogName));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  // The list shows the program's own descriptions; the patterns behind them are Qt's.
  dlg.setOption(QFileDialog::HideNameFilterDetails);
  dlg.setWindowTitle(r.Title.isEmpty() ? (save ? QStringLiteral("Save As") : QStringLiteral("Open")) : r.Title);
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save && !r.OverwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  if (!r.DefaultExt.isEmpty()) dlg.setDefaultSuffix(r.DefaultExt);
  QStringList filters = QtNameFilters(r.Filter);
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    int i = r.FilterIndex >= 1 && r.FilterIndex <= filters.size() ? r.FilterIndex - 1 : 0;
    dlg.selectNameFilter(filters[i]);
  }
  QFileInfo start(r.FileName);
  if (!r.FileName.isEmpty() && !start.path().isEmpty() && start.path() != QStringLiteral(".")) {
    dlg.setDirectory(start.absolutePath());
  } else if (!r.InitialDir.isEmpty()) {
    dlg.setDirectory(r.InitialDir);
  }
  if (!r.FileName.isEmpty()) dlg.selectFile(start.fileName());
  if (ShowModal(&dlg) != QDialog::Accepted) return std::nullopt;
  QStringList chosen = dlg.selectedFiles();
  if (chosen.isEmpty() || chosen[0].isEmpty()) return std::nullopt;
  return ApplyDefaultExtension(chosen[0], r.DefaultExt);
}

}  // namespace

DialogPort& DialogPort::Fallback() {
  static QtDialogs qtDialogs;
  return qtDialogs;
}

std::optional<QString> ShowOpenDialog(QWidget* owner, const FileDialogRequest& request) {
  return q::Port<DialogPort>::Get().OpenFile(owner, request);
}
std::optional<QString> ShowSaveDialog(QWidget* owner, const FileDialogRequest& request) {
  return q::Port<DialogPort>::Get().SaveFile(owner, request);
}
bool ShowPrinterSetup(QWidget* owner) { return q::Port<DialogPort>::Get().PrinterSetup(owner); }

QStringList QtNameFilters(const QString& filter) {
  QStringList parts = filter.split(u'|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
      QString t = p.trimmed();
      if (t.isEmpty()) continue;
      patterns << (t == QStringLiteral("*.*") ? QStringLiteral("*") : t);
    }
    if (patterns.isEmpty()) continue;
    out << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return out;
}

QString ApplyDefaultExtension(const QString& path, const QString& defaultExt) {
  if (defaultExt.isEmpty() || path.isEmpty()) return path;
  QString name = QFileInfo(path).fileName();
  if (name.isEmpty() || name.contains(u'.')) return path;
  QString ext = defaultExt.startsWith(u'.') ? defaultExt.mid(1) : defaultExt;
  return path + u'.' + ext;
}

std::optional<QString> QtDialogs::OpenFile(QWidget* owner, const FileDialogRequest& request) {
  return RunFileDialog(owner, request, false);
}

std::optional<QString> QtDialogs::SaveFile(QWidget* owner, const FileDialogRequest& request) {
  return RunFileDialog(owner, request, true);
}

bool QtDialogs::PrinterSetup(QWidget* owner) {
  auto* printer = dynamic_cast<QtPrinter*>(&q::Port<q::Printer>::Get());
  if (!printer) q::Raise(q::ErrPrinter);
  return printer->Setup(owner);
}

}  // namespace plat
