#pragma once
// The pin base: connection and media-type agreement, the connected pin and type, and the
// streaming state of its filter. A pin lives inside its filter: its references are the filter's.
//
// Locks: the filter's lock (m_pLock) guards m_Connected and m_mt; they change only while the
// filter is stopped, so a streaming thread reads them without it. The segment fields are written
// by NewSegment, on the thread that delivers the stream.
#include <string>

#include "dshow/Filters.h"
#include "dshowbase/CCritSec.h"
#include "dshowbase/CMediaType.h"
#include "dshowbase/CUnknown.h"

class CBaseFilter;

class CBasePin : public CUnknown, public IPin, public IQualityControl {
 public:
  // `lock` is the filter's lock, which connection changes hold.
  CBasePin(LPCSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName,
           PIN_DIRECTION direction);
  ~CBasePin() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  ULONG NonDelegatingAddRef() override;
  ULONG NonDelegatingRelease() override;

  // With a complete type, that type only; otherwise the receiver's types, then this pin's, each
  // matching what a partial type names. Only while the filter is stopped.
  HRESULT Connect(IPin* receiver, const AM_MEDIA_TYPE* type) override;
  HRESULT ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
  // S_FALSE when not connected; VFW_E_NOT_STOPPED unless stopped.
  HRESULT Disconnect() override;
  HRESULT ConnectedTo(IPin** pin) override;
  HRESULT ConnectionMediaType(AM_MEDIA_TYPE* type) override;
  HRESULT QueryPinInfo(PIN_INFO* info) override;
  HRESULT QueryDirection(PIN_DIRECTION* direction) override;
  // The pin's name.
  HRESULT QueryId(LPWSTR* id) override;
  // S_OK when CheckMediaType accepts the type, else S_FALSE.
  HRESULT QueryAccept(const AM_MEDIA_TYPE* type) override;
  // A CEnumMediaTypes over GetMediaType.
  HRESULT EnumMediaTypes(IEnumMediaTypes** types) override;
  HRESULT QueryInternalConnections(IPin** pins, ULONG* count) override { return E_NOTIMPL; }
  HRESULT EndOfStream() override { return S_OK; }
  // Keeps the segment; input pins pass it on.
  HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

  HRESULT Notify(IBaseFilter* sender, Quality quality) override { return E_NOTIMPL; }

  // S_OK accepts the type; anything else refuses it.
  virtual HRESULT CheckMediaType(const CMediaType* type) = 0;
  // The connection's type, called once the type is agreed.
  virtual HRESULT SetMediaType(const CMediaType* type);
  // The pin's preferred types by position: VFW_S_NO_MORE_ITEMS past the last.
  virtual HRESULT GetMediaType(int position, CMediaType* type) { return E_UNEXPECTED; }
  // Whether the other pin can be connected at all (here: it has the other direction).
  virtual HRESULT CheckConnect(IPin* pin);
  // Undoes what CheckConnect and CompleteConnect set up.
  virtual HRESULT BreakConnect() { return S_OK; }
  // The connection is made on both sides; a failure breaks it again.
  virtual HRESULT CompleteConnect(IPin* receivePin) { return S_OK; }
  // The filter leaves or enters the stopped state, or runs.
  virtual HRESULT Active() { return S_OK; }
  virtual HRESULT Inactive() { return S_OK; }
  virtual HRESULT Run(REFERENCE_TIME start) { return S_OK; }

  BOOL IsConnected() const { return m_Connected != nullptr; }
  IPin* GetConnected() const { return m_Connected; }
  BOOL IsStopped() const;
  const CMediaType& CurrentMediaType() const { return m_mt; }
  LPCWSTR Name() const { return mName.c_str(); }

 protected:
  CBaseFilter* const m_pFilter;
  CCritSec* const m_pLock;
  const PIN_DIRECTION m_dir;
  IPin* m_Connected = nullptr;  // one reference
  CMediaType m_mt;
  // The last segment received.
  REFERENCE_TIME m_tStart = 0;
  REFERENCE_TIME m_tStop = 0;
  double m_dRate = 1.0;

 private:
  HRESULT AgreeMediaType(IPin* receiver, const CMediaType* type);
  HRESULT TryTypes(IPin* receiver, IEnumMediaTypes* types, const CMediaType* partial);
  HRESULT AttemptConnection(IPin* receiver, const CMediaType* type);
  void DropConnection();

  const std::u16string mName;
};
