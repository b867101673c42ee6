#include "shell/frmAbout.h"

#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "core/ui_port.h"
#include "platform/window_helpers.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "shell/frmMain.h"
#include "shell/program_help.h"
#include "shell/pictures.h"

namespace q {
namespace {

constexpr const char* kCaption = "About Quendle";
constexpr const char* kDescription =
    "Runs a private pari-mutuel betting pool at a racing event: the race card, the bettors, "
    "tickets sold at the betting window, pools and odds, results, payouts and reports.";
constexpr const char* kMaker = "Halverix, Inc.";
// Common system information programs of Linux desktops, in the order they are looked for.
constexpr const char* kSysInfoPrograms[] = {"hardinfo", "gnome-system-monitor", "plasma-systemmonitor", "ksysguard",
                                            "mate-system-monitor", "xfce4-taskmanager", "lxtask"};

QString VersionText() { return QStringLiteral("Version ") + QStringLiteral(QUENDLE_VERSION); }

QString Resolve(const QString& program) {
  if (program.contains(u'/')) {
    QFileInfo f(program);
    return f.isFile() && f.isExecutable() ? f.absoluteFilePath() : QString();
  }
  return QStandardPaths::findExecutable(program);
}

}  // namespace

frmAbout::frmAbout(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmAbout"));
  // A fixed single border: a title and a close box, no sizing.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QString::fromLatin1(kCaption));
  SetHelpContextId(this, kHelpMainWindow);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("picIcon"));
  picture->setPixmap(Emblem(plat::TwipsToPixelsX(1080)));
  plat::PlaceTwips(picture, 240, 240, 1080, 1080);

  auto* title = new QLabel(QString::fromLatin1(kAppTitle), this);
  title->setObjectName(QStringLiteral("lblTitle"));
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.8);
  big.setBold(true);
  title->setFont(big);
  plat::PlaceTwips(title, 1560, 200, 4200, 540);

  lblVersion_ = new QLabel(this);
  lblVersion_->setObjectName(QStringLiteral("lblVersion"));
  plat::PlaceTwips(lblVersion_, 1560, 780, 4200, 285);

  auto* description = new QLabel(QString::fromLatin1(kDescription), this);
  description->setObjectName(QStringLiteral("lblDescription"));
  description->setWordWrap(true);
  description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  plat::PlaceTwips(description, 1560, 1140, 4200, 1080);

  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("Line1"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  plat::PlaceTwips(line, 240, 2340, 5520, 30);

  auto* maker = new QLabel(QString::fromLatin1(kMaker), this);
  maker->setObjectName(QStringLiteral("lblCompany"));
  plat::PlaceTwips(maker, 240, 2580, 3000, 285);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  plat::PlaceTwips(ok, 4380, 2520, 1380, 375);
  auto* sysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
  sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
  sysInfo->setAutoDefault(false);
  plat::PlaceTwips(sysInfo, 4380, 3000, 1380, 375);
  for (QPushButton* b : {ok, sysInfo}) {
    int needed = b->sizeHint().width();
    if (needed > b->width()) b->setGeometry(b->x() + b->width() - needed, b->y(), needed, b->height());
  }
  connect(ok, &QPushButton::clicked, this, [this] { Guard(this, [&] { cmdOK_Click(); }); });
  connect(sysInfo, &QPushButton::clicked, this, [this] { Guard(this, [&] { cmdSysInfo_Click(); }); });

  setFixedSize(plat::TwipsToPixelsX(6000), plat::TwipsToPixelsY(3600));
  Form_Load();
}

void frmAbout::Form_Load() { lblVersion_->setText(VersionText()); }

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

bool frmAbout::GetSysInfoPath(QString& path) {
  path.clear();
  QString named = QString::fromStdString(plat::GetSetting(kAppTitle, "Settings", kSysInfoKey, "")).trimmed();
  if (!named.isEmpty()) {
    path = Resolve(named);
  } else {
    for (const char* program : kSysInfoPrograms) {
      path = Resolve(QString::fromLatin1(program));
      if (!path.isEmpty()) break;
    }
  }
  return !path.isEmpty();
}

void frmAbout::StartSysInfo() {
  QString path;
  // Started directly, never through a shell, with no arguments.
  if (GetSysInfoPath(path) && QProcess::startDetached(path, {})) return;
  Beep();
  MsgBox(kNoSysInfo, vbOKOnly);
}

}  // namespace q
