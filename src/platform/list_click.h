#pragma once
// The Click event of a list box or combo box. It fires when the selection changes, by the
// operator or by code, and also when q::SelectByItemData selects the item that was already
// selected. Windows connect their Click handler here, never to the list's own signals:
//   connect(plat::ListClick::Of(cboRace), &plat::ListClick::Click, this, [this] { cboRace_Click(); });
#include <QObject>

class QComboBox;
class QListWidget;

namespace plat {

class ListClick : public QObject {
  Q_OBJECT

 public:
  // The list's Click event, made on first use (it lives as long as the list).
  static ListClick* Of(QComboBox* list);
  static ListClick* Of(QListWidget* list);

  // Fires Click as if the selection had been set again.
  void Fire() { emit Click(); }

 signals:
  void Click();

 private:
  explicit ListClick(QObject* list);
};

}  // namespace plat
