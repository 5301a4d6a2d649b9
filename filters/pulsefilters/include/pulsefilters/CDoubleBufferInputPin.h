#pragma once
// The double buffer's input ("Input"): hands each sample to the output pin's slot and passes
// the allocator questions on to the downstream pin.
#include "dshowbase/CBaseInputPin.h"

class CDoubleBufferFilter;

class CDoubleBufferInputPin : public CBaseInputPin {
 public:
  CDoubleBufferInputPin(CDoubleBufferFilter* filter, HRESULT* phr);

  // The downstream pin's QueryAccept when the output is connected; else anything.
  HRESULT CheckMediaType(const CMediaType* type) override;
  // The downstream pin's types; VFW_E_NOT_CONNECTED while the output is free.
  HRESULT EnumMediaTypes(IEnumMediaTypes** types) override;
  HRESULT CompleteConnect(IPin* receivePin) override;
  HRESULT QueryInternalConnections(IPin** pins, ULONG* count) override { return E_NOTIMPL; }

  // The downstream allocator (which the output pin then uses too) when the output is
  // connected, else our own.
  HRESULT GetAllocator(IMemAllocator** allocator) override;
  // Notified downstream first; an allocator of one buffer is given two.
  HRESULT NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
  // The downstream requirements with one buffer more; E_NOTIMPL while the output is free.
  HRESULT GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) override;
  // The base checks (refused while stopped or flushing, nothing kept), then the hand-over; waits
  // while the sample before is not yet taken.
  HRESULT Receive(IMediaSample* sample) override;
  // Delivered after the waiting sample.
  HRESULT EndOfStream() override;
  // The waiting sample of the old position is released; flushes and segments pass downstream.
  HRESULT BeginFlush() override;
  HRESULT EndFlush() override;
  HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

  IMemAllocator* PeekAllocator() const { return m_pAllocator; }

 private:
  CDoubleBufferFilter* const mBuffer;
};
