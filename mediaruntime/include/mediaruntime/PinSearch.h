#pragma once
// Searches among the pins of a filter. The offered types of a pin are those its EnumMediaTypes
// lists, in that order. Pins come back with one reference that the caller releases.
#include "dshow/Filters.h"

// The first pin of the direction whose name, or failing that whose id, holds the tag
// (case-sensitive).
IPin* FindPinByName(IBaseFilter* filter, bool input, const char* tag);
// The pin at the index among the pins of the direction, from 0; null for a negative index.
IPin* FindPinByIndex(IBaseFilter* filter, bool input, int index);
// The first pin of the direction that PinAcceptsMediaType holds for.
IPin* FindPinByMediaType(IBaseFilter* filter, bool input, GUID majorType, GUID subType);
// With both types GUID_NULL: whether the pin is free. Otherwise whether the pin is free and offers
// a type it accepts with the subtype (and the major type unless that is GUID_NULL; a GUID_NULL
// subtype with a major type takes any subtype). The match goes to `found` when given (the caller
// deletes it with DeleteMediaType).
bool PinAcceptsMediaType(IPin* pin, GUID majorType, GUID subType, AM_MEDIA_TYPE** found = nullptr);
