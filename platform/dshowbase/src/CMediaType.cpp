/*
 * Manages an AM_MEDIA_TYPE and the format block it owns, which is allocated and freed with the COM
 * task allocator. Construction from another type and assignment both go through Set, which frees
 * the old contents before copying.
 */
#include "dshowbase/CMediaType.h"

#include <cstring>

#include "com/Runtime.h"

CMediaType::CMediaType() { Initialise(); }

CMediaType::CMediaType(const GUID* majorType) {
  Initialise();
  majortype = *majorType;
}

CMediaType::CMediaType(const AM_MEDIA_TYPE& type) {
  // Must precede Set, which would otherwise free an uninitialised format pointer.
  Initialise();
  Set(type);
}

CMediaType::CMediaType(const CMediaType& type) : CMediaType(static_cast<const AM_MEDIA_TYPE&>(type)) {}

CMediaType& CMediaType::operator=(const AM_MEDIA_TYPE& type) {
  Set(type);
  return *this;
}

CMediaType& CMediaType::operator=(const CMediaType& type) { return *this = static_cast<const AM_MEDIA_TYPE&>(type); }

CMediaType::~CMediaType() { FreeMediaType(*this); }

void CMediaType::Initialise() {
  std::memset(static_cast<AM_MEDIA_TYPE*>(this), 0, sizeof(AM_MEDIA_TYPE));
  bFixedSizeSamples = TRUE;
  lSampleSize = 1;
}

HRESULT CMediaType::Set(const AM_MEDIA_TYPE& type) {
  // Freeing first would destroy the source when a type is assigned to itself.
  if (&type == this) return S_OK;
  FreeMediaType(*this);
  return CopyMediaType(this, &type);
}

// Sample size and the flags are left out of the comparison. The format blocks are compared only
// when their equal length is not zero.
bool CMediaType::operator==(const CMediaType& other) const {
  if (majortype != other.majortype || subtype != other.subtype || formattype != other.formattype ||
      cbFormat != other.cbFormat)
    return false;
  return cbFormat == 0 || std::memcmp(pbFormat, other.pbFormat, cbFormat) == 0;
}

BOOL CMediaType::IsPartiallySpecified() const { return majortype == GUID_NULL || formattype == GUID_NULL; }

// A GUID_NULL in the partial type matches anything. The format block is not looked at.
BOOL CMediaType::MatchesPartial(const CMediaType* partial) const {
  const auto open = [](const GUID& wanted, const GUID& have) { return wanted == GUID_NULL || wanted == have; };
  return open(partial->majortype, majortype) && open(partial->subtype, subtype) &&
         open(partial->formattype, formattype);
}

void CMediaType::SetSampleSize(ULONG size) {
  bFixedSizeSamples = size != 0 ? TRUE : FALSE;
  lSampleSize = size;
}

BOOL CMediaType::SetFormat(const BYTE* format, ULONG length) {
  if (length == 0) {
    ResetFormatBuffer();
    return TRUE;
  }
  BYTE* block = AllocFormatBuffer(length);
  if (!block) return FALSE;
  std::memcpy(block, format, length);
  return TRUE;
}

// A block of the right length is reused with its contents intact, while a new one is zeroed. The
// old block goes only after the new allocation succeeds, so a failure leaves the format unchanged.
BYTE* CMediaType::AllocFormatBuffer(ULONG length) {
  if (pbFormat && cbFormat == length) return pbFormat;
  auto* block = static_cast<BYTE*>(CoTaskMemAlloc(length));
  if (!block) return nullptr;
  std::memset(block, 0, length);
  ResetFormatBuffer();
  pbFormat = block;
  cbFormat = length;
  return block;
}

void CMediaType::ResetFormatBuffer() {
  CoTaskMemFree(pbFormat);
  pbFormat = nullptr;
  cbFormat = 0;
}
