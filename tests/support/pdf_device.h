#pragma once
// A print job of the Qt printer written to a PDF file instead of a printer, for tests that read
// back what the printer really put on the page.
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <memory>

#include "platform/printer_qt.h"

namespace qtest {

// A Letter page in portrait with half-inch margins, written to `pdf`.
inline plat::QtPrinter::DeviceFactory PdfDevice(const QString& pdf) {
  return [pdf] {
    auto d = std::make_unique<QPrinter>(QPrinter::HighResolution);
    d->setOutputFormat(QPrinter::PdfFormat);
    d->setOutputFileName(pdf);
    d->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                                 QPageLayout::Point));
    return d;
  };
}

}  // namespace qtest
