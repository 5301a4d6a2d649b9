/*
 * Loads the system profiles of the Windows Media runtime into a map by name and answers catalogue
 * lookups from it. Constructing the catalogue installs it in place of the current one, and
 * destroying it puts that one back. Lookups append to one shared log and hand out pointers that
 * the map still owns, so none may outlive the catalogue.
 */
#pragma once
// A catalogue of the Windows Media runtime's system profiles (the version the manager starts
// on), which records what a writer asks of it.
#include <map>
#include <memory>
#include <string>

#include "mediaruntime/CMediaCatalogue.h"
#include "mediaruntime/TComRef.h"
#include "win32/CodePage.h"
#include "wmformat/WmFormat.h"

// A profile of the Windows Media runtime as the catalogue lists it.
class CRuntimeProfile final : public CCatalogueProfile {
 public:
  // Takes over the caller's reference without adding one; the destructor releases it.
  explicit CRuntimeProfile(IWMProfile* profile) : mProfile(profile) {}
  ~CRuntimeProfile() override {
    if (mProfile) mProfile->Release();
  }
  IWMProfile* GetProfile() const override { return mProfile; }
  std::unique_ptr<CCatalogueProfile> CloneVideoOnly() const override {
    TComRef<IWMProfileManager> manager;
    DWORD length = 0;
    // Without a buffer this call only reports the length, which sizes the text for the second
    // call.
    if (FAILED(WMCreateProfileManager(manager.Receive())) || FAILED(manager->SaveProfile(mProfile, nullptr, &length)))
      return nullptr;
    std::u16string text(length, u'\0');
    IWMProfile* copy = nullptr;
    if (FAILED(manager->SaveProfile(mProfile, text.data(), &length)) ||
        FAILED(manager->LoadProfileByData(text.c_str(), &copy)))
      return nullptr;
    auto clone = std::make_unique<CRuntimeProfile>(copy);
    DWORD count = 0;
    copy->GetStreamCount(&count);
    // Backwards, because a removal moves later streams down: going up, removing stream 0 would put
    // stream 1 in its place and skip it.
    for (DWORD i = count; i-- > 0;) {
      TComRef<IWMStreamConfig> stream;
      GUID type = GUID_NULL;
      if (SUCCEEDED(copy->GetStream(i, stream.Receive())) && SUCCEEDED(stream->GetStreamType(&type)) &&
          type != MEDIATYPE_Video)
        copy->RemoveStream(stream.Get());
    }
    return clone;
  }

 private:
  IWMProfile* mProfile;
};

// A catalogue of the version 8 system profiles that records what the writer asks for.
class CProfileCatalogue final : public CMediaCatalogue {
 public:
  // If the manager or the count fails, the catalogue stays installed but empty, and lookups by
  // name give null.
  CProfileCatalogue() : mPrevious(Set(this)) {
    TComRef<IWMProfileManager> manager;
    DWORD count = 0;
    if (FAILED(WMCreateProfileManager(manager.Receive())) || FAILED(manager->GetSystemProfileCount(&count))) return;
    for (DWORD i = 0; i < count; ++i) {
      IWMProfile* profile = nullptr;
      DWORD length = 0;
      if (FAILED(manager->LoadSystemProfile(i, &profile))) continue;
      profile->GetName(nullptr, &length);
      std::u16string name(length, u'\0');
      profile->GetName(name.data(), &length);
      // c_str() ends the key at the terminator. A repeated name keeps the first profile, and the
      // later one is released.
      mProfiles.emplace(WideToUtf8(name.c_str()), std::make_unique<CRuntimeProfile>(profile));
    }
  }
  ~CProfileCatalogue() override { Set(mPrevious); }

  // Answers the close match with the profile named `closeMatch`.
  CCatalogueProfile* FindCloseMatch(USHORT version, ULONG bitrate, bool video, bool audio) override {
    // Entries follow each other without a separator, flags as 1 or 0: version 8, 64000, video only
    // adds "FindCloseMatch(8,64000,1,0)".
    asked += "FindCloseMatch(" + std::to_string(version) + "," + std::to_string(bitrate) + "," +
             std::to_string(video) + "," + std::to_string(audio) + ")";
    return Named(closeMatch);
  }
  CCatalogueProfile* GetProfile(USHORT version, const char* name) override {
    asked += "GetProfile(" + std::to_string(version) + "," + name + ")";
    return Named(name);
  }
  CCatalogueCompressor* FindVideoCompressor(const char*) override { return nullptr; }

  std::string asked;
  std::string closeMatch;

 private:
  CCatalogueProfile* Named(const std::string& name) {
    const auto found = mProfiles.find(name);
    return found == mProfiles.end() ? nullptr : found->second.get();
  }

  CMediaCatalogue* mPrevious;
  std::map<std::string, std::unique_ptr<CRuntimeProfile>> mProfiles;
};
