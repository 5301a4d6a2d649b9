/*
 * Follows filters to their pins and pins to their peers, handing out counted references
 * throughout. A null argument or a failed call ends in an empty list, a null or false, so the
 * walks chain without checks in between.
 */
#include "UPins.h"

std::vector<TComPtr<IPin>> UPins::List(IBaseFilter* filter) {
  std::vector<TComPtr<IPin>> pins;
  TComPtr<IEnumPins> enumerator;
  if (!filter || FAILED(filter->EnumPins(enumerator.Receive())) || !enumerator) return pins;
  TComPtr<IPin> pin;
  ULONG fetched = 0;
  while (enumerator->Next(1, pin.Receive(), &fetched) == S_OK && fetched == 1) pins.push_back(pin);
  return pins;
}

std::vector<TComPtr<IPin>> UPins::List(IBaseFilter* filter, PIN_DIRECTION direction) {
  std::vector<TComPtr<IPin>> pins = List(filter);
  std::erase_if(pins, [direction](const TComPtr<IPin>& pin) { return !IsDirection(pin.Get(), direction); });
  return pins;
}

TComPtr<IBaseFilter> UPins::Filter(IPin* pin) {
  PIN_INFO info{};
  if (!pin || FAILED(pin->QueryPinInfo(&info))) return nullptr;
  // QueryPinInfo hands over a counted filter, so it is adopted; adding a reference would leak one.
  return TComPtr<IBaseFilter>::Adopt(info.pFilter);
}

TComPtr<IPin> UPins::Peer(IPin* pin) {
  TComPtr<IPin> peer;
  // After a failure the out pointer is not ours to release, so it is dropped.
  if (pin && FAILED(pin->ConnectedTo(peer.Receive()))) peer.Detach();
  return peer;
}

bool UPins::IsDirection(IPin* pin, PIN_DIRECTION direction) {
  PIN_DIRECTION actual = PINDIR_INPUT;
  return pin && SUCCEEDED(pin->QueryDirection(&actual)) && actual == direction;
}

std::vector<TComPtr<IBaseFilter>> UPins::Neighbours(IBaseFilter* filter, PIN_DIRECTION direction) {
  std::vector<TComPtr<IBaseFilter>> neighbours;
  // A free pin adds nothing, and a filter reached through two pins is listed twice.
  for (const TComPtr<IPin>& pin : List(filter, direction))
    if (TComPtr<IBaseFilter> neighbour = Filter(Peer(pin.Get()).Get())) neighbours.push_back(neighbour);
  return neighbours;
}
