#pragma once
// Registers the filter modules of the application folder: the registration tool beside the
// program ("lx-regsvr") is started once per module, with the module's path as its one argument
// (no shell); waited for when the caller needs the modules at once, else not.
#include "uikit/CPath.h"

class StFilterRegistration {
 public:
  // Every ".so" module of the application folder; with `wait`, each tool run has ended on return.
  explicit StFilterRegistration(bool wait = false);
  StFilterRegistration(const StFilterRegistration&) = delete;
  StFilterRegistration& operator=(const StFilterRegistration&) = delete;

  // For a folder, each path it lists, in order; for a file, starts the tool on it.
  void Execute(const char* tool, CPath* path);

 private:
  bool mWait;
};
