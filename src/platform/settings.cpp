#include "platform/settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "core/ui_port.h"

namespace plat {
namespace {

QSettings Store(const std::string& app) {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quendle"), QString::fromStdString(app));
}

QString KeyPath(const std::string& section, const std::string& key) {
  return QString::fromStdString(section) + u'/' + QString::fromStdString(key);
}

}  // namespace

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
  QSettings s = Store(app);
  QVariant v = s.value(KeyPath(section, key));
  if (!v.isValid()) return defaultValue;
  // A hand-edited file may hold an unquoted list; the store's values are plain text.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(u',').toStdString();
  return v.toString().toStdString();
}

void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
  QSettings s = Store(app);
  s.setValue(KeyPath(section, key), QString::fromStdString(value));
}

void DeleteSetting(const std::string& app, const std::string& section, const std::string& key) {
  QSettings s = Store(app);
  s.remove(key.empty() ? QString::fromStdString(section) : KeyPath(section, key));
}

std::string SettingsFile(const std::string& app) { return Store(app).fileName().toStdString(); }

void KeepQtStateWithSettings() {
  // Qt opens that file as the native-format user settings of "QtProject"; the program's own
  // store is INI format, so moving the native folder moves nothing of the program's.
  const QString folder = QFileInfo(Store(q::kAppTitle).fileName()).absolutePath();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

}  // namespace plat
