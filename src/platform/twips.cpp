/*
 * Converts between twips and pixels at the primary screen's logical DPI and applies the results to
 * widgets. Horizontal values use the X resolution and vertical ones the Y resolution, each rounded
 * on its own. The two fitting functions then compare pixel sizes and only ever widen.
 */
#include "platform/twips.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace plat {

double LogicalDpiX() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->logicalDotsPerInchX() : 96.0;
}

double LogicalDpiY() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->logicalDotsPerInchY() : 96.0;
}

// At 96 dpi 100 twips are 6.67 pixels and round to 7, which reads back as 105 twips: pixels
// survive the round trip, odd twips do not.
int TwipsToPixels(double twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch)); }
int PixelsToTwips(double pixels, double dpi) { return static_cast<int>(std::lround(pixels * kTwipsPerInch / dpi)); }
int TwipsToPixelsX(double twips) { return TwipsToPixels(twips, LogicalDpiX()); }
int TwipsToPixelsY(double twips) { return TwipsToPixels(twips, LogicalDpiY()); }
int PixelsToTwipsX(double pixels) { return PixelsToTwips(pixels, LogicalDpiX()); }
int PixelsToTwipsY(double pixels) { return PixelsToTwips(pixels, LogicalDpiY()); }

TwipsRect GeometryTwips(const QWidget* w) {
  return {PixelsToTwipsX(w->x()), PixelsToTwipsY(w->y()), PixelsToTwipsX(w->width()), PixelsToTwipsY(w->height())};
}

void SetGeometryTwips(QWidget* w, double left, double top, double width, double height) {
  MoveTwips(w, left, top);
  ResizeTwips(w, width, height);
}

void MoveTwips(QWidget* w, double left, double top) { w->move(TwipsToPixelsX(left), TwipsToPixelsY(top)); }

void ResizeTwips(QWidget* w, double width, double height) {
  w->resize(TwipsToPixelsX(width), TwipsToPixelsY(height));
}

void PlaceTwips(QWidget* control, double left, double top, double width, double height) {
  control->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

void PlaceTwipsFitted(QWidget* control, double left, double top, double width, double height) {
  PlaceTwips(control, left, top, width, height);
  int needed = control->sizeHint().width();
  if (needed > control->width()) control->resize(needed, control->height());
}

void FitWidthToChildren(QWidget* window, double marginTwips) {
  int right = 0;
  for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // QRect's right() is the last pixel inside, so a child at 10 that is 50 wide gives 59 + 1 =
    // 60. Child windows have their own place on the screen and do not count.
    if (!child->isWindow()) right = std::max(right, child->geometry().right() + 1);
  }
  int wanted = right + TwipsToPixelsX(marginTwips);
  if (wanted <= window->width()) return;
  // Equal limits mean a fixed width, which a plain resize could not exceed, so the limits
  // themselves are moved.
  if (window->minimumWidth() == window->maximumWidth()) window->setFixedWidth(wanted);
  else window->resize(wanted, window->height());
}

}  // namespace plat
