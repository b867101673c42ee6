#pragma once
// The tab control of the race card setup: tabs numbered from 0, the current one by Tab, and a
// Click that reports the tab that was current before, on every change of the current tab, from
// the operator or from code alike, so leaving a tab can be handled in one place.
#include <QPoint>
#include <QString>
#include <QTabWidget>

namespace plat {

class SSTab : public QTabWidget {
  Q_OBJECT

 public:
  enum ErrorNumbers { ErrInvalidValue = 380 };

  explicit SSTab(QWidget* parent = nullptr);

  // The current tab, 0-based; -1 while there is no tab. A tab out of range raises
  // q::RuntimeError 380; setting the current tab again changes nothing and fires no Click.
  int Tab() const;
  void setTab(int tab);
  int Tabs() const;
  QString TabCaption(int tab) const;
  void setTabCaption(int tab, const QString& caption);
  // Where the pages start, in this control's coordinates (below the tab strip), at its present
  // size; known before the control is first shown, when Qt has not placed the pages yet.
  QPoint PageOrigin() const;

 signals:
  // After the new tab has come forward; Tab() is the new one. A handler may set another tab,
  // which fires its own Click.
  void Click(int previousTab);
  // A double click on the tab strip.
  void DblClick();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void CheckTab(int tab) const;
  void CurrentChanged(int index);

  int shown_ = -1;  // the current tab as last reported
};

}  // namespace plat
