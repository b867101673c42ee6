/*
 * Lays out the launch pad by joining the fixed logo and company label with one button for each
 * command that has a launch-pad place. The constructor collects and sorts those commands, builds
 * the window from the combined table, and then gives the buttons their icons and click handlers. A
 * click goes back to the shell by the command's name. Form_Load is a separate step, run by the
 * owner once the pad sits in its child window.
 */
#include "shell/frmLogo.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/layout.h"
#include "platform/twips.h"
#include "platform/window_helpers.h"
#include "shell/commands.h"
#include "shell/pictures.h"
#include "shell/program_help.h"
#include "shell/shell.h"

namespace q {
namespace {

constexpr const char* kCaption = "Logo";
constexpr const char* kMaker = "Halverix, Inc.";

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmLogo", .Caption = kCaption, .Width = 6600, .Height = 3120,
                                     .Border = NoBorder, .HelpTopic = kHelpMainWindow};

constexpr plat::ControlDef kControls[] = {
    {.Name = "picLogo", .Kind = PictureBox, .Rect = {240, 240, 1620, 1620}},
    {.Name = "lblCompany", .Kind = Label, .Rect = {60, 1940, 1980, 300}, .Text = kMaker, .Align = AlignCenter,
     .Flags = Bold},
};

// The buttons' places: column 1 at left 2160, column 2 at 4380; row 1 at top 240, each further
// row 660 lower.
constexpr int kButtonWidth = 2040, kButtonHeight = 540;
constexpr int kColumnLeft[] = {2160, 4380};
constexpr int kFirstRowTop = 240, kRowStep = 660;

// The commands with a launch-pad button, column by column (so Tab walks them in that order).
std::vector<const CommandDef*> PadCommands() {
  std::vector<const CommandDef*> pad;
  for (const CommandDef& c : MainCommands()) {
    // The list holds pointers into the table MainCommands returns, so it can be used just as long
    // as that table exists.
    if (!c.Pad.Button.empty()) pad.push_back(&c);
  }
  std::sort(pad.begin(), pad.end(), [](const CommandDef* a, const CommandDef* b) {
    // Pairs compare column first and row second, so column 1, row 3 comes before column 2, row 1.
    return std::pair(a->Pad.Column, a->Pad.Row) < std::pair(b->Pad.Column, b->Pad.Row);
  });
  return pad;
}

std::vector<plat::ControlDef> Controls(const std::vector<const CommandDef*>& pad) {
  std::vector<plat::ControlDef> controls(std::begin(kControls), std::end(kControls));
  for (const CommandDef* c : pad) {
    // Column must be 1 or 2, as it indexes kColumnLeft, and rows count from 1. Column 2, row 3
    // gives left 4380 and top 240 + 2 * 660 = 1560.
    controls.push_back({.Name = c->Pad.Button, .Kind = CommandButton,
                        .Rect = {kColumnLeft[c->Pad.Column - 1], kFirstRowTop + (c->Pad.Row - 1) * kRowStep,
                                 kButtonWidth, kButtonHeight},
                        .Text = c->Pad.Caption});
  }
  return controls;
}

}  // namespace

frmLogo::frmLogo(Shell& shell) : QWidget(nullptr) {
  std::vector<const CommandDef*> pad = PadCommands();
  ui_ = plat::BuildWindow(this, kWindow, Controls(pad));
  setAutoFillBackground(true);
  // 1620 is the side of picLogo in the control table; change both together or the emblem no longer
  // fills its box.
  ui_.Get<QLabel>("picLogo")->setPixmap(Emblem(plat::TwipsToPixelsX(1620)));
  for (const CommandDef* c : pad) {
    auto* button = ui_.Get<QPushButton>(c->Pad.Button);
    button->setIcon(ToolIcon(QString::fromLatin1(c->Tool.Key.data(), static_cast<qsizetype>(c->Tool.Key.size()))));
    button->setIconSize(QSize(22, 22));
    // The name is copied into the handler because the sorted list ends with the constructor. The
    // shell is held by reference, so it has to outlive the pad.
    std::string command(c->Id());
    connect(button, &QPushButton::clicked, this,
            [this, &shell, command] { Guard(this, [&] { shell.RunCommand(command); }); });
  }
  // The pictures widen the buttons' captions.
  ui_.Refit();
}

bool frmLogo::Form_Load() {
  return Guard(this, [&] { CenterInMain(this); }, true);
}

}  // namespace q
