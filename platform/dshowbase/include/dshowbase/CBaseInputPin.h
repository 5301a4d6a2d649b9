#pragma once
// Input pins: take samples pushed from upstream (IMemInputPin), with the allocator the upstream
// pin chose, and refuse them while stopped or flushing.
//
// Locks: the filter's lock guards m_pAllocator and m_bReadOnly (set while connecting);
// m_bFlushing is atomic; m_SampleProps belongs to the streaming thread inside Receive.
#include <atomic>

#include "dshow/Samples.h"
#include "dshowbase/CBasePin.h"

class CBaseInputPin : public CBasePin, public IMemInputPin {
 public:
  CBaseInputPin(LPCSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName);
  ~CBaseInputPin() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // The pin's own CMemAllocator (made on the first request) unless one was notified.
  HRESULT GetAllocator(IMemAllocator** allocator) override;
  HRESULT NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
  HRESULT GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) override { return E_NOTIMPL; }
  // The checks every derived Receive starts with: CheckStreaming, then the sample's properties
  // are read (SampleProps) and a type that changes with the sample must pass CheckMediaType
  // (else VFW_E_TYPE_NOT_ACCEPTED, reported to the graph as EC_ERRORABORT). S_OK lets it through.
  HRESULT Receive(IMediaSample* sample) override;

  HRESULT BeginFlush() override;
  HRESULT EndFlush() override;

  HRESULT BreakConnect() override;
  // Decommits the allocator, which frees an upstream thread waiting for a buffer.
  HRESULT Inactive() override;

  // S_OK while samples may come; VFW_E_WRONG_STATE when stopped, S_FALSE while flushing.
  virtual HRESULT CheckStreaming();

  // The properties of the sample being received.
  AM_SAMPLE2_PROPERTIES* SampleProps() { return &m_SampleProps; }
  BOOL IsReadOnly() const { return m_bReadOnly; }
  // The allocator of the connection, without a reference.
  IMemAllocator* PeekAllocator() const { return m_pAllocator; }
  BOOL IsFlushing() const { return m_bFlushing; }

 protected:
  IMemAllocator* m_pAllocator = nullptr;  // one reference
  BOOL m_bReadOnly = FALSE;
  std::atomic<bool> m_bFlushing{false};
  AM_SAMPLE2_PROPERTIES m_SampleProps{};

 private:
  void ReadSampleProperties(IMediaSample* sample);

  CMediaType mChangedType;  // the type a sample brings, while it is received
};
