/*
 * Finds the topic that belongs to a widget, reads help pages from disk into a searchable book, and
 * shows requests in a single viewer window. F1 reaches an application-wide key filter and goes on
 * to ShowWindowHelp, which checks the help-file setting and hands the topic to the installed help
 * port. ViewerHelp is such a port and answers through ViewerFor, which reuses the open viewer
 * while the active modal dialog stays the same. HelpBook::Load strips comments from each page,
 * picks out title and keywords by regular expression, and builds the sorted index that Search
 * scans.
 */
#include "shell/program_help.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QWidget>
#include <algorithm>

#include "core/errors.h"
#include "core/ui_port.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "shell/frmHelp.h"

namespace q {
namespace {

constexpr const char* kSettingsSection = "Settings";
constexpr const char* kInstalledHelpFile = "help/Qndhelp.html";
constexpr const char* kTopicFolder = "topics";

// An empty file also gives empty text, but with ok true, so callers test ok and not the text.
QString ReadText(const QString& path, bool& ok) {
  QFile f(path);
  ok = f.open(QIODevice::ReadOnly);
  if (!ok) return {};
  return QString::fromUtf8(f.readAll());
}

// The page without its comments, which may talk about the markup.
QString WithoutComments(const QString& html) {
  // The lazy match stops at the first end mark, so text between two comments survives; the dot
  // option lets a comment span lines.
  static const QRegularExpression comment(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption);
  QString text = html;
  return text.remove(comment);
}

// Parsing as HTML decodes entities ("Win &amp; Place" gives "Win & Place"), and simplified() turns
// line breaks and runs of blanks into single blanks.
QString PlainText(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText().simplified(); }

QString TitleOf(const QString& html) {
  static const QRegularExpression re(QStringLiteral("<title>(.*?)</title>"),
                                     QRegularExpression::CaseInsensitiveOption |
                                         QRegularExpression::DotMatchesEverythingOption);
  QRegularExpressionMatch m = re.match(html);
  return m.hasMatch() ? PlainText(m.captured(1)) : QString();
}

QStringList KeywordsOf(const QString& html) {
  // The pattern wants the name attribute before content, both in double quotes; a page that writes
  // the tag otherwise has no keywords.
  static const QRegularExpression re(QStringLiteral("<meta\\s+name\\s*=\\s*\"keywords\"\\s+content\\s*=\\s*\"([^\"]*)\""),
                                     QRegularExpression::CaseInsensitiveOption);
  QRegularExpressionMatch m = re.match(html);
  QStringList keywords;
  if (!m.hasMatch()) return keywords;
  for (const QString& k : m.captured(1).split(u';')) {
    QString word = PlainText(k);
    // Drops the empty piece after a trailing semicolon: "first; second;" gives two keywords.
    if (!word.isEmpty()) keywords << word;
  }
  return keywords;
}

// Stricter than toInt, which also takes a sign: "4005" passes, "-1" and the empty string do not.
bool AllDigits(const QString& s) {
  return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The one viewer of the program.
QPointer<frmHelp>& Viewer() {
  // A QPointer turns null by itself when the window is deleted, whether by its own close or along
  // with its parent dialog.
  static QPointer<frmHelp> viewer;
  return viewer;
}

// The viewer, made anew when a modal dialog has come or gone since it was made: a window of a
// modal dialog's own stays usable beside it, any other is blocked.
frmHelp& ViewerFor(const std::string& helpFile) {
  QWidget* modal = QApplication::activeModalWidget();
  QPointer<frmHelp>& viewer = Viewer();
  // With no modal dialog both sides are null for a parentless viewer, so it is kept.
  if (viewer && viewer->parentWidget() != modal) {
    frmHelp* old = viewer.data();
    old->hide();
    old->deleteLater();
    // deleteLater only runs once control is back in the event loop, so the pointer must be cleared
    // here for the next test to make a new viewer.
    viewer = nullptr;
  }
  if (!viewer) {
    viewer = new frmHelp(modal);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
  }
  // Passed on at each request, to a reused viewer too, since the caller may name a different file.
  viewer->Open(QString::fromStdString(helpFile));
  return *viewer;
}

class HelpKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true consumes the key, so the widget never receives it; false lets the event go on
  // as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    // Holding F1 down opens help once; the repeats are swallowed.
    if (key->isAutoRepeat()) return true;
    // The key goes to the widget with the focus: its window's topic.
    QWidget* target = qobject_cast<QWidget*>(watched);
    if (!target) target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return false;
    ShowWindowHelp(target);
    return true;
  }
};

}  // namespace

void SetHelpContextId(QWidget* window, int topic) { window->setProperty(kHelpContextProperty, topic); }

int HelpContextIdOf(const QWidget* widget) {
  // The walk starts at the widget itself and goes on past its window to the owner. A topic of 0
  // counts as unset: a button without a number in a dialog set to 0 gets the topic of the dialog's
  // owner.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    QVariant v = w->property(kHelpContextProperty);
    if (v.isValid() && v.toInt() != 0) return v.toInt();
  }
  return 0;
}

std::string InstalledHelpFile() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kInstalledHelpFile)).toStdString();
}

std::string HelpFile() { return plat::GetSetting(kAppTitle, kSettingsSection, kHelpFileKey, InstalledHelpFile()); }

void ShowNoHelpFile(const QString& title) {
  Beep();
  plat::MsgBox(QString::fromLatin1(kNoHelpFile), vbOKOnly + vbInformation, title);
}

HelpBook HelpBook::Load(const QString& helpFile) {
  HelpBook book;
  bool ok = false;
  QString contents = WithoutComments(ReadText(helpFile, ok));
  // ok was filled in by the ReadText call above. Only the contents page is required; a topic page
  // that cannot be read is skipped below.
  if (!ok) Raise(ErrFileNotFound, kAppTitle, "Cannot find the help file " + helpFile.toStdString() + ".");
  QFileInfo info(helpFile);
  book.contentsPath_ = info.absoluteFilePath();
  book.title_ = TitleOf(contents);
  QDir topics(info.absoluteDir().filePath(QString::fromLatin1(kTopicFolder)));
  for (const QString& name : topics.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
    QString base = QFileInfo(name).completeBaseName();
    // Five digits at most keep the number well inside int: 4005.html is taken, while 123456.html
    // and notes.html are passed over.
    if (!AllDigits(base) || base.size() > 5) continue;
    bool read = false;
    QString path = topics.filePath(name);
    QString html = WithoutComments(ReadText(path, read));
    if (!read) continue;
    HelpTopic topic{base.toInt(), TitleOf(html), KeywordsOf(html), path};
    if (topic.Title.isEmpty()) topic.Title = QStringLiteral("Topic %1").arg(topic.Number);
    // Names that give the same number, such as 007.html and 7.html, share one entry, and the one
    // read last replaces the other.
    book.topics_[topic.Number] = topic;
  }
  for (const auto& [number, topic] : book.topics_) {
    for (const QString& k : topic.Keywords) book.index_.push_back({k, number, topic.Title});
  }
  // Entries were added in ascending topic number, and the stable sort keeps that order where
  // keyword and title both tie.
  std::stable_sort(book.index_.begin(), book.index_.end(), [](const HelpIndexEntry& a, const HelpIndexEntry& b) {
    int byKey = a.Keyword.compare(b.Keyword, Qt::CaseInsensitive);
    if (byKey != 0) return byKey < 0;
    return a.TopicTitle.compare(b.TopicTitle, Qt::CaseInsensitive) < 0;
  });
  return book;
}

const HelpTopic* HelpBook::Topic(int number) const {
  auto it = topics_.find(number);
  return it == topics_.end() ? nullptr : &it->second;
}

std::vector<HelpIndexEntry> HelpBook::Search(const QString& partialKey) const {
  QString key = partialKey.trimmed();
  std::vector<HelpIndexEntry> found;
  // Matches come out as copies in index order, so they need no sorting of their own.
  for (const HelpIndexEntry& e : index_) {
    if (e.Keyword.startsWith(key, Qt::CaseInsensitive)) found.push_back(e);
  }
  return found;
}

QString NoTopicPage(int topic) {
  return QStringLiteral(
             "<html><head><title>No help topic</title></head><body>"
             "<h2>No help topic</h2>"
             "<p>The help file has no topic number %1 yet.</p>"
             "<p>Choose <b>Contents</b> for the list of topics, or <b>Index</b> to look up a word.</p>"
             "</body></html>")
      .arg(topic);
}

void ViewerHelp::ShowTopic(const std::string& helpFile, int topic) { ViewerFor(helpFile).ShowTopic(topic); }
void ViewerHelp::ShowContents(const std::string& helpFile) { ViewerFor(helpFile).ShowContents(); }
void ViewerHelp::ShowSearch(const std::string& helpFile) { ViewerFor(helpFile).ShowSearch(); }

void ViewerHelp::CloseViewer() {
  if (Viewer()) Viewer()->close();
}

void InstallHelpKey() {
  // Later calls find the filter and do nothing. It is made a child of qApp, so the application
  // object must exist before the first call.
  static HelpKeyFilter* filter = nullptr;
  if (filter) return;
  filter = new HelpKeyFilter(qApp);
  qApp->installEventFilter(filter);
}

void ShowWindowHelp(QWidget* widget) {
  QWidget* window = widget->window();
  std::string file = HelpFile();
  if (file.empty()) return ShowNoHelpFile(window->windowTitle());
  // F1 arrives here from inside Qt's event delivery, which exceptions must not cross, so a
  // RuntimeError ends as a message box.
  try {
    q::Port<plat::HelpPort>::Get().ShowTopic(file, HelpContextIdOf(widget));
  } catch (const RuntimeError& e) {
    Beep();
    MsgBox(e.Description, vbOKOnly);
  }
}

}  // namespace q
