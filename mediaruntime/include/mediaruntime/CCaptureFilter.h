#pragma once
// A capture device of a system-device category, found by its names and added to the graph. No
// capture devices exist on this platform: the categories enumerate empty and Create fails.
#include "mediaruntime/CInputFilter.h"

class CCaptureFilter : public CInputFilter {
 public:
  CCaptureFilter(CDirectShowGraph* graph, const char* name, REFCLSID category);

  // The device's friendly name, matched exactly.
  void SetDisplayName(const char* name) { mDisplayName = name; }
  // The device moniker's display name, matched exactly; empty: any.
  void SetDeviceName(const char* name) { mDeviceName = name; }

  bool Create() override { return CreateHardwareFilter(); }
  // Binds the device and adds it to the graph; false, released, when a filter is held already,
  // without a graph, when no device has the names or the graph refuses it.
  bool CreateHardwareFilter();
  // Binds the first device of the category that the names select; whether one was bound.
  virtual bool CreateHardwareFilterByCategory(REFCLSID category);

  // Whether the two names are the same line: the parts after their first backslash (each whole
  // without one), compared case-insensitively within the first 1,023 characters.
  static bool SameName(const char* a, const char* b);

 protected:
  CString mDisplayName;
  CString mDeviceName;
  CLSID mCategory;
};
