#include "platform/dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLayout>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

#include "core/errors.h"
#include "platform/modal.h"
#include "platform/printer_qt.h"

namespace plat {
namespace {

// A card name of ordinary length (about 40 characters) fits the name column whole.
constexpr const char* kOrdinaryName = "Spring Meeting at Riverside Park 2026.qnd";

// `path` when it is an existing folder, else the nearest existing folder above it; empty when
// there is none (or no path).
QString ExistingFolder(const QString& path) {
  if (path.isEmpty()) return {};
  QFileInfo f(QFileInfo(path).absoluteFilePath());
  for (;;) {
    if (f.isDir()) return f.absoluteFilePath();
    QFileInfo up(f.absolutePath());
    if (up.absoluteFilePath() == f.absoluteFilePath()) return {};
    f = up;
  }
}

// The main window above `owner`: the last of its owners (dialogs are owned by the main window or
// by windows it owns).
QWidget* MainWindowOf(QWidget* owner) {
  QWidget* w = owner ? owner->window() : QApplication::activeWindow();
  while (w && w->parentWidget()) w = w->parentWidget()->window();
  return w;
}

// The largest size a dialog may open with: that of the main window, and within the screen.
QSize SizeLimit(QWidget* owner, QWidget* dialog) {
  QWidget* main = MainWindowOf(owner);
  QScreen* screen = main ? main->screen() : dialog->screen();
  QSize limit(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (screen) limit = screen->availableGeometry().size();
  if (main) limit = limit.boundedTo(main->size());
  return limit;
}

// The detail view with every column wide enough for what it shows (Qt's own widths cut the type,
// the date and the date's heading), the dialog as wide as the columns need, all within the size
// limit.
void FitFileDialog(QFileDialog& dlg, QWidget* owner) {
  dlg.setViewMode(QFileDialog::Detail);
  QSize size = dlg.size();
  auto* tree = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* splitter = dlg.findChild<QSplitter*>(QStringLiteral("splitter"));
  if (tree && splitter && splitter->count() == 2 && tree->header()->count() >= 4) {
    QHeaderView* header = tree->header();
    QFontMetrics fm(tree->font());
    const int pad = 2 * fm.averageCharWidth();
    int icon = tree->iconSize().isValid() ? tree->iconSize().width()
                                          : tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
    // The model formats sizes and dates by the system's locale; the type is a MIME comment.
    const QLocale locale = QLocale::system();
    const int needed[4] = {
        fm.horizontalAdvance(QString::fromLatin1(kOrdinaryName)) + icon,
        fm.horizontalAdvance(locale.formattedDataSize(999'999'999)),
        fm.horizontalAdvance(QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment()),
        fm.horizontalAdvance(locale.toString(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), QLocale::ShortFormat)),
    };
    int columns = 0;
    for (int i = 0; i < header->count(); ++i) {
      if (i < 4) header->resizeSection(i, std::max({header->sectionSize(i), header->sectionSizeHint(i), needed[i] + pad}));
      if (!header->isSectionHidden(i)) columns += header->sectionSize(i);
    }
    const int sidebar = splitter->widget(0)->sizeHint().width();
    const QMargins m = dlg.layout() ? dlg.layout()->contentsMargins() : QMargins();
    const int width = m.left() + m.right() + sidebar + splitter->handleWidth() + 2 * tree->frameWidth() +
                      tree->verticalScrollBar()->sizeHint().width() + columns + pad;
    splitter->setSizes({sidebar, width - sidebar});
    size.setWidth(std::max(size.width(), width));
  }
  const QSize limit = SizeLimit(owner, &dlg);
  dlg.setMinimumSize(dlg.minimumSizeHint().boundedTo(limit));
  dlg.resize(size.boundedTo(limit));
}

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
  if (QString folder = StartFolder(r); !folder.isEmpty()) dlg.setDirectory(folder);
  if (!r.FileName.isEmpty()) dlg.selectFile(QFileInfo(r.FileName).fileName());
  FitFileDialog(dlg, owner);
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

QString StartFolder(const FileDialogRequest& request) {
  QFileInfo start(request.FileName);
  if (!request.FileName.isEmpty() && start.path() != QStringLiteral(".")) {
    if (QString folder = ExistingFolder(start.absolutePath()); !folder.isEmpty()) return folder;
  }
  return ExistingFolder(request.InitialDir);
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
