#include "platform/printer_qt.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace plat {

QtPrinter::QtPrinter() : QtPrinter(&QtPrinter::DefaultPrinter) {}

QtPrinter::QtPrinter(DeviceFactory factory) : factory_(std::move(factory)) {}

QtPrinter::~QtPrinter() {
  if (painter_) painter_->end();
}

std::unique_ptr<QPrinter> QtPrinter::DefaultPrinter() {
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

QPrinter* QtPrinter::Device() {
  if (!device_ && factory_) device_ = factory_();
  return device_.get();
}

QPrinter& QtPrinter::Need() {
  QPrinter* d = Device();
  if (!d) q::Raise(q::ErrPrinter);
  return *d;
}

double QtPrinter::DotsPerTwip() { return Need().resolution() / 1440.0; }

QFont QtPrinter::CurrentFont() const {
  QString name = QString::fromStdString(FontName());
  QFont f(name);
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

double QtPrinter::PrintableHeight() { return Need().pageLayout().paintRect(QPageLayout::Point).height() * 20.0; }

double QtPrinter::TextHeight(const std::string& text) {
  QPrinter& d = Need();
  QFontMetricsF fm(CurrentFont(), &d);
  qsizetype lines = QString::fromStdString(text).count(u'\n') + 1;
  return fm.lineSpacing() * static_cast<double>(lines) / DotsPerTwip();
}

void QtPrinter::BeginJob() {
  QPrinter& d = Need();
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(&d)) q::Raise(q::ErrPrinter);
  painter_ = std::move(painter);
}

void QtPrinter::BeginPage() {
  if (!Need().newPage()) q::Raise(q::ErrPrinter);
}

void QtPrinter::PutText(int column, double topTwips, const std::string& text) {
  QPrinter& d = Need();
  QFont font = CurrentFont();
  QFontMetricsF fm(font, &d);
  double x = (column - 1) * fm.horizontalAdvance(QLatin1Char('0'));
  double y = topTwips * DotsPerTwip() + fm.ascent();
  painter_->setFont(font);
  painter_->drawText(QPointF(x, y), QString::fromStdString(text));
}

void QtPrinter::FinishJob() {
  std::unique_ptr<QPainter> painter = std::move(painter_);
  if (painter && !painter->end()) q::Raise(q::ErrPrinter);
}

}  // namespace plat
