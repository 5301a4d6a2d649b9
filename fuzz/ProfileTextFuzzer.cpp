// Windows Media profile text as a profile file holds it (UTF-16, as the catalogue reads the
// files of the profile folders): what loads saves, and what was saved loads to a profile that
// saves as the same text.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "wmformat/WmFormat.h"

namespace {

std::u16string Save(IWMProfileManager* manager, IWMProfile* profile) {
  DWORD length = 0;
  FUZZ_CHECK(SUCCEEDED(manager->SaveProfile(profile, nullptr, &length)) && length > 0);
  std::u16string text(length, u'\0');
  FUZZ_CHECK(SUCCEEDED(manager->SaveProfile(profile, text.data(), &length)));
  FUZZ_CHECK(length == text.size() && text.back() == u'\0');
  text.pop_back();
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  std::memcpy(text.data(), data, text.size() * 2);
  IWMProfileManager* manager = nullptr;
  FUZZ_CHECK(SUCCEEDED(WMCreateProfileManager(&manager)));
  IWMProfile* profile = nullptr;
  if (SUCCEEDED(manager->LoadProfileByData(text.c_str(), &profile))) {
    const std::u16string saved = Save(manager, profile);
    IWMProfile* again = nullptr;
    FUZZ_CHECK(SUCCEEDED(manager->LoadProfileByData(saved.c_str(), &again)));
    FUZZ_CHECK(Save(manager, again) == saved);
    again->Release();
    profile->Release();
  }
  manager->Release();
  return 0;
}
