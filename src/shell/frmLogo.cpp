#include "shell/frmLogo.h"

#include <QLabel>
#include <QPushButton>

#include "platform/window_helpers.h"
#include "platform/layout.h"
#include "platform/twips.h"
#include "shell/frmMain.h"
#include "shell/program_help.h"
#include "shell/pictures.h"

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
    {.Name = "cmdRaceCard", .Kind = CommandButton, .Rect = {2160, 240, 2040, 540}, .Text = "Setup Race Card"},
    {.Name = "cmdEditBettors", .Kind = CommandButton, .Rect = {2160, 900, 2040, 540}, .Text = "Setup Bettors"},
    {.Name = "cmdBettingWindow", .Kind = CommandButton, .Rect = {2160, 1560, 2040, 540}, .Text = "Betting Window"},
    {.Name = "cmdListBets", .Kind = CommandButton, .Rect = {2160, 2220, 2040, 540}, .Text = "List Bets"},
    {.Name = "cmdDisplayOdds", .Kind = CommandButton, .Rect = {4380, 240, 2040, 540}, .Text = "Display Odds"},
    {.Name = "cmdEnterResults", .Kind = CommandButton, .Rect = {4380, 900, 2040, 540}, .Text = "Record Results"},
    {.Name = "cmdDisplayPayouts", .Kind = CommandButton, .Rect = {4380, 1560, 2040, 540}, .Text = "Display Payouts"},
};

// Each button's tool-bar picture and the command it runs.
struct PadButton {
  const char* Name;
  const char* IconKey;
  void (frmLogo::*Click)();
};
constexpr PadButton kButtons[] = {
    {"cmdRaceCard", "SetupRaceCard", &frmLogo::cmdRaceCard_Click},
    {"cmdEditBettors", "SetupBettors", &frmLogo::cmdEditBettors_Click},
    {"cmdBettingWindow", "PlaceBets", &frmLogo::cmdBettingWindow_Click},
    {"cmdListBets", "ListBets", &frmLogo::cmdListBets_Click},
    {"cmdDisplayOdds", "DisplayOdds", &frmLogo::cmdDisplayOdds_Click},
    {"cmdEnterResults", "EditResults", &frmLogo::cmdEnterResults_Click},
    {"cmdDisplayPayouts", "DisplayPayouts", &frmLogo::cmdDisplayPayouts_Click},
};

}  // namespace

frmLogo::frmLogo(frmMain& main) : QWidget(nullptr), main_(main), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  setAutoFillBackground(true);
  ui_.Get<QLabel>("picLogo")->setPixmap(Emblem(plat::TwipsToPixelsX(1620)));
  for (const PadButton& b : kButtons) {
    auto* button = ui_.Get<QPushButton>(b.Name);
    button->setIcon(ToolIcon(QString::fromLatin1(b.IconKey)));
    button->setIconSize(QSize(22, 22));
    auto click = b.Click;
    connect(button, &QPushButton::clicked, this, [this, click] { Guard(this, [&] { (this->*click)(); }); });
  }
  // The pictures widen the buttons' captions.
  ui_.Refit();
}

bool frmLogo::Form_Load() {
  return Guard(this, [&] { CenterInMain(this); }, true);
}

void frmLogo::cmdRaceCard_Click() { main_.mnuEditSetupRaceCard_Click(); }
void frmLogo::cmdEditBettors_Click() { main_.mnuEditSetupBettors_Click(); }
void frmLogo::cmdBettingWindow_Click() { main_.mnuEditPlaceBets_Click(); }
void frmLogo::cmdListBets_Click() { main_.mnuViewListBets_Click(); }
void frmLogo::cmdDisplayOdds_Click() { main_.mnuViewDisplayOdds_Click(); }
void frmLogo::cmdEnterResults_Click() { main_.mnuEditResults_Click(); }
void frmLogo::cmdDisplayPayouts_Click() { main_.mnuViewDisplayPayouts_Click(); }

}  // namespace q
