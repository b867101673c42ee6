#pragma once
// Sizes and positions in twips (1/1440 inch), the unit of the stored window geometry and of the
// layouts, converted through the screen's logical DPI: 15 twips per pixel at 96 dpi.
class QWidget;

namespace plat {

inline constexpr double kTwipsPerInch = 1440.0;

// The primary screen's logical DPI (96 when there is no screen).
double LogicalDpiX();
double LogicalDpiY();

// Rounded to the nearest pixel or twip.
int TwipsToPixels(double twips, double dpi);
int PixelsToTwips(double pixels, double dpi);
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
int PixelsToTwipsX(double pixels);
int PixelsToTwipsY(double pixels);

struct TwipsRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// A window's or control's position (in its container: the screen for a top-level window, the
// parent for a control or child window) and size, in twips. Position and size read back what
// SetGeometryTwips set, so stored geometry survives a round trip.
TwipsRect GeometryTwips(const QWidget* widget);
void SetGeometryTwips(QWidget* widget, double left, double top, double width, double height);
void MoveTwips(QWidget* widget, double left, double top);
void ResizeTwips(QWidget* widget, double width, double height);
// Puts a control where the window's layout says: left, top, width and height in twips, in its
// parent's coordinates.
void PlaceTwips(QWidget* control, double left, double top, double width, double height);
// The same, but a control whose text would be clipped at that width (the desktop's sans-serif
// runs wider than the one the layouts were drawn for) is widened just enough to show it.
void PlaceTwipsFitted(QWidget* control, double left, double top, double width, double height);
// Widens a fixed-size window so every child it holds fits inside it with `marginTwips` to spare
// on the right; a window that fits already keeps its size.
void FitWidthToChildren(QWidget* window, double marginTwips);

}  // namespace plat
