#pragma once
// A transform that changes each sample in its own buffer ("Input" and "Output", ids "In" and
// "Out"). Both pins share the downstream allocator, so the upstream filter fills the buffers
// that go on downstream; only when that cannot be (the upstream's samples are read-only and the
// filter modifies data) are samples copied into buffers of a second allocator.
#include "dshowbase/CTransformFilter.h"

class CTransInPlaceFilter;

class CTransInPlaceInputPin : public CTransformInputPin {
 public:
  CTransInPlaceInputPin(LPCSTR objectName, CTransInPlaceFilter* filter, HRESULT* phr, LPCWSTR pinName);

  // The downstream pin's types; VFW_E_NOT_CONNECTED while the output is free.
  HRESULT EnumMediaTypes(IEnumMediaTypes** types) override;
  // The filter's input check, and the downstream pin's QueryAccept when connected.
  HRESULT CheckMediaType(const CMediaType* type) override;
  // The downstream pin's allocator when the output is connected, else our own.
  HRESULT GetAllocator(IMemAllocator** allocator) override;
  // Passed downstream with the output connected (a copy allocator when the samples must be copied).
  HRESULT NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
  HRESULT GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) override;

 private:
  HRESULT NotifyCopyAllocator(IMemAllocator* upstream);

  CTransInPlaceFilter* const m_pTIPFilter;
};

class CTransInPlaceOutputPin : public CTransformOutputPin {
 public:
  CTransInPlaceOutputPin(LPCSTR objectName, CTransInPlaceFilter* filter, HRESULT* phr, LPCWSTR pinName);

  // The upstream pin's types; VFW_E_NOT_CONNECTED while the input is free.
  HRESULT EnumMediaTypes(IEnumMediaTypes** types) override;
  // While samples are copied between two allocators and the filter runs, only the current type
  // (the input allocator cannot grow any more); otherwise the filter's input check and the
  // upstream pin's QueryAccept.
  HRESULT CheckMediaType(const CMediaType* type) override;

  // The pool is the upstream's, sized by the upstream: committed as it is.
  HRESULT Active() override { return CBaseOutputPin::Active(); }

  void SetAllocator(IMemAllocator* allocator);
  IMemInputPin* ConnectedIMemInputPin() const { return m_pInputPin; }
  IMemAllocator* PeekAllocator() const { return m_pAllocator; }

 private:
  CTransInPlaceFilter* const m_pTIPFilter;
};

class CTransInPlaceFilter : public CTransformFilter {
  friend class CTransInPlaceInputPin;
  friend class CTransInPlaceOutputPin;

 public:
  // `modifiesData`: Transform writes into the samples (so read-only samples must be copied).
  CTransInPlaceFilter(LPCSTR name, LPUNKNOWN outer, REFCLSID clsid, HRESULT* phr, bool modifiesData = true);

  CBasePin* GetPin(int n) override;

  // Changes the sample in place: streaming thread, receive lock held. S_FALSE drops it (the next
  // one is marked a discontinuity); an error aborts the stream.
  virtual HRESULT Transform(IMediaSample* sample) = 0;
  // The output offers the upstream types (through its enumeration), not its own.
  HRESULT GetMediaType(int position, CMediaType* type) override { return E_UNEXPECTED; }
  HRESULT CheckTransform(const CMediaType* in, const CMediaType* out) override { return S_OK; }
  // The input allocator's count and size (1 x 1 while the input is free), with the larger of the
  // two alignments; E_FAIL when less is granted.
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
  // Keeps both sides on one type: a new output connection reconnects the input with the output's
  // type, a new input connection of another type reconnects the output. VFW_E_NOT_IN_GRAPH
  // outside a graph, since only the graph can reconnect.
  HRESULT CompleteConnect(PIN_DIRECTION direction, IPin* receivePin) override;
  HRESULT Receive(IMediaSample* sample) override;

  BOOL UsingDifferentAllocators() const;

 protected:
  // A copy of the sample (data, length, times, flags, type) in a buffer of the output allocator:
  // the buffer request's failure, or VFW_E_BUFFER_OVERFLOW when the buffer is too small.
  HRESULT Copy(IMediaSample* source, IMediaSample** copy);

  CTransInPlaceInputPin* InputPin() const { return static_cast<CTransInPlaceInputPin*>(m_pInput); }
  CTransInPlaceOutputPin* OutputPin() const { return static_cast<CTransInPlaceOutputPin*>(m_pOutput); }

  const bool m_bModifiesData;
};
