/*
 * Draws the program's emblem and tool icons with QPainter at run time, so no image files are
 * loaded. Small shape helpers are combined into drawings kept in a table by key; ToolIcon looks a
 * key up and Render scales the drawing to each pixel size. The emblem has its own 100-unit square
 * and goes straight into AppIcon. The helpers leave their pen, brush and font set on the painter,
 * so a drawing must set its own again after calling one.
 */
#include "shell/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace q {
namespace {

// Tool icons are drawn on a 32-unit square and rendered at a few sizes.
constexpr int kUnits = 32;

const QColor kInk(40, 44, 52);
const QColor kPaper(252, 252, 248);
const QColor kFolder(232, 178, 58);
const QColor kFolderDark(190, 132, 30);
const QColor kBlue(44, 102, 180);
const QColor kGreen(46, 125, 50);
const QColor kRed(198, 40, 40);
const QColor kGold(230, 170, 30);

// The width is in drawing units and scales with the icon: 1.6 units give 0.8 pixel at size 16 and
// 2.4 pixels at size 48.
QPen Outline(double width = 1.6) { return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The folded corner takes 0.3 of the width, so an 18-unit page loses 5.4 units at the top right.
// The fold's two edges are drawn last, over the filled sheet.
void Page(QPainter& p, QRectF r) {
  QPainterPath path;
  double fold = r.width() * 0.3;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(Outline());
  p.setBrush(kPaper);
  p.drawPath(path);
  p.drawPolyline(QPolygonF({QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                            QPointF(r.right(), r.top() + fold)}));
}

// The dark back with its tab goes first and the lighter front covers most of it. An open front
// leans out past the right edge of r by 0.08 of the width: a 25-unit folder starting at 3 reaches
// 30, so leave room there.
void Folder(QPainter& p, QRectF r, bool open) {
  p.setPen(Outline());
  p.setBrush(kFolderDark);
  QPainterPath back;
  back.moveTo(r.left(), r.bottom());
  back.lineTo(r.left(), r.top());
  back.lineTo(r.left() + r.width() * 0.35, r.top());
  back.lineTo(r.left() + r.width() * 0.45, r.top() + r.height() * 0.15);
  back.lineTo(r.right(), r.top() + r.height() * 0.15);
  back.lineTo(r.right(), r.bottom());
  back.closeSubpath();
  p.drawPath(back);
  p.setBrush(kFolder);
  if (open) {
    QPolygonF front({QPointF(r.left(), r.bottom()), QPointF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.38),
                     QPointF(r.right() + r.width() * 0.08, r.top() + r.height() * 0.38), QPointF(r.right(), r.bottom())});
    p.drawPolygon(front);
  } else {
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.7));
  }
}

// The hands point up and right, showing three o'clock; y grows downwards, hence the minus sign.
void Clock(QPainter& p, QPointF c, double radius) {
  p.setPen(Outline(1.4));
  p.setBrush(kPaper);
  p.drawEllipse(c, radius, radius);
  p.drawLine(c, c + QPointF(0, -radius * 0.65));
  p.drawLine(c, c + QPointF(radius * 0.5, 0));
}

void Star(QPainter& p, QPointF c, double radius) {
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    double r = (i % 2 == 0) ? radius : radius * 0.45;
    // Ten corners 36 degrees apart alternate between the full radius and 0.45 of it, which makes
    // five points. Starting at minus 90 degrees puts the first one straight up: with radius 6 it
    // lies 6 units above c, and the next corner is 2.7 units out.
    double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    star << c + QPointF(r * std::cos(a), r * std::sin(a));
  }
  p.setPen(QPen(kFolderDark, 1));
  p.setBrush(kGold);
  p.drawPolygon(star);
}

// The title strip is a fixed 4 units high whatever the size of r, so r has to be taller than that.
// The opaque fill hides windows drawn earlier.
void Window(QPainter& p, QRectF r, QColor title) {
  p.setPen(Outline(1.3));
  p.setBrush(kPaper);
  p.drawRect(r);
  p.setBrush(title);
  p.drawRect(QRectF(r.left(), r.top(), r.width(), 4));
}

// The shoulders end 16 units below the head's centre, times scale. The control points at 6 pull
// the curve up only to 8.5, which keeps it clear of the head's radius of 4.2.
void Person(QPainter& p, QPointF head, double scale, QColor color) {
  p.setPen(Outline(1.3));
  p.setBrush(color);
  QPainterPath body;
  body.moveTo(head.x() - 7 * scale, head.y() + 16 * scale);
  body.cubicTo(head.x() - 7 * scale, head.y() + 6 * scale, head.x() + 7 * scale, head.y() + 6 * scale,
               head.x() + 7 * scale, head.y() + 16 * scale);
  body.closeSubpath();
  p.drawPath(body);
  p.setBrush(QColor(246, 214, 180));
  p.drawEllipse(head, 4.2 * scale, 4.2 * scale);
}

// Cells are filled without a pen so that they meet edge to edge; the outline then needs an empty
// brush, or it would paint over them. The top left cell is light, and cols and rows must be above
// zero.
void Checkered(QPainter& p, QRectF r, int cols, int rows) {
  double w = r.width() / cols, h = r.height() / rows;
  p.setPen(Qt::NoPen);
  for (int i = 0; i < cols; ++i) {
    for (int j = 0; j < rows; ++j) {
      p.setBrush((i + j) % 2 ? kInk : kPaper);
      p.drawRect(QRectF(r.left() + i * w, r.top() + j * h, w, h));
    }
  }
  p.setPen(Outline(1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
}

void Letter(QPainter& p, QRectF r, const QString& text, QColor color, double pixelSize, bool bold = true) {
  QFont f = p.font();
  f.setFamily(QStringLiteral("Sans Serif"));
  f.setPixelSize(static_cast<int>(pixelSize));
  f.setBold(bold);
  p.setFont(f);
  p.setPen(color);
  p.drawText(r, Qt::AlignCenter, text);
}

using Drawing = std::function<void(QPainter&)>;

// The table is built on the first call and kept for the rest of the run, so references into it
// stay valid. Keys match exactly, case included.
const std::map<QString, Drawing>& Drawings() {
  static const std::map<QString, Drawing> drawings = {
      {QStringLiteral("MRU"),
       [](QPainter& p) {
         Folder(p, QRectF(3, 7, 22, 17), false);
         Clock(p, QPointF(23, 22), 7);
       }},
      {QStringLiteral("New"),
       [](QPainter& p) {
         Page(p, QRectF(7, 3, 18, 26));
         Star(p, QPointF(23.5, 8.5), 6);
       }},
      {QStringLiteral("Open"), [](QPainter& p) { Folder(p, QRectF(3, 7, 25, 19), true); }},
      {QStringLiteral("Save"),
       [](QPainter& p) {
         p.setPen(Outline());
         p.setBrush(kBlue);
         p.drawRoundedRect(QRectF(5, 5, 22, 22), 2, 2);
         p.setBrush(kPaper);
         p.drawRect(QRectF(9, 5, 14, 9));
         p.setBrush(QColor(200, 205, 215));
         p.drawRect(QRectF(9, 18, 14, 9));
         p.setBrush(kInk);
         p.drawRect(QRectF(18, 7, 3, 5));
       }},
      {QStringLiteral("Print"),
       [](QPainter& p) {
         p.setPen(Outline());
         p.setBrush(kPaper);
         p.drawRect(QRectF(9, 4, 14, 9));
         // The body is drawn between the two sheets: it hides the lower end of the upper sheet,
         // and the printed one lies over it.
         p.setBrush(QColor(150, 156, 166));
         p.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
         p.setBrush(kPaper);
         p.drawRect(QRectF(9, 19, 14, 9));
         p.setPen(Outline(1));
         p.drawLine(QPointF(11, 23), QPointF(21, 23));
         p.drawLine(QPointF(11, 25.5), QPointF(19, 25.5));
         p.setPen(Qt::NoPen);
         p.setBrush(kGreen);
         p.drawEllipse(QPointF(24.5, 15.5), 1.4, 1.4);
       }},
      {QStringLiteral("Cascade"),
       [](QPainter& p) {
         // Back to front, each window covering part of the one before.
         Window(p, QRectF(3, 3, 17, 13), QColor(120, 130, 150));
         Window(p, QRectF(8, 9, 17, 13), QColor(90, 120, 170));
         Window(p, QRectF(13, 15, 16, 13), kBlue);
       }},
      {QStringLiteral("SetupRaceCard"),
       [](QPainter& p) {
         p.setPen(Outline());
         p.setBrush(QColor(176, 124, 74));
         p.drawRoundedRect(QRectF(6, 5, 20, 24), 2, 2);
         p.setBrush(kPaper);
         p.drawRect(QRectF(8.5, 8, 15, 18.5));
         p.setBrush(QColor(150, 156, 166));
         p.drawRoundedRect(QRectF(11, 3, 10, 5), 1.5, 1.5);
         p.setPen(Outline(1.2));
         for (double y : {12.5, 16.5, 20.5}) {
           p.drawLine(QPointF(14, y), QPointF(21, y));
           // fillRect ignores the pen, so the green squares get no outline; they are centred on
           // their line, 1.2 units to either side.
           p.fillRect(QRectF(10.5, y - 1.2, 2.4, 2.4), kGreen);
         }
       }},
      {QStringLiteral("SetupBettors"),
       [](QPainter& p) {
         // The person behind is drawn first, so the green one overlaps it.
         Person(p, QPointF(20, 9), 1.0, QColor(120, 150, 200));
         Person(p, QPointF(12, 12), 1.05, kGreen);
       }},
      {QStringLiteral("PlaceBets"),
       [](QPainter& p) {
         QPainterPath ticket;
         ticket.addRoundedRect(QRectF(3, 8, 26, 16), 2, 2);
         QPainterPath notch;
         // The circles are centred on the ticket's left and right edges, 3 and 29, so subtracting
         // them cuts a half circle from each side and the outline follows the cut.
         notch.addEllipse(QPointF(3, 16), 3, 3);
         notch.addEllipse(QPointF(29, 16), 3, 3);
         p.setPen(Outline());
         p.setBrush(QColor(255, 196, 90));
         p.drawPath(ticket.subtracted(notch));
         p.setPen(QPen(kInk, 1, Qt::DashLine));
         p.drawLine(QPointF(10, 10), QPointF(10, 22));
         // The text box starts at the dashed line, x = 10, which centres the sign in the main part
         // of the ticket and not in the whole of it.
         Letter(p, QRectF(10, 8, 19, 16), QStringLiteral("$"), kInk, 13);
       }},
      {QStringLiteral("ListBets"),
       [](QPainter& p) {
         Page(p, QRectF(5, 3, 22, 26));
         p.setPen(Outline(1.3));
         for (double y : {10.0, 15.0, 20.0, 25.0}) {
           p.drawLine(QPointF(13, y), QPointF(23, y));
           p.setBrush(kBlue);
           p.drawEllipse(QPointF(9.5, y), 1.5, 1.5);
         }
       }},
      {QStringLiteral("DisplayOdds"),
       [](QPainter& p) {
         p.setPen(Outline(1.4));
         p.drawLine(QPointF(4, 4), QPointF(4, 28));
         p.drawLine(QPointF(4, 28), QPointF(29, 28));
         const QColor colors[] = {kBlue, kGreen, kGold, kRed};
         const double heights[] = {10, 18, 7, 14};
         for (int i = 0; i < 4; ++i) {
           p.setBrush(colors[i]);
           // Bars stand on the axis at y = 28, so the top is 28 minus the height: the second bar,
           // 18 high, starts at y = 10.
           p.drawRect(QRectF(7 + i * 5.5, 28 - heights[i], 4, heights[i]));
         }
       }},
      {QStringLiteral("EditResults"),
       [](QPainter& p) {
         p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(6, 4), QPointF(6, 29));
         Checkered(p, QRectF(7, 5, 20, 13), 5, 3);
       }},
      {QStringLiteral("DisplayPayouts"),
       [](QPainter& p) {
         p.setPen(Outline());
         p.setBrush(QColor(120, 180, 110));
         p.drawRoundedRect(QRectF(2, 8, 28, 16), 2, 2);
         p.setBrush(QColor(170, 215, 160));
         p.drawEllipse(QPointF(16, 16), 6, 6);
         Letter(p, QRectF(10, 10, 12, 12), QStringLiteral("$"), QColor(20, 80, 20), 11);
       }},
      {QStringLiteral("Help"),
       [](QPainter& p) {
         // The light spot sits up and to the left of the circle's centre at (16, 16), which makes
         // the disc look round.
         QRadialGradient glow(QPointF(13, 11), 16);
         glow.setColorAt(0, QColor(90, 150, 230));
         glow.setColorAt(1, kBlue);
         p.setPen(Outline(1.4));
         p.setBrush(glow);
         p.drawEllipse(QPointF(16, 16), 13, 13);
         Letter(p, QRectF(3, 3, 26, 26), QStringLiteral("?"), Qt::white, 19);
       }},
  };
  return drawings;
}

QPixmap Render(const Drawing& draw, int size) {
  QPixmap pm(size, size);
  // A new pixmap has undefined content, so it must be cleared before painting for the background
  // to be transparent.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The casts matter: in whole numbers 16 / 32 would be 0 and nothing would show.
  p.scale(static_cast<double>(size) / kUnits, static_cast<double>(size) / kUnits);
  draw(p);
  return pm;
}

}  // namespace

// Drawn on a 100-unit square, so size 50 halves every measure below. Later shapes cover earlier
// ones, so the order runs from the turf up to the flag.
QPixmap Emblem(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(size / 100.0, size / 100.0);
  // Turf.
  QRadialGradient turf(QPointF(40, 35), 70);
  turf.setColorAt(0, QColor(76, 160, 80));
  turf.setColorAt(1, QColor(24, 94, 32));
  p.setPen(QPen(QColor(18, 60, 22), 2));
  p.setBrush(turf);
  p.drawEllipse(QRectF(2, 2, 96, 96));
  // The track: a dirt oval with white rails.
  p.setPen(QPen(QColor(196, 150, 98), 11));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(15, 27, 70, 46));
  p.setPen(QPen(Qt::white, 1.6));
  // The rails lie on the two edges of the 11-unit dirt stroke, 5.5 units either side of its middle
  // line: 15 - 5.5 = 9.5 for the outer and 15 + 5.5 = 20.5 for the inner. Move them whenever the
  // oval or its pen width changes.
  p.drawEllipse(QRectF(9.5, 21.5, 81, 57));
  p.drawEllipse(QRectF(20.5, 32.5, 59, 35));
  // The letter in the infield.
  QFont f(QStringLiteral("Serif"));
  f.setPixelSize(30);
  f.setBold(true);
  f.setItalic(true);
  p.setFont(f);
  p.setPen(QColor(255, 236, 160));
  p.drawText(QRectF(20, 32, 60, 36), Qt::AlignCenter, QStringLiteral("Q"));
  // The finish post with its flag.
  p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(70, 82), QPointF(70, 52));
  // The flag's left edge at 71 tucks under the rim of the post, which is 2.4 wide around x = 70,
  // and both start at y = 52.
  Checkered(p, QRectF(71, 52, 17, 11), 4, 3);
  return pm;
}

// The emblem is painted anew for each size instead of being shrunk from one picture, which keeps
// its lines clean in small icons.
QIcon AppIcon() {
  QIcon icon;
  for (int s : {16, 24, 32, 48, 64, 128}) icon.addPixmap(Emblem(s));
  return icon;
}

// An unknown key gives a null icon, not an error, so a misspelt key shows up only as a missing
// picture.
QIcon ToolIcon(const QString& key) {
  auto it = Drawings().find(key);
  if (it == Drawings().end()) return {};
  QIcon icon;
  for (int s : {16, 24, 32, 48}) icon.addPixmap(Render(it->second, s));
  return icon;
}

}  // namespace q
