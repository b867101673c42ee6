#pragma once
// The program's windows by name, each made and loaded the way the program makes it, for the tests
// that read windows back and for the screenshot tool. A new window gets one entry in the table of
// window_catalogue.cpp.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace qtest {

struct MadeWindow {
  std::unique_ptr<QWidget> Owner;  // keeps the window alive: the window itself or what holds it
  QWidget* Window = nullptr;       // the window asked for (for the launch pad: frmLogo itself)
  QWidget* Shown = nullptr;        // what to show for a look at it (for the launch pad: the main window)
};

struct CatalogueEntry {
  const char* Name;  // the window's object name, "msgbox" for a message box
  std::function<MadeWindow()> Make;
};

// Every window the catalogue knows, in the order they are listed. The program-start store must
// be set up (q::InitStoreAtStartup) before a window is made.
const std::vector<CatalogueEntry>& WindowCatalogue();
// The entry named `name`, or nullptr.
const CatalogueEntry* FindCatalogueEntry(const QString& name);

}  // namespace qtest
