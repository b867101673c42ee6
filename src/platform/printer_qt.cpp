/*
 * Prints text through a QPrinter that is made on first use and then kept, with a QPainter held
 * only while a job is open. Work that needs a device goes through Need, which raises the printer
 * error, while Device simply hands back null. Positions and heights cross between twips and device
 * dots through DotsPerTwip, so layout follows the resolution of whichever device is in use. For
 * PDF output, BeginJob derives an unused file name from the chosen one and remembers it for
 * AbortJob.
 */
#include "platform/printer_qt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "core/errors.h"
#include "core/ui_port.h"
#include "platform/dialogs.h"
#include "platform/modal.h"

namespace plat {
namespace {

// `path` when no file has that name yet, else the first free one of name-2.pdf, name-3.pdf, ...
QString UnusedFileName(const QString& path) {
  if (!QFileInfo::exists(path)) return path;
  const QFileInfo info(path);
  // Only the last extension is split off, so when card.v1.pdf is taken the first name tried is
  // card.v1-2.pdf.
  const QString stem = info.dir().filePath(info.completeBaseName());
  const QString ext = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  for (int n = 2;; ++n) {
    QString candidate = stem + u'-' + QString::number(n) + ext;
    if (!QFileInfo::exists(candidate)) return candidate;
  }
}

bool WritesPdf(const QPrinter& device) { return device.outputFormat() == QPrinter::PdfFormat; }

}  // namespace

QtPrinter::QtPrinter() : QtPrinter(&QtPrinter::DefaultDevice) {}

QtPrinter::QtPrinter(DeviceFactory factory) : factory_(std::move(factory)) {}

QtPrinter::~QtPrinter() {
  // Ending the painter sends the open job while the device still exists; painter_ is declared
  // after device_, so it is also destroyed first.
  if (painter_) painter_->end();
}

std::unique_ptr<QPrinter> QtPrinter::DefaultDevice() {
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (!info.isNull()) return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pdf->setOutputFormat(QPrinter::PdfFormat);
  // The margins a printer's printable area leaves (a quarter inch), not Qt's wider PDF default,
  // so the reports' 120 columns at the default size fit across a Letter or A4 page.
  pdf->setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
  return pdf;
}

QString QtPrinter::DefaultFileName() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  return QDir(folder).filePath(QString::fromLatin1(q::kAppTitle) + QStringLiteral(".pdf"));
}

QPrinter* QtPrinter::Device() {
  // A factory that gave null is asked again on the next call, so a device that turns up later is
  // still found.
  if (!device_ && factory_) device_ = factory_();
  return device_.get();
}

QPrinter& QtPrinter::Need() {
  QPrinter* d = Device();
  if (!d) q::Raise(q::ErrPrinter);
  return *d;
}

bool QtPrinter::PrintsToFile() {
  QPrinter* d = Device();
  return d && WritesPdf(*d);
}

QString QtPrinter::FileName() {
  if (fileName_.isEmpty()) {
    QPrinter* d = Device();
    SetFileName(d ? d->outputFileName() : QString());
  }
  return fileName_;
}

void QtPrinter::SetFileName(const QString& path) {
  QString name = path.isEmpty() ? DefaultFileName() : path;
  // A trailing slash means a folder even when it does not exist yet; either way the default file
  // name is put inside it.
  if (name.endsWith(u'/') || QFileInfo(name).isDir())
    name = QDir(name).filePath(QFileInfo(DefaultFileName()).fileName());
  fileName_ = ApplyDefaultExtension(QFileInfo(name).absoluteFilePath(), QStringLiteral("pdf"));
}

bool QtPrinter::Setup(QWidget* owner) {
  QPrinter& d = Need();
  // The dialog shows the file the next job would write; the name chosen only changes when the
  // operator changes that.
  QString offered;
  if (WritesPdf(d)) {
    EndDoc();
    offered = UnusedFileName(FileName());
    d.setOutputFileName(offered);
  }
  const bool toFile = !offered.isEmpty();
  QPrintDialog dlg(&d, owner);
  dlg.setObjectName(QString::fromLatin1(kCommonDialogName));
  dlg.setOption(QAbstractPrintDialog::PrintToFile, toFile);
  dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
  const bool accepted = ShowModal(&dlg) == QDialog::Accepted;
  // An untouched offer is not stored: if Quendle-2.pdf became the chosen name, the job after it
  // would be numbered from that, as Quendle-2-2.pdf.
  if (accepted && WritesPdf(d) && d.outputFileName() != offered) SetFileName(d.outputFileName());
  return accepted;
}

double QtPrinter::DotsPerTwip() { return Need().resolution() / 1440.0; }

QFont QtPrinter::CurrentFont() const {
  QString name = QString::fromStdString(FontName());
  QFont f(name);
  // The style hint and fixed pitch steer Qt to another typewriter face where Courier is not
  // installed, which keeps the columns aligned.
  if (name.compare(QStringLiteral("Courier"), Qt::CaseInsensitive) == 0 ||
      name.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0) {
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
  }
  f.setPointSizeF(FontSize() > 0 ? FontSize() : 10);
  f.setBold(FontBold());
  return f;
}

int QtPrinter::Copies() { return Need().copyCount(); }

void QtPrinter::SetCopies(int copies) { Need().setCopyCount(copies < 1 ? 1 : copies); }

// A point is 20 twips, so a paint rectangle 756 points high gives 15120.
double QtPrinter::PrintableHeight() { return Need().pageLayout().paintRect(QPageLayout::Point).height() * 20.0; }

double QtPrinter::TextHeight(const std::string& text) {
  QPrinter& d = Need();
  QFontMetricsF fm(CurrentFont(), &d);
  // Line breaks are counted, not lines, so empty text is still one line high and "a\nb" is two.
  qsizetype lines = QString::fromStdString(text).count(u'\n') + 1;
  return fm.lineSpacing() * static_cast<double>(lines) / DotsPerTwip();
}

void QtPrinter::BeginJob() {
  QPrinter& d = Need();
  const bool toFile = WritesPdf(d);
  // The name has to be set before the painter begins, since that is when the device opens its
  // output.
  if (toFile) d.setOutputFileName(UnusedFileName(FileName()));
  auto painter = std::make_unique<QPainter>();
  // The painter stays local until it has begun, so a failed start leaves painter_ as it was.
  if (!painter->begin(&d)) q::Raise(q::ErrPrinter);
  painter_ = std::move(painter);
  if (toFile) lastFile_ = d.outputFileName();
}

void QtPrinter::BeginPage() {
  if (!Need().newPage()) q::Raise(q::ErrPrinter);
}

void QtPrinter::PutText(int column, double topTwips, const std::string& text) {
  QPrinter& d = Need();
  QFont font = CurrentFont();
  QFontMetricsF fm(font, &d);
  // Columns count from 1 and are as wide as a zero: where that is 60 dots, column 11 starts at
  // 600.
  double x = (column - 1) * fm.horizontalAdvance(QLatin1Char('0'));
  // drawText places the baseline, so the ascent is added to put the top of the text at topTwips.
  double y = topTwips * DotsPerTwip() + fm.ascent();
  painter_->setFont(font);
  painter_->drawText(QPointF(x, y), QString::fromStdString(text));
}

void QtPrinter::FinishJob() {
  // Moving the painter out first leaves painter_ empty even when ending the job fails and raises.
  std::unique_ptr<QPainter> painter = std::move(painter_);
  if (painter && !painter->end()) q::Raise(q::ErrPrinter);
}

void QtPrinter::AbortJob() {
  std::unique_ptr<QPainter> painter = std::move(painter_);
  QPrinter* d = Device();
  const bool toFile = d && WritesPdf(*d);
  // A printer's job is aborted before the painter ends, because ending it first would complete the
  // job.
  if (d && !toFile) d->abort();
  if (painter && painter->isActive()) painter->end();
  if (toFile && !lastFile_.isEmpty()) {
    QFile::remove(lastFile_);
    lastFile_.clear();
  }
}

}  // namespace plat
