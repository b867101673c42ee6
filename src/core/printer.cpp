/*
 * Supplies the printer that answers while none is installed. Its queries and its job start raise
 * the printer error, and since Printer starts a job before any output, the page and text steps can
 * stay empty.
 */
#include "core/printer.h"

#include "core/errors.h"

namespace q {
namespace {

class NoPrinter : public Printer {
 public:
  int Copies() override { Raise(ErrPrinter); }
  void SetCopies(int) override { Raise(ErrPrinter); }
  double PrintableHeight() override { Raise(ErrPrinter); }
  double TextHeight(const std::string&) override { Raise(ErrPrinter); }

 protected:
  void BeginJob() override { Raise(ErrPrinter); }
  void BeginPage() override {}
  void PutText(int, double, const std::string&) override {}
  void FinishJob() override {}
  void AbortJob() override {}
};

}  // namespace

Printer& Printer::Fallback() {
  static NoPrinter none;
  return none;
}

}  // namespace q
