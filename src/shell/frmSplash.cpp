/*
 * Builds the borderless start-up window from a table of controls laid out in twips. The
 * constructor makes the frame, the emblem and the fixed texts, but leaves the version label empty.
 * Form_Load fills that label and centres the window, so it has to run after construction and
 * before the window is shown.
 */
#include "shell/frmSplash.h"

#include <QGroupBox>
#include <QLabel>

#include "platform/window_helpers.h"
#include "platform/layout.h"
#include "platform/twips.h"
#include "shell/program_help.h"
#include "shell/pictures.h"

namespace q {
namespace {

constexpr const char* kProduct = "Quendle";
constexpr const char* kTagLine = "Pari-mutuel betting pool";
constexpr const char* kMaker = "Halverix, Inc.";
constexpr const char* kStarting = "Starting...";

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmSplash", .Caption = kProduct, .Width = 6600, .Height = 3600,
                                     .Border = NoBorder, .HelpTopic = kHelpMainWindow};

constexpr plat::ControlDef kControls[] = {
    {.Name = "fraMain", .Kind = Frame, .Rect = {0, 0, 6600, 3600}},
    {.Name = "imgLogo", .Kind = Image, .Rect = {360, 480, 2400, 2400}},
    {.Name = "lblProductName", .Kind = Label, .Rect = {3000, 480, 3360, 780}, .Text = kProduct, .FontSize = 24,
     .Flags = Bold},
    {.Name = "lblTagLine", .Kind = Label, .Rect = {3000, 1320, 3360, 330}, .Text = kTagLine, .FontSize = 10.5},
    {.Name = "lblVersion", .Kind = Label, .Rect = {3000, 1740, 3360, 300}},
    {.Name = "lblCompany", .Kind = Label, .Rect = {3000, 2400, 3360, 300}, .Text = kMaker, .Flags = Bold},
    {.Name = "lblStarting", .Kind = Label, .Rect = {3000, 2760, 3360, 300}, .Text = kStarting, .FontSize = 8},
};

}  // namespace

frmSplash::frmSplash()
    : QWidget(nullptr, Qt::SplashScreen), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  setAutoFillBackground(true);
  // A plain green border in place of the frame's own.
  ui_.Get<QGroupBox>("fraMain")->setStyleSheet(
      QStringLiteral("QGroupBox#fraMain { border: 2px solid rgb(27, 94, 32); margin: 0; }"));
  // The 2400 repeats the width and height of imgLogo in the table, so the square emblem fills its
  // label. Change both together.
  ui_.Get<QLabel>("imgLogo")->setPixmap(Emblem(plat::TwipsToPixelsX(2400)));
  lblVersion_ = ui_.Get<QLabel>("lblVersion");
}

void frmSplash::Form_Load() {
  CenterOnScreen(this);
  // QStringLiteral accepts only a string literal, so QUENDLE_VERSION has to expand to quoted text,
  // not to a bare number.
  lblVersion_->setText(QStringLiteral("Version ") + QStringLiteral(QUENDLE_VERSION));
}

}  // namespace q
