#pragma once
// The help viewer: one topic at a time, the contents page, and the keyword index with its
// partial-key search. Opened by the help port (program_help.h), never by a window directly.
#include <QString>
#include <QWidget>

#include "platform/layout.h"
#include "shell/program_help.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QTextBrowser;
class QUrl;
class QWidget;

namespace q {

class frmHelp : public QWidget {
  Q_OBJECT

 public:
  explicit frmHelp(QWidget* parent = nullptr);

  // Reads the help file (again); raises error 53 when it cannot be read.
  void Open(const QString& helpFile);
  void ShowTopic(int topic);
  void ShowContents();
  // The index with the search field focused and empty.
  void ShowSearch();

  const HelpBook& Book() const { return book_; }
  // The topic number of the page shown; 0 for the contents page and pages of no topic.
  int CurrentTopic() const { return currentTopic_; }
  QString PageText() const;
  bool SearchShown() const;

 private:
  void FillIndex(const QString& partialKey);
  void ShowSelectedEntry();
  void ShowPage(const QUrl& url);
  void PageChanged(const QUrl& url);

  plat::Ui ui_;
  QPushButton* cmdContents_;
  QPushButton* cmdIndex_;
  QPushButton* cmdBack_;
  QPushButton* cmdForward_;
  QSplitter* split_;
  QWidget* fraIndex_;
  QLineEdit* txtSearch_;
  QListWidget* lstIndex_;
  QPushButton* cmdDisplay_;
  QTextBrowser* txtPage_;
  HelpBook book_;
  int currentTopic_ = 0;
};

}  // namespace q
