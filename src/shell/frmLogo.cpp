#include "shell/frmLogo.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

#include "platform/window_helpers.h"
#include "platform/twips.h"
#include "shell/frmMain.h"
#include "shell/program_help.h"
#include "shell/pictures.h"

namespace q {
namespace {

constexpr const char* kCaption = "Logo";
constexpr const char* kMaker = "Halverix, Inc.";

// Layout in twips.
constexpr double kWidth = 6600, kHeight = 3120;
constexpr double kButtonWidth = 2040, kButtonHeight = 540;
constexpr double kColumn1 = 2160, kColumn2 = 4380;
constexpr double kRowTop = 240, kRowStep = 660;

}  // namespace

frmLogo::frmLogo(frmMain& main) : QWidget(nullptr), main_(main) {
  setObjectName(QStringLiteral("frmLogo"));
  setWindowTitle(QString::fromLatin1(kCaption));
  SetHelpContextId(this, kHelpMainWindow);
  setAutoFillBackground(true);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("picLogo"));
  int side = plat::TwipsToPixelsX(1620);
  picture->setPixmap(Emblem(side));
  plat::PlaceTwips(picture, 240, kRowTop, 1620, 1620);

  auto* maker = new QLabel(QString::fromLatin1(kMaker), this);
  maker->setObjectName(QStringLiteral("lblCompany"));
  maker->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont f = maker->font();
  f.setBold(true);
  maker->setFont(f);
  plat::PlaceTwips(maker, 60, kRowTop + 1700, 1980, 300);

  AddButton("cmdRaceCard", "Setup Race Card", "SetupRaceCard", kColumn1, kRowTop, &frmLogo::cmdRaceCard_Click);
  AddButton("cmdEditBettors", "Setup Bettors", "SetupBettors", kColumn1, kRowTop + kRowStep,
            &frmLogo::cmdEditBettors_Click);
  AddButton("cmdBettingWindow", "Betting Window", "PlaceBets", kColumn1, kRowTop + 2 * kRowStep,
            &frmLogo::cmdBettingWindow_Click);
  AddButton("cmdListBets", "List Bets", "ListBets", kColumn1, kRowTop + 3 * kRowStep, &frmLogo::cmdListBets_Click);
  AddButton("cmdDisplayOdds", "Display Odds", "DisplayOdds", kColumn2, kRowTop, &frmLogo::cmdDisplayOdds_Click);
  AddButton("cmdEnterResults", "Record Results", "EditResults", kColumn2, kRowTop + kRowStep,
            &frmLogo::cmdEnterResults_Click);
  AddButton("cmdDisplayPayouts", "Display Payouts", "DisplayPayouts", kColumn2, kRowTop + 2 * kRowStep,
            &frmLogo::cmdDisplayPayouts_Click);

  // A fixed size: arranging the child windows moves the launch pad but never stretches it.
  setFixedSize(plat::TwipsToPixelsX(kWidth), plat::TwipsToPixelsY(kHeight));
}

QPushButton* frmLogo::AddButton(const char* name, const char* caption, const char* iconKey, double left, double top,
                                void (frmLogo::*handler)()) {
  auto* b = new QPushButton(QString::fromLatin1(caption), this);
  b->setObjectName(QString::fromLatin1(name));
  b->setIcon(ToolIcon(QString::fromLatin1(iconKey)));
  b->setIconSize(QSize(22, 22));
  plat::PlaceTwips(b, left, top, kButtonWidth, kButtonHeight);
  // A caption wider than the button in the desktop's font widens the button just enough.
  int needed = b->sizeHint().width();
  if (needed > b->width()) b->resize(needed, b->height());
  connect(b, &QPushButton::clicked, this, [this, handler] { Guard(this, [&] { (this->*handler)(); }); });
  return b;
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
