/*
 * Forwards construction unchanged, leaving the modifiesData choice to the derived class.
 */
#include "filterbase/CTransInPlaceBase.h"

CTransInPlaceBase::CTransInPlaceBase(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid, HRESULT* phr, bool modifiesData)
    : CTransInPlaceFilter(name, outer, clsid, phr, modifiesData) {}
