/*
 * Builds a fixed-size dialog from constant tables, fills in the version and wires two buttons. OK
 * accepts the dialog; System Info looks for a program to run, first in a setting and then in a
 * built-in list, and starts it as a separate process. If no program is found or it won't start,
 * the user gets a beep and a message. The constructor builds the controls first, because the later
 * steps look them up by name.
 */
#include "shell/frmAbout.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "core/ui_port.h"
#include "platform/window_helpers.h"
#include "platform/layout.h"
#include "platform/settings.h"
#include "platform/twips.h"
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

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmAbout", .Caption = kCaption, .Width = 6000, .Height = 3600,
                                     .Border = FixedSingle, .HelpTopic = kHelpMainWindow};

// OK answers Enter, and Esc too; the two buttons stay flush with the right margin when their
// captions widen them.
constexpr plat::ControlDef kControls[] = {
    {.Name = "picIcon", .Kind = PictureBox, .Rect = {240, 240, 1080, 1080}},
    {.Name = "lblTitle", .Kind = Label, .Rect = {1560, 200, 4200, 540}, .Text = kAppTitle, .FontSize = 16,
     .Flags = Bold},
    {.Name = "lblVersion", .Kind = Label, .Rect = {1560, 780, 4200, 285}},
    {.Name = "lblDescription", .Kind = Label, .Rect = {1560, 1140, 4200, 1080}, .Text = kDescription,
     .Flags = WordWrap},
    {.Name = "Line1", .Kind = Line, .Rect = {240, 2340, 5520, 30}},
    {.Name = "lblCompany", .Kind = Label, .Rect = {240, 2580, 3000, 285}, .Text = kMaker},
    {.Name = "cmdOK", .Kind = CommandButton, .Rect = {4380, 2520, 1380, 375}, .Text = "OK",
     .Flags = Default | Cancel | GrowLeftward},
    {.Name = "cmdSysInfo", .Kind = CommandButton, .Rect = {4380, 3000, 1380, 375}, .Text = "&System Info...",
     .Flags = GrowLeftward},
};

// QStringLiteral takes only a string literal, so QUENDLE_VERSION must be defined with its quotes.
QString VersionText() { return QStringLiteral("Version ") + QStringLiteral(QUENDLE_VERSION); }

// A slash marks the text as a path, checked as it stands; a bare name is searched for on the PATH.
// An empty result means nothing runnable was found.
QString Resolve(const QString& program) {
  if (program.contains(u'/')) {
    QFileInfo f(program);
    // isFile is needed as well, because directories usually carry the execute permission too.
    return f.isFile() && f.isExecutable() ? f.absoluteFilePath() : QString();
  }
  return QStandardPaths::findExecutable(program);
}

}  // namespace

frmAbout::frmAbout(QWidget* owner) : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  // The 1080 twips match the width of picIcon in kControls; change both together.
  ui_.Get<QLabel>("picIcon")->setPixmap(Emblem(plat::TwipsToPixelsX(1080)));
  lblVersion_ = ui_.Get<QLabel>("lblVersion");
  connect(ui_.Get<QPushButton>("cmdOK"), &QPushButton::clicked, this, [this] { Guard(this, [&] { cmdOK_Click(); }); });
  connect(ui_.Get<QPushButton>("cmdSysInfo"), &QPushButton::clicked, this,
          [this] { Guard(this, [&] { cmdSysInfo_Click(); }); });
  // Must come after lblVersion_ is set, since it writes through that pointer.
  Form_Load();
}

void frmAbout::Form_Load() { lblVersion_->setText(VersionText()); }

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

bool frmAbout::GetSysInfoPath(QString& path) {
  path.clear();
  // Trimming makes a setting of blanks count as not set, so the built-in list is used.
  QString named = QString::fromStdString(plat::GetSetting(kAppTitle, "Settings", kSysInfoKey, "")).trimmed();
  if (!named.isEmpty()) {
    // A setting that is filled in rules out the list: if it names a missing program, the result is
    // false even when hardinfo is installed.
    path = Resolve(named);
  } else {
    for (const char* program : kSysInfoPrograms) {
      path = Resolve(QString::fromLatin1(program));
      // Stops at the first hit, so the order of kSysInfoPrograms is the order of preference.
      if (!path.isEmpty()) break;
    }
  }
  return !path.isEmpty();
}

void frmAbout::StartSysInfo() {
  QString path;
  // Started directly, never through a shell, with no arguments.
  if (GetSysInfoPath(path) && QProcess::startDetached(path, {})) return;
  // Reached both when no program was found and when the one found failed to start.
  Beep();
  MsgBox(kNoSysInfo, vbOKOnly);
}

}  // namespace q
