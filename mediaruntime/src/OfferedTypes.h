#pragma once
// Walks over the pins of a filter and the offered types of a pin, releasing and deleting what
// the walk does not keep.
#include "dshow/Filters.h"
#include "mediaruntime/TComRef.h"

// Calls visit(type) for each offered type in order until it answers true. The type is deleted
// after the call unless visit takes it by setting the pointer to null. False when the pin offers
// no enumeration.
template <typename Visit>
bool VisitOfferedTypes(IPin* pin, Visit visit) {
  TComRef<IEnumMediaTypes> types;
  if (!pin || FAILED(pin->EnumMediaTypes(types.Receive())) || !types) return false;
  AM_MEDIA_TYPE* type = nullptr;
  ULONG fetched = 0;
  while (types->Next(1, &type, &fetched) == S_OK && fetched == 1 && type) {
    const bool stop = visit(type);
    DeleteMediaType(type);
    if (stop) break;
  }
  return true;
}

// The first pin of the filter that the test takes, with one reference; null when none does.
template <typename Test>
IPin* FindFirstPin(IBaseFilter* filter, Test test) {
  TComRef<IEnumPins> pins;
  if (!filter || FAILED(filter->EnumPins(pins.Receive())) || !pins) return nullptr;
  IPin* pin = nullptr;
  ULONG fetched = 0;
  while (pins->Next(1, &pin, &fetched) == S_OK && fetched == 1 && pin) {
    TComRef<IPin> held(pin);
    if (test(pin)) return held.Detach();
  }
  return nullptr;
}

inline bool HasDirection(IPin* pin, bool input) {
  PIN_DIRECTION direction = PINDIR_INPUT;
  return SUCCEEDED(pin->QueryDirection(&direction)) && (direction == PINDIR_INPUT) == input;
}
