#pragma once
// The per-user settings store: text values by application, section and key. Kept as an INI file
// per application under the user's configuration folder (tests point the folder elsewhere).
#include <string>

namespace plat {

// The stored value, or `defaultValue` when the key is missing.
std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultValue = "");
void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);
// Deletes one key, or the whole section when `key` is empty.
void DeleteSetting(const std::string& app, const std::string& section, const std::string& key = "");

// The file that holds an application's settings.
std::string SettingsFile(const std::string& app);

// Qt's file dialog keeps its own state (folders visited, sidebar, column widths) in
// "QtProject.conf", which would otherwise sit in the user's configuration folder and be shared
// with every other Qt program; this keeps it in the program's own settings folder instead.
// Called once at start-up, before any dialog is made.
void KeepQtStateWithSettings();

}  // namespace plat
