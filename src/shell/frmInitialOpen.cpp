#include "shell/frmInitialOpen.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/store.h"
#include "core/ui_port.h"
#include "platform/window_helpers.h"
#include "platform/modal.h"
#include "platform/twips.h"
#include "shell/frmMain.h"
#include "shell/program_help.h"

namespace q {
namespace {

constexpr const char* kCaption = "Open a Quendle File";
constexpr const char* kPrompt = "Double-click on a file to open or select and select Open::";
constexpr const char* kMakeSelection = "Please make a selection.";

}  // namespace

frmInitialOpen::frmInitialOpen(frmMain& main) : QDialog(&main), main_(main) {
  setObjectName(QStringLiteral("frmInitialOpen"));
  // A fixed single border: a title and a close box, no sizing.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QString::fromLatin1(kCaption));
  SetHelpContextId(this, kHelpInitialOpen);

  auto* prompt = new QLabel(QString::fromLatin1(kPrompt), this);
  prompt->setObjectName(QStringLiteral("lblPrompt"));
  plat::PlaceTwips(prompt, 120, 120, 5160, 285);
  lstFiles_ = new QListWidget(this);
  lstFiles_->setObjectName(QStringLiteral("lstFiles"));
  lstFiles_->setSelectionMode(QAbstractItemView::SingleSelection);
  plat::PlaceTwips(lstFiles_, 120, 450, 5160, 2010);
  prompt->setBuddy(lstFiles_);

  struct Def {
    const char* Name;
    const char* Caption;
    const char* Tip;
    double Left;
    void (frmInitialOpen::*Handler)();
  };
  const Def buttons[] = {
      {"cmdOpen", "Open", "Open the selected file.", 960, &frmInitialOpen::cmdOpen_Click},
      {"cmdCancel", "Cancel", "Close this window without opening a file.", 2280, &frmInitialOpen::cmdCancel_Click},
      {"cmdHelp", "Help", "", 3600, &frmInitialOpen::cmdHelp_Click},
  };
  for (const Def& d : buttons) {
    auto* b = new QPushButton(QString::fromLatin1(d.Caption), this);
    b->setObjectName(QString::fromLatin1(d.Name));
    if (*d.Tip) b->setToolTip(QString::fromLatin1(d.Tip));
    // No button answers Enter.
    b->setAutoDefault(false);
    plat::PlaceTwips(b, d.Left, 2640, 1215, 375);
    auto handler = d.Handler;
    connect(b, &QPushButton::clicked, this, [this, handler] { Guard(this, [&] { (this->*handler)(); }); });
  }
  connect(lstFiles_, &QListWidget::itemDoubleClicked, this, [this] { Guard(this, [&] { lstFiles_dblClick(); }); });
  connect(lstFiles_, &QListWidget::pressed, this,
          [this] { Guard(this, [&] { lstFiles_MouseDown(QApplication::mouseButtons()); }); });

  setFixedSize(plat::TwipsToPixelsX(5400), plat::TwipsToPixelsY(3180));
}

frmInitialOpen* frmInitialOpen::ShowFor(frmMain& main) {
  auto* chooser = new frmInitialOpen(main);
  chooser->setAttribute(Qt::WA_DeleteOnClose);
  Guard(chooser, [&] { chooser->Form_Load(); });
  plat::ShowModeless(chooser);
  return chooser;
}

void frmInitialOpen::Form_Load() {
  // Centred on the main window.
  QRect owner = main_.frameGeometry();
  move(owner.center() - QPoint(width() / 2, height() / 2));
  for (int i = 0; i < kMruCount; ++i) {
    QString caption = main_.MruCaption(i);
    if (!caption.isEmpty()) lstFiles_->addItem(caption);
  }
  lstFiles_->addItem(QString::fromLatin1(kMoreFiles));
  lstFiles_->addItem(QString::fromLatin1(kStartNewFile));
  lstFiles_->setCurrentRow(0);
  lstFiles_->setToolTip(lstFiles_->currentItem()->text());
}

void frmInitialOpen::lstFiles_MouseDown(Qt::MouseButtons buttons) {
  // A long path can be read whole in the tool tip.
  if (!(buttons & Qt::LeftButton)) return;
  if (QListWidgetItem* item = lstFiles_->currentItem()) lstFiles_->setToolTip(item->text());
}

void frmInitialOpen::lstFiles_dblClick() { cmdOpen_Click(); }

void frmInitialOpen::cmdOpen_Click() {
  QList<QListWidgetItem*> selected = lstFiles_->selectedItems();
  if (selected.isEmpty()) {
    Beep();
    MsgBox(kMakeSelection, vbOKOnly + vbExclamation);
    return;
  }
  QString text = selected.first()->text();
  if (text == QLatin1String(kStartNewFile)) {
    main_.mnuFileNew_Click();
  } else if (text == QLatin1String(kMoreFiles)) {
    main_.mnuFileOpen_Click();
  } else {
    g.LastOpenedPath = text.toStdString();
    main_.InitialOpen();
  }
  close();
}

void frmInitialOpen::cmdCancel_Click() { close(); }

void frmInitialOpen::cmdHelp_Click() { main_.DisplayHelp(kHelpInitialOpen); }

}  // namespace q
