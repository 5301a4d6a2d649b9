#pragma once
// Pins: the connection points of filters, and the enumerators of pins and media types.
#include "dshow/MediaTypes.h"
#include "dshow/Types.h"

struct IBaseFilter;

enum PIN_DIRECTION { PINDIR_INPUT = 0, PINDIR_OUTPUT = 1 };

constexpr int MAX_PIN_NAME = 128;

// pFilter carries one reference that the caller releases.
struct PIN_INFO {
  IBaseFilter* pFilter;
  PIN_DIRECTION dir;
  WCHAR achName[MAX_PIN_NAME];
};

// Enumerators hand out items one reference (or one DeleteMediaType-owned copy) each and answer
// S_FALSE when fewer than asked were left; VFW_E_ENUM_OUT_OF_SYNC when the set changed since the
// start, after which Reset starts over.
struct IEnumMediaTypes : IUnknown {
  virtual HRESULT Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) = 0;
  virtual HRESULT Reset() = 0;
};
inline constexpr IID IID_IEnumMediaTypes = MakeGuid("{89C31040-846B-11CE-97D3-00AA0055595A}");

struct IPin : IUnknown {
  // Output pins: connects to `receiver`, with `type` or a type both agree on when null.
  virtual HRESULT Connect(IPin* receiver, const AM_MEDIA_TYPE* type) = 0;
  // Input pins: accepts the connection that `connector` offers with `type`.
  virtual HRESULT ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) = 0;
  // Breaks this side of the connection only.
  virtual HRESULT Disconnect() = 0;
  // VFW_E_NOT_CONNECTED, with a null pin, when free.
  virtual HRESULT ConnectedTo(IPin** pin) = 0;
  // The caller frees the type's contents with FreeMediaType.
  virtual HRESULT ConnectionMediaType(AM_MEDIA_TYPE* type) = 0;
  virtual HRESULT QueryPinInfo(PIN_INFO* info) = 0;
  virtual HRESULT QueryDirection(PIN_DIRECTION* direction) = 0;
  // A CoTaskMemAlloc text that the caller frees with CoTaskMemFree.
  virtual HRESULT QueryId(LPWSTR* id) = 0;
  // S_OK when the pin would accept a connection with the type.
  virtual HRESULT QueryAccept(const AM_MEDIA_TYPE* type) = 0;
  // The types the pin prefers, best first.
  virtual HRESULT EnumMediaTypes(IEnumMediaTypes** types) = 0;
  // The pins of the same filter that this pin's data reaches (or comes from).
  virtual HRESULT QueryInternalConnections(IPin** pins, ULONG* count) = 0;
  // Input pins, called from upstream in stream order with the samples.
  virtual HRESULT EndOfStream() = 0;
  virtual HRESULT BeginFlush() = 0;
  virtual HRESULT EndFlush() = 0;
  virtual HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) = 0;
};
inline constexpr IID IID_IPin = MakeGuid("{56A86891-0AD4-11CE-B03A-0020AF0BA770}");

struct IEnumPins : IUnknown {
  virtual HRESULT Next(ULONG count, IPin** pins, ULONG* fetched) = 0;
  virtual HRESULT Reset() = 0;
};
inline constexpr IID IID_IEnumPins = MakeGuid("{56A86892-0AD4-11CE-B03A-0020AF0BA770}");
