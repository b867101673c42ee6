#include "shell/frmSplash.h"

#include <QFont>
#include <QFrame>
#include <QLabel>

#include "platform/window_helpers.h"
#include "platform/twips.h"
#include "shell/frmMain.h"
#include "shell/program_help.h"
#include "shell/pictures.h"

namespace q {
namespace {

constexpr const char* kProduct = "Quendle";
constexpr const char* kTagLine = "Pari-mutuel betting pool";
constexpr const char* kMaker = "Halverix, Inc.";
constexpr const char* kStarting = "Starting...";

QLabel* Text(QWidget* parent, const char* name, const QString& text, double left, double top, double width,
             double height, double scale, bool bold) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  QFont f = l->font();
  if (scale != 1.0) f.setPointSizeF(f.pointSizeF() * scale);
  f.setBold(bold);
  l->setFont(f);
  plat::PlaceTwips(l, left, top, width, height);
  return l;
}

}  // namespace

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowTitle(QString::fromLatin1(kProduct));
  SetHelpContextId(this, kHelpMainWindow);
  setAutoFillBackground(true);

  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("fraMain"));
  frame->setStyleSheet(QStringLiteral("QFrame#fraMain { border: 2px solid rgb(27, 94, 32); }"));
  plat::PlaceTwips(frame, 0, 0, 6600, 3600);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("imgLogo"));
  picture->setPixmap(Emblem(plat::TwipsToPixelsX(2400)));
  plat::PlaceTwips(picture, 360, 480, 2400, 2400);

  Text(this, "lblProductName", QString::fromLatin1(kProduct), 3000, 480, 3360, 780, 2.6, true);
  Text(this, "lblTagLine", QString::fromLatin1(kTagLine), 3000, 1320, 3360, 330, 1.15, false);
  lblVersion_ = Text(this, "lblVersion", QString(), 3000, 1740, 3360, 300, 1.0, false);
  Text(this, "lblCompany", QString::fromLatin1(kMaker), 3000, 2400, 3360, 300, 1.0, true);
  Text(this, "lblStarting", QString::fromLatin1(kStarting), 3000, 2760, 3360, 300, 0.9, false);

  setFixedSize(plat::TwipsToPixelsX(6600), plat::TwipsToPixelsY(3600));
}

void frmSplash::Form_Load() {
  CenterOnScreen(this);
  lblVersion_->setText(QStringLiteral("Version ") + QStringLiteral(QUENDLE_VERSION));
}

}  // namespace q
