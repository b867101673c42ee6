#pragma once
// The program's printer: the system's default printer through QPrinter, painted with QPainter.
//
// Without a system printer, jobs go to PDF files instead of failing: the printer setup offers
// Qt's "Print to File (PDF)" with its file name, and every job writes a file of its own (the
// chosen name, else the same name numbered -2, -3, ...), so no job replaces what an earlier one
// printed. A ticket job held open over several transactions is one file.
#include <QFont>
#include <QString>
#include <functional>
#include <memory>

#include "core/printer.h"

class QPainter;
class QPrinter;
class QWidget;

namespace plat {

class QtPrinter : public q::Printer {
 public:
  // Makes the device on first use; returns nullptr when there is none.
  using DeviceFactory = std::function<std::unique_ptr<QPrinter>()>;
  QtPrinter();  // DefaultDevice()
  explicit QtPrinter(DeviceFactory factory);
  ~QtPrinter() override;  // an open job is sent

  int Copies() override;
  void SetCopies(int copies) override;
  double PrintableHeight() override;
  double TextHeight(const std::string& text) override;

  // The device; nullptr when there is none.
  QPrinter* Device();
  // The Qt font for the current font settings: "Courier" is a fixed-pitch typewriter face.
  QFont CurrentFont() const;

  // The printer setup dialog (Page Setup) on the device, without a selection choice; false on
  // Cancel. With a system printer it offers no print-to-file. When jobs go to PDF files it offers
  // the file the next job would write, and an open job is first finished, since the file of a
  // job cannot change.
  bool Setup(QWidget* owner);

  // True when jobs go to PDF files.
  bool PrintsToFile();
  // The file name the next PDF job is named after; a folder or an empty name means "Quendle.pdf"
  // in it (or in the default folder), a name without extension gets ".pdf".
  QString FileName();
  void SetFileName(const QString& path);
  // The file the last PDF job went to (empty while none has).
  const QString& LastFile() const { return lastFile_; }

  // The system's default printer, or a PDF writer when there is none.
  static std::unique_ptr<QPrinter> DefaultDevice();
  // "Quendle.pdf" in the user's documents folder (the home folder when there is none).
  static QString DefaultFileName();

 protected:
  void BeginJob() override;
  void BeginPage() override;
  void PutText(int column, double topTwips, const std::string& text) override;
  void FinishJob() override;
  // The job is dropped; a PDF file it had begun is removed.
  void AbortJob() override;

 private:
  QPrinter& Need();  // the device, or error 482
  double DotsPerTwip();

  DeviceFactory factory_;
  std::unique_ptr<QPrinter> device_;
  std::unique_ptr<QPainter> painter_;
  QString fileName_;
  QString lastFile_;
};

}  // namespace plat
