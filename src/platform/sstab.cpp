/*
 * Turns QTabWidget's currentChanged, which reports the new index, into a Click that carries the
 * one before it, by remembering the last reported tab in shown_. Double clicks reach DblClick by
 * two routes, the tab bar's own signal and this widget's mouse handler. Tab numbers given by
 * callers pass CheckTab before they are used.
 */
#include "platform/sstab.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include "core/errors.h"

namespace plat {

SSTab::SSTab(QWidget* parent) : QTabWidget(parent) {
  connect(this, &QTabWidget::currentChanged, this, &SSTab::CurrentChanged);
  connect(tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int) { emit DblClick(); });
}

void SSTab::CurrentChanged(int index) {
  const int previous = shown_;
  // Updated before Click goes out, so a handler that sets another tab gets the right previous tab
  // in the Click that follows.
  shown_ = index;
  // The first page added, and the last one removed, are no change of tab.
  if (previous >= 0 && index >= 0) emit Click(previous);
}

int SSTab::Tab() const { return currentIndex(); }

void SSTab::setTab(int tab) {
  CheckTab(tab);
  setCurrentIndex(tab);
}

int SSTab::Tabs() const { return count(); }

QString SSTab::TabCaption(int tab) const {
  CheckTab(tab);
  return tabText(tab);
}

void SSTab::setTabCaption(int tab, const QString& caption) {
  CheckTab(tab);
  setTabText(tab, caption);
}

QPoint SSTab::PageOrigin() const {
  QStyleOptionTabWidgetFrame option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
}

void SSTab::CheckTab(int tab) const {
  if (tab < 0 || tab >= count()) {
    const QString source = objectName().isEmpty() ? QStringLiteral("Quendle") : objectName();
    q::Raise(ErrInvalidValue, source.toStdString(), "Invalid property value");
  }
}

void SSTab::mouseDoubleClickEvent(QMouseEvent* event) {
  // The strip beside the tabs belongs to this widget, not to the tab bar.
  const QRect bar = tabBar()->geometry();
  const int y = event->position().toPoint().y();
  // Only the height is tested, so the empty stretch beside the tabs counts as part of the strip.
  if (y >= bar.top() && y <= bar.bottom()) {
    emit DblClick();
    event->accept();
    return;
  }
  QTabWidget::mouseDoubleClickEvent(event);
}

}  // namespace plat
