#pragma once
// The moniker of a device present now: its friendly name, its device path and the class of its
// capture filter, held in memory. Binding makes the filter and loads the moniker's property bag
// into it (IPersistPropertyBag), which tells it the device; a device without a filter class
// (a camera, for now) refuses with E_NOTIMPL and says so on standard error.
#include <string>

#include "com/Moniker.h"
#include "com/PropertyBag.h"
#include "com/TComObject.h"

struct SLiveDevice {
  std::string friendlyName;
  std::string path;
  CLSID filter{};
  // What the system calls the device: a sound card "@device:cm:{category}\<friendly name>"
  // (the capture wrapper finds it by the part after the backslash), a camera
  // "@device:pnp:<path>".
  std::string displayName;
};

class CLiveDeviceMoniker final : public TComObject<IMoniker> {
 public:
  explicit CLiveDeviceMoniker(SLiveDevice device) : mDevice(std::move(device)) {}

  HRESULT QueryInterface(REFIID iid, void** object) override;
  HRESULT BindToObject(IBindCtx* context, IMoniker* left, REFIID iid, void** object) override;
  // IPropertyBag: "FriendlyName", "DevicePath" and "CLSID", as BSTRs.
  HRESULT BindToStorage(IBindCtx* context, IMoniker* left, REFIID iid, void** object) override;
  HRESULT GetDisplayName(IBindCtx* context, IMoniker* left, LPOLESTR* displayName) override;

 private:
  SLiveDevice mDevice;
};
