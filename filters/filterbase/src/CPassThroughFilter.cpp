/*
 * Passes true for modifiesData, declaring that derived filters change sample data.
 */
#include "filterbase/CPassThroughFilter.h"

CPassThroughFilter::CPassThroughFilter(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid, HRESULT* phr)
    : CTransInPlaceBase(name, outer, clsid, phr, true) {}
