#pragma once
// A filter's setup record kept straight in the registry, in the layout the filter mapper reads
// (docs/dshowbase.md): for a process that has no filter mapper class.
#include <string>

#include "dshow/FilterMapper.h"

// HKEY_CLASSES_ROOT "CLSID\{083863F1-70DE-11D0-BD40-00A0C911CE86}\Instance\{clsid}" with
// "FriendlyName", "CLSID" and "FilterData".
HRESULT WriteFilterRecord(const AMOVIESETUP_FILTER& setup);
// Removes the filter's key; a filter without one is no error.
HRESULT EraseFilterRecord(REFCLSID clsid);
// The "FilterData" bytes: merit, pins and their types.
std::string EncodeFilterData(const AMOVIESETUP_FILTER& setup);
