#pragma once
// Helpers of the runtime's tests: owned references, text out of the length protocol, and a
// profile's text through a manager.
#include <string>

#include "win32/CodePage.h"
#include "wmformat/WmFormat.h"

// Releases the one reference it holds.
template <typename T>
class TRef {
 public:
  TRef() = default;
  TRef(const TRef&) = delete;
  TRef& operator=(const TRef&) = delete;
  ~TRef() {
    if (mPointer) mPointer->Release();
  }
  T** operator&() { return &mPointer; }
  T* operator->() const { return mPointer; }
  T* get() const { return mPointer; }
  explicit operator bool() const { return mPointer != nullptr; }

 private:
  T* mPointer = nullptr;
};

// A text through a getter of the length protocol: ask the length, then fill a buffer of it.
template <typename Length, typename Getter>
std::string ReadText(Getter getter) {
  Length length = 0;
  if (FAILED(getter(nullptr, &length))) return "<failed>";
  std::u16string text(length, u'\0');
  if (FAILED(getter(text.data(), &length))) return "<failed>";
  return WideToUtf8(text.c_str());
}

inline std::u16string SavedText(IWMProfileManager* manager, IWMProfile* profile) {
  DWORD length = 0;
  if (FAILED(manager->SaveProfile(profile, nullptr, &length))) return u"";
  std::u16string text(length, u'\0');
  if (FAILED(manager->SaveProfile(profile, text.data(), &length))) return u"";
  text.resize(length - 1);
  return text;
}
