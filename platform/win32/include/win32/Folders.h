#pragma once
// Where the program's files live. Folders are returned with a trailing '/'.
//
// The application folder holds read-only resources beside the executable; LX_APP_DIR replaces it
// (tests, uninstalled builds). Written files go to the per-user folders below XDG_CONFIG_HOME
// (default ~/.config), which tests point at a temporary folder.
#include <string>

// The executable's folder, or LX_APP_DIR; "" when neither can be read.
std::string GetApplicationFolder();

// The maker's per-user folder "$XDG_CONFIG_HOME/Zelkin/", which holds the registry. Not created.
std::string GetMakerFolder();

// The program's writable folder "$XDG_CONFIG_HOME/Zelkin/Lustrex/", where "Lustrex.ini",
// "settings.ini", "log.ini" and "codecs.ini" live. Created (mode 0700) on demand; "" when it
// cannot be created.
std::string GetDataFolder();

// Creates a folder and its missing parents with the given mode; true when it exists afterwards.
bool CreateFolderPath(const std::string& folder, unsigned mode);
