#pragma once
// The program's printer: the system's default printer through QPrinter, painted with QPainter.
#include <QFont>
#include <functional>
#include <memory>

#include "platform/printer.h"

class QPainter;
class QPrinter;

namespace plat {

class QtPrinter : public Printer {
 public:
  // Makes the device on first use; returns nullptr when there is no printer.
  using DeviceFactory = std::function<std::unique_ptr<QPrinter>()>;
  QtPrinter();  // the system's default printer
  explicit QtPrinter(DeviceFactory factory);
  ~QtPrinter() override;  // an open job is sent

  int Copies() override;
  void SetCopies(int copies) override;
  double PrintableHeight() override;
  double TextHeight(const std::string& text) override;

  // The device (the printer setup dialog works on it); nullptr when there is no printer.
  QPrinter* Device();
  // The Qt font for the current font settings: "Courier" is a fixed-pitch typewriter face.
  QFont CurrentFont() const;

  static std::unique_ptr<QPrinter> DefaultPrinter();

 protected:
  void BeginJob() override;
  void BeginPage() override;
  void PutText(int column, double topTwips, const std::string& text) override;
  void FinishJob() override;

 private:
  QPrinter& Need();  // the device, or error 482
  double DotsPerTwip();

  DeviceFactory factory_;
  std::unique_ptr<QPrinter> device_;
  std::unique_ptr<QPainter> painter_;
};

}  // namespace plat
