#pragma once
// Walks over filters and pins that the graph manager makes.
#include <vector>

#include "TComPtr.h"
#include "dshow/Filters.h"

class UPins {
 public:
  // The filter's pins in enumeration order.
  static std::vector<TComPtr<IPin>> List(IBaseFilter* filter);
  // Only the pins of one direction.
  static std::vector<TComPtr<IPin>> List(IBaseFilter* filter, PIN_DIRECTION direction);
  // The pin's filter; null when the pin does not say.
  static TComPtr<IBaseFilter> Filter(IPin* pin);
  // The pin at the other end of its connection; null when it is free.
  static TComPtr<IPin> Peer(IPin* pin);
  static bool IsDirection(IPin* pin, PIN_DIRECTION direction);
  // The filters at the other ends of the connected pins of one direction.
  static std::vector<TComPtr<IBaseFilter>> Neighbours(IBaseFilter* filter, PIN_DIRECTION direction);
};
