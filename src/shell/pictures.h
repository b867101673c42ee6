#pragma once
// The program's own pictures, drawn at run time: the emblem of the splash window, the launch pad
// and the About box, the window icon, and the tool-bar icons (one per tool-bar key).
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace q {

// The emblem, `size` pixels square.
QPixmap Emblem(int size);
QIcon AppIcon();
// The icon of a tool-bar key ("MRU", "New", "Open" ... "Help"); an empty icon for another key.
QIcon ToolIcon(const QString& key);

}  // namespace q
