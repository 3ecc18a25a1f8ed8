#pragma once
// Where the settings file lives: $XDG_CONFIG_HOME/FENNOX/ (default $HOME/.config/FENNOX/), and the
// older place $HOME/TessidDB.ini that a settings file is moved from once; and the cache folder
// $XDG_CACHE_HOME/FENNOX/ (default $HOME/.cache/FENNOX/) for files the program can make again.
#include <string>

class CSettingsFolders {
public:
  // The settings folder with its trailing "/", made level by level when missing; "" when there is
  // no home folder to put it in. Of the default place below the home folder only the levels below it
  // are made: a home folder that does not exist is not made.
  static std::string GetSettingsFolder();
  // The cache folder with its trailing "/", made the same way; "" without a home folder.
  static std::string GetCacheFolder();
  // $HOME/TessidDB.ini; "" without a home folder.
  static std::string GetOldSettingsPath();
  // Moves the old file to the new path when the new one does not exist and the old one does.
  // The old file goes only once the new one is complete. False when nothing was moved.
  static bool MoveOldFile(const std::string& oldPath, const std::string& newPath);

  // $HOME, else the password database's home folder; "" when neither names one. It need not exist.
  static std::string GetHomeFolder();

private:
  // <$variable or $HOME/fallback>/FENNOX/, made level by level when missing.
  static std::string GetFolder(const char* variable, const char* fallback);
};
