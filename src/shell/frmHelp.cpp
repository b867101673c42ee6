/*
 * Shows help pages in a browser pane, with an index pane that can be opened beside it. Open loads
 * the book that the other methods read, so it comes before any topic is asked for. Index entries
 * lead through ShowTopic and clicked links through ShowPage, and both end in the browser's
 * setSource. Its sourceChanged signal then calls PageChanged, which brings the current topic and
 * window title up to date, for Back and Forward as well.
 */
#include "shell/frmHelp.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/window_helpers.h"
#include "platform/layout.h"
#include "platform/twips.h"
#include "shell/pictures.h"

namespace q {
namespace {

constexpr const char* kCaption = "Quendle Help";
constexpr const char* kSearchPrompt = "&Type the first few letters of the word you are looking for:";
// Item data slot where FillIndex stores the topic number and ShowSelectedEntry reads it back.
constexpr int kTopicRole = Qt::UserRole;

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmHelp", .Caption = kCaption, .Width = 9600, .Height = 7200,
                                     .Border = Sizable};

// The window is sizable: the layouts made below arrange these controls whenever it is resized
// (the button row on top, the index pane and the page side by side under a splitter). The
// rectangles are where the layouts put them at the design size.
constexpr plat::ControlDef kControls[] = {
    {.Name = "cmdContents", .Kind = CommandButton, .Rect = {165, 165, 1200, 330}, .Text = "&Contents"},
    {.Name = "cmdIndex", .Kind = CommandButton, .Rect = {1455, 165, 1200, 330}, .Text = "&Index"},
    {.Name = "cmdBack", .Kind = CommandButton, .Rect = {2745, 165, 1200, 330}, .Text = "&Back", .Flags = Disabled},
    {.Name = "cmdForward", .Kind = CommandButton, .Rect = {4035, 165, 1200, 330}, .Text = "&Forward",
     .Flags = Disabled},
    {.Name = "fraIndex", .Kind = Panel, .Rect = {0, 0, 3600, 6450}, .Flags = Hidden},
    {.Name = "lblSearch", .Kind = Label, .Container = "fraIndex", .Rect = {0, 0, 3600, 420}, .Text = kSearchPrompt,
     .Flags = WordWrap},
    {.Name = "txtSearch", .Kind = TextBox, .Container = "fraIndex", .Rect = {0, 510, 3600, 330}},
    {.Name = "lstIndex", .Kind = ListBox, .Container = "fraIndex", .Rect = {0, 930, 3600, 5100}},
    {.Name = "cmdDisplay", .Kind = CommandButton, .Container = "fraIndex", .Rect = {2400, 6120, 1200, 330},
     .Text = "&Display"},
};

}  // namespace

// Qt::Window makes this a separate top-level window even when it has a parent.
frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  setWindowIcon(AppIcon());
  cmdContents_ = ui_.Get<QPushButton>("cmdContents");
  cmdIndex_ = ui_.Get<QPushButton>("cmdIndex");
  cmdBack_ = ui_.Get<QPushButton>("cmdBack");
  cmdForward_ = ui_.Get<QPushButton>("cmdForward");
  fraIndex_ = ui_.Get<QWidget>("fraIndex");
  txtSearch_ = ui_.Get<QLineEdit>("txtSearch");
  lstIndex_ = ui_.Get<QListWidget>("lstIndex");
  cmdDisplay_ = ui_.Get<QPushButton>("cmdDisplay");
  auto* prompt = ui_.Get<QLabel>("lblSearch");
  // With a buddy set, the prompt's Alt+T shortcut moves the focus to the search box.
  prompt->setBuddy(txtSearch_);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdContents_, cmdIndex_, cmdBack_, cmdForward_}) buttons->addWidget(b);
  buttons->addStretch();

  auto* indexLayout = new QVBoxLayout(fraIndex_);
  indexLayout->setContentsMargins(0, 0, 0, 0);
  indexLayout->addWidget(prompt);
  indexLayout->addWidget(txtSearch_);
  indexLayout->addWidget(lstIndex_, 1);
  indexLayout->addWidget(cmdDisplay_, 0, Qt::AlignRight);

  // The page is a browser, which no control table offers.
  txtPage_ = new QTextBrowser(this);
  txtPage_->setObjectName(QStringLiteral("txtPage"));
  // Keeps the browser from following a click by itself; the click comes as anchorClicked instead,
  // and ShowPage decides whether to go there.
  txtPage_->setOpenLinks(false);
  txtPage_->setOpenExternalLinks(false);

  split_ = new QSplitter(Qt::Horizontal, this);
  split_->addWidget(fraIndex_);
  split_->addWidget(txtPage_);
  // Stretch 0 for the index and 1 for the page sends extra width to the page when the window
  // grows.
  split_->setStretchFactor(0, 0);
  split_->setStretchFactor(1, 1);
  // The two widths add up to the design width, 3600 + 6000 = 9600 twips.
  split_->setSizes({plat::TwipsToPixelsX(3600), plat::TwipsToPixelsX(6000)});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(split_, 1);

  connect(cmdContents_, &QPushButton::clicked, this, [this] { ShowContents(); });
  connect(cmdIndex_, &QPushButton::clicked, this, [this] {
    // isHidden tells whether the pane itself was hidden. isVisible would also be false while the
    // whole window is not on screen.
    if (fraIndex_->isHidden()) {
      ShowSearch();
    } else {
      fraIndex_->hide();
    }
  });
  connect(cmdBack_, &QPushButton::clicked, txtPage_, &QTextBrowser::backward);
  connect(cmdForward_, &QPushButton::clicked, txtPage_, &QTextBrowser::forward);
  // The browser's own history switches both buttons, which start disabled in kControls.
  connect(txtPage_, &QTextBrowser::backwardAvailable, cmdBack_, &QPushButton::setEnabled);
  connect(txtPage_, &QTextBrowser::forwardAvailable, cmdForward_, &QPushButton::setEnabled);
  connect(txtPage_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { ShowPage(url); });
  connect(txtPage_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { PageChanged(url); });
  connect(txtSearch_, &QLineEdit::textChanged, this, [this](const QString& text) { FillIndex(text); });
  connect(txtSearch_, &QLineEdit::returnPressed, this, [this] { ShowSelectedEntry(); });
  connect(lstIndex_, &QListWidget::itemActivated, this, [this] { ShowSelectedEntry(); });
  connect(cmdDisplay_, &QPushButton::clicked, this, [this] { ShowSelectedEntry(); });

  CenterOnScreen(this);
}

void frmHelp::Open(const QString& helpFile) {
  book_ = HelpBook::Load(helpFile);
  // Entries already listed carry topic numbers of the previous book, so an open pane is refilled
  // with the same search text. A hidden one can wait, as ShowSearch fills it.
  if (!fraIndex_->isHidden()) FillIndex(txtSearch_->text());
}

void frmHelp::ShowTopic(int topic) {
  const HelpTopic* t = book_.Topic(topic);
  // Topic 0 stands for the contents page, whatever the lookup returned.
  if (topic == 0) {
    ShowContents();
    return;
  }
  if (t) {
    txtPage_->setSource(QUrl::fromLocalFile(t->Path));
  } else {
    // setHtml changes no source, so PageChanged does not run; the topic and the title are set by
    // hand here.
    txtPage_->setHtml(NoTopicPage(topic));
    currentTopic_ = 0;
    setWindowTitle(QString::fromLatin1(kCaption) + QStringLiteral(" - ") + txtPage_->documentTitle());
  }
  show();
  raise();
  activateWindow();
}

void frmHelp::ShowContents() {
  txtPage_->setSource(QUrl::fromLocalFile(book_.ContentsPath()));
  show();
  raise();
  activateWindow();
}

void frmHelp::ShowSearch() {
  // Puts the contents in an empty page pane. The text is tested too, because a NoTopicPage can be
  // showing while the source is still empty.
  if (txtPage_->source().isEmpty() && txtPage_->toPlainText().isEmpty()) ShowContents();
  fraIndex_->show();
  txtSearch_->clear();
  // Clearing a box that is already empty sends no textChanged, so the list is filled explicitly.
  FillIndex(QString());
  show();
  raise();
  activateWindow();
  txtSearch_->setFocus();
}

QString frmHelp::PageText() const { return txtPage_->toPlainText(); }

bool frmHelp::SearchShown() const { return !fraIndex_->isHidden(); }

void frmHelp::FillIndex(const QString& partialKey) {
  lstIndex_->clear();
  std::vector<HelpIndexEntry> found = book_.Search(partialKey);
  // A keyword of several topics names each topic after it.
  for (size_t i = 0; i < found.size(); ++i) {
    const HelpIndexEntry& e = found[i];
    // Looks only at the neighbours, so it relies on equal keywords standing together. For Odds,
    // Odds, Payouts the first matches the next, the second matches the one before, and both get
    // their topic title; Payouts stands alone.
    bool shared = (i > 0 && found[i - 1].Keyword.compare(e.Keyword, Qt::CaseInsensitive) == 0) ||
                  (i + 1 < found.size() && found[i + 1].Keyword.compare(e.Keyword, Qt::CaseInsensitive) == 0);
    auto* item = new QListWidgetItem(shared ? e.Keyword + QStringLiteral(" \u2014 ") + e.TopicTitle : e.Keyword);
    item->setData(kTopicRole, e.Topic);
    lstIndex_->addItem(item);
  }
  // Selecting the first row lets Enter in the search box open the best-placed entry at once.
  if (lstIndex_->count() > 0) lstIndex_->setCurrentRow(0);
}

void frmHelp::ShowSelectedEntry() {
  QListWidgetItem* item = lstIndex_->currentItem();
  // No current item, as after a search without matches, makes Enter and Display do nothing.
  if (!item) return;
  ShowTopic(item->data(kTopicRole).toInt());
}

void frmHelp::ShowPage(const QUrl& url) {
  // Only the help file's own pages: nothing leaves the viewer.
  if (!url.isRelative() && !url.isLocalFile()) return;
  // A relative link is resolved against the current page: "odds.html" on a page in /help becomes
  // /help/odds.html.
  QUrl target = url.isRelative() ? txtPage_->source().resolved(url) : url;
  // With no source to resolve against, a relative link stays relative and is dropped here, as are
  // missing files and directories. The page shown then stays.
  if (!target.isLocalFile() || !QFileInfo(target.toLocalFile()).isFile()) return;
  txtPage_->setSource(target);
}

void frmHelp::PageChanged(const QUrl& url) {
  // Stays 0 when the page belongs to no topic, such as a contents page that isn't listed as one.
  currentTopic_ = 0;
  QString path = url.isLocalFile() ? QFileInfo(url.toLocalFile()).absoluteFilePath() : QString();
  for (const auto& [number, topic] : book_.Topics()) {
    // Both sides are made absolute so that the same file compares equal. The loop runs on after a
    // match, so if topics share a file the last one counts.
    if (!path.isEmpty() && QFileInfo(topic.Path).absoluteFilePath() == path) currentTopic_ = number;
  }
  QString title = txtPage_->documentTitle();
  // Avoids a doubled title such as "Quendle Help - Quendle Help".
  bool plain = title.isEmpty() || title == QLatin1String(kCaption);
  setWindowTitle(plain ? QString::fromLatin1(kCaption) : QString::fromLatin1(kCaption) + QStringLiteral(" - ") + title);
}

}  // namespace q
