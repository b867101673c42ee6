#pragma once
// The bet display: the picks of one bet spelled out, racer by racer, for reading only. It closes
// on any key or click.
#include <QDialog>

#include "platform/layout.h"

class QLabel;

namespace plat {
class FlexGrid;
}

namespace q {

class frmBetDisplay : public QDialog {
  Q_OBJECT

 public:
  explicit frmBetDisplay(QWidget* owner);

  plat::FlexGrid* flxPicks;
  QLabel* Label1;

  void Form_Load();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  plat::Ui ui_;
};

}  // namespace q
