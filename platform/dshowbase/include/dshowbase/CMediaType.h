#pragma once
// A media type that owns its format block: copies are deep, and the block is freed with the type.
#include "dshow/MediaTypes.h"

class CMediaType : public AM_MEDIA_TYPE {
 public:
  // No major type, subtype or format; fixed-size samples of 1 byte.
  CMediaType();
  explicit CMediaType(const GUID* majorType);
  // A copy that runs out of memory for the block has no format block.
  CMediaType(const AM_MEDIA_TYPE& type);
  CMediaType(const CMediaType& type);
  CMediaType& operator=(const AM_MEDIA_TYPE& type);
  CMediaType& operator=(const CMediaType& type);
  ~CMediaType();

  // The GUIDs and the format blocks byte for byte.
  bool operator==(const CMediaType& other) const;
  bool operator!=(const CMediaType& other) const { return !(*this == other); }

  // E_OUTOFMEMORY leaves the type without a format block.
  HRESULT Set(const AM_MEDIA_TYPE& type);
  // A major type has been set.
  BOOL IsValid() const { return majortype != GUID_NULL; }
  // The major type or the format type is left open (GUID_NULL); a subtype may be GUID_NULL in a
  // complete type.
  BOOL IsPartiallySpecified() const;
  // This type has the GUIDs that `partial` specifies (those that are not GUID_NULL).
  BOOL MatchesPartial(const CMediaType* partial) const;

  const GUID* Type() const { return &majortype; }
  void SetType(const GUID* type) { majortype = *type; }
  const GUID* Subtype() const { return &subtype; }
  void SetSubtype(const GUID* type) { subtype = *type; }
  const GUID* FormatType() const { return &formattype; }
  void SetFormatType(const GUID* type) { formattype = *type; }

  BOOL IsFixedSize() const { return bFixedSizeSamples; }
  BOOL IsTemporalCompressed() const { return bTemporalCompression; }
  ULONG GetSampleSize() const { return bFixedSizeSamples ? lSampleSize : 0; }
  void SetTemporalCompression(BOOL compressed) { bTemporalCompression = compressed; }
  // 0 means samples of varying size.
  void SetSampleSize(ULONG size);
  void SetVariableSize() { bFixedSizeSamples = FALSE; }

  BYTE* Format() const { return pbFormat; }
  ULONG FormatLength() const { return cbFormat; }
  // Replaces the block with a copy of `length` bytes; FALSE (block unchanged) when memory runs out.
  BOOL SetFormat(const BYTE* format, ULONG length);
  // A block of `length` bytes: the current one when it has that length, else a new zeroed one
  // that replaces it; null (block unchanged) when memory runs out.
  BYTE* AllocFormatBuffer(ULONG length);
  void ResetFormatBuffer();

 private:
  void Initialise();
};
