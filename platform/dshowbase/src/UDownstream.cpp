/*
 * Searches the filters downstream of an output pin, depth first, for an output pin that answers a
 * given interface. The starting pin itself is not asked.
 */
#include "dshowbase/UDownstream.h"

namespace {

// Graphs have a few filters in a row; a longer chain is not followed further.
constexpr int kMostFiltersDeep = 16;

bool Answers(IPin* pin, REFIID iid) {
  void* object = nullptr;
  if (FAILED(pin->QueryInterface(iid, &object)) || !object) return false;
  static_cast<IUnknown*>(object)->Release();
  return true;
}

bool Reaches(IPin* output, REFIID iid, int depth) {
  IPin* peer = nullptr;
  // Depth starts at 0, so at most 16 connections are followed in a row; this also ends the search
  // in a looped graph.
  if (depth >= kMostFiltersDeep || output->ConnectedTo(&peer) != S_OK || !peer) return false;
  PIN_INFO info{};
  const HRESULT hr = peer->QueryPinInfo(&info);
  // info.pFilter carries its own reference, released at the end.
  peer->Release();
  if (FAILED(hr) || !info.pFilter) return false;
  bool found = false;
  IEnumPins* pins = nullptr;
  if (SUCCEEDED(info.pFilter->EnumPins(&pins)) && pins) {
    for (IPin* pin = nullptr; !found && pins->Next(1, &pin, nullptr) == S_OK;) {
      PIN_DIRECTION direction = PINDIR_INPUT;
      if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == PINDIR_OUTPUT)
        found = Answers(pin, iid) || Reaches(pin, iid, depth + 1);
      pin->Release();
    }
    pins->Release();
  }
  info.pFilter->Release();
  return found;
}

}  // namespace

bool UDownstream::HasOutputPinWith(IPin* output, REFIID iid) { return output && Reaches(output, iid, 0); }
