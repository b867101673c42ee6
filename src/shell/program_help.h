#pragma once
// The program's help: the help file (a contents page with its topics beside it), the help-file
// setting, each window's help topic number, the F1 key, and the help port the program installs
// so that every help command ends in the help viewer frmHelp.
//
// The help file is an HTML contents page (help/Qndhelp.html, installed next to the program).
// Topic n is the page topics/n.html in the same folder; its <title> is the topic's title and its
// <meta name="keywords" content="first; second"> gives the keywords of the index. Links between
// pages are ordinary relative links ("topics/4005.html" from the contents, "4005.html" between
// topics).
#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

#include "platform/help.h"
#include "platform/layout.h"

class QWidget;

namespace q {

// The topic of the main window, shared by the launch pad, the splash window and the About box.
inline constexpr int kHelpMainWindow = 1000;

// Each window's help topic number, as a property of the window (also settable without this
// header: window->setProperty("HelpContextID", 4010)).
inline constexpr const char* kHelpContextProperty = plat::kHelpContextProperty;
void SetHelpContextId(QWidget* window, int topic);
// The topic of `widget` or of the nearest window around it that carries one; 0 when none does.
int HelpContextIdOf(const QWidget* widget);

// The help-file setting ("Settings", "HelpFile"); when the key is missing, the help file installed
// beside the program. An empty value means the program has no help file.
inline constexpr const char* kHelpFileKey = "HelpFile";
std::string HelpFile();
std::string InstalledHelpFile();

// The message of every help command while the help-file setting is empty.
inline constexpr const char* kNoHelpFile =
    "Unable to display Help Contents. There is no Help associated with this project.";
// One beep and the message, OK with the information icon.
void ShowNoHelpFile(const QString& title);

struct HelpTopic {
  int Number = 0;
  QString Title;
  QStringList Keywords;
  QString Path;  // the topic's page
};

struct HelpIndexEntry {
  QString Keyword;
  int Topic = 0;
  QString TopicTitle;
};

// A help file and its topics as they are on disk.
class HelpBook {
 public:
  // Reads the contents page and every topic page beside it. Raises error 53 (with the path in
  // its description) when the help file cannot be read.
  static HelpBook Load(const QString& helpFile);

  const QString& ContentsPath() const { return contentsPath_; }
  const QString& Title() const { return title_; }
  const std::map<int, HelpTopic>& Topics() const { return topics_; }
  const HelpTopic* Topic(int number) const;
  // Every keyword of every topic, sorted without regard to case, then by topic title.
  const std::vector<HelpIndexEntry>& Index() const { return index_; }
  // The index entries whose keyword begins with `partialKey` (case ignored, blanks around it
  // ignored); all of them for an empty key.
  std::vector<HelpIndexEntry> Search(const QString& partialKey) const;

 private:
  QString contentsPath_;
  QString title_;
  std::map<int, HelpTopic> topics_;
  std::vector<HelpIndexEntry> index_;
};

// The page shown for a topic number the help file has no topic for.
QString NoTopicPage(int topic);

// The program's help port: every request opens the help viewer (one viewer at a time; while a
// modal dialog is open it belongs to that dialog, so it can be used beside it).
class ViewerHelp : public plat::HelpPort {
 public:
  void ShowTopic(const std::string& helpFile, int topic) override;
  void ShowContents(const std::string& helpFile) override;
  void ShowSearch(const std::string& helpFile) override;
  // Closes the viewer when it is open (at exit).
  static void CloseViewer();
};

// F1 in any window of the program shows that window's topic (the help-file check first).
void InstallHelpKey();
// What F1 does for `widget`: topic HelpContextIdOf(widget) of the help file.
void ShowWindowHelp(QWidget* widget);

}  // namespace q
