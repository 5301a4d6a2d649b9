#pragma once
// Binds a filter out of a category of the system device enumerator (installed compressors,
// capture devices) by the names of its monikers.
#include <functional>
#include <string>

#include "com/Moniker.h"
#include "dshow/Filters.h"

// What a moniker is called: its display name, and its "FriendlyName" (absent when the property
// bag cannot tell).
struct SDeviceNames {
  std::string displayName;
  std::string friendlyName;
  bool hasFriendlyName = false;
};

// Calls visit(moniker, names) for each moniker of the category in order (from a reset
// enumerator) until it answers false; nothing for a category that does not exist or is empty.
// The moniker is held for the call only.
void ForEachDevice(REFCLSID category, const std::function<bool(IMoniker*, const SDeviceNames&)>& visit);

// Goes through the category's monikers in order (from a reset enumerator) and binds the first
// whose names `takes` and whose binding succeeds. The filter with one reference, or null (also
// for a category that does not exist or is empty).
IBaseFilter* BindDevice(REFCLSID category, const std::function<bool(const SDeviceNames&)>& takes);

// The first moniker whose friendly name is `friendlyName` and, unless `displayName` is empty,
// whose display name is `displayName` (both exact, case-sensitive), bound.
IBaseFilter* BindByNames(REFCLSID category, const char* friendlyName, const char* displayName);
