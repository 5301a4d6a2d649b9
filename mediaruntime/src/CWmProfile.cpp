/*
 * Holds a Windows Media profile together with the manager that can save and load it. The
 * constructor reads name, summed bitrate and stream kinds into members. Cloning goes through text:
 * SaveText serialises the profile and the manager loads that text as a new one, which
 * CloneVideoOnly then strips of its other streams. Dump writes the same text to the user's profile
 * folder.
 */
#include "mediaruntime/CWmProfile.h"

#include <cstdio>
#include <string>
#include <vector>

#include "mediaruntime/TComRef.h"
#include "uikit/UDirectoryUtils.h"
#include "win32/CodePage.h"
#include "win32/Folders.h"

namespace {

constexpr const char* kProfileFolder = "WM Profiles";
constexpr std::size_t kLongestFileName = 200;  // bytes, leaving room for ".prx" within a file name

}  // namespace

// Takes over the caller's reference to the profile but adds its own to the manager; the destructor
// releases both.
CWmProfile::CWmProfile(IWMProfileManager* manager, IWMProfile* profile, USHORT version)
    : mManager(manager), mProfile(profile), mVersion(version) {
  if (mManager) mManager->AddRef();
  GetProfileInfo();
}

CWmProfile::~CWmProfile() {
  if (mProfile) mProfile->Release();
  if (mManager) mManager->Release();
}

void CWmProfile::GetProfileInfo() {
  mHasAudio = mHasVideo = false;
  mBitrate = 0;
  if (!mProfile) return;
  DWORD count = 0;
  if (SUCCEEDED(mProfile->GetStreamCount(&count))) {
    for (DWORD i = 0; i < count; ++i) {
      TComRef<IWMStreamConfig> stream;
      // A stream that cannot be read is skipped and adds neither a kind nor bitrate.
      if (FAILED(mProfile->GetStream(i, stream.Receive())) || !stream) continue;
      GUID type = GUID_NULL;
      if (SUCCEEDED(stream->GetStreamType(&type))) {
        mHasVideo |= type == MEDIATYPE_Video;
        mHasAudio |= type == MEDIATYPE_Audio;
      }
      DWORD bitrate = 0;
      if (SUCCEEDED(stream->GetBitrate(&bitrate))) mBitrate += bitrate;
    }
  }
  DWORD length = 0;
  // The null buffer asks for the length only; the second call fills a buffer of that size.
  if (FAILED(mProfile->GetName(nullptr, &length)) || length == 0) return;
  std::u16string name(length, u'\0');
  if (SUCCEEDED(mProfile->GetName(name.data(), &length))) mName = WideToUtf8(name.c_str()).c_str();
}

// Empty on failure, which Clone and Dump both test; a text that is not empty also proves to Clone
// that mManager is not null.
std::u16string CWmProfile::SaveText() const {
  DWORD length = 0;
  if (!mManager || !mProfile || FAILED(mManager->SaveProfile(mProfile, nullptr, &length)) || length == 0) return {};
  std::u16string text(length, u'\0');
  if (FAILED(mManager->SaveProfile(mProfile, text.data(), &length))) return {};
  return text;
}

std::unique_ptr<CWmProfile> CWmProfile::Clone() const {
  const std::u16string text = SaveText();
  IWMProfile* copy = nullptr;
  if (text.empty() || FAILED(mManager->LoadProfileByData(text.c_str(), &copy)) || !copy) return nullptr;
  return std::make_unique<CWmProfile>(mManager, copy, mVersion);
}

void CWmProfile::MakeVideoOnly() {
  if (!mProfile) return;
  DWORD count = 0;
  if (FAILED(mProfile->GetStreamCount(&count))) return;
  std::vector<DWORD> others;
  for (DWORD i = 0; i < count; ++i) {
    TComRef<IWMStreamConfig> stream;
    GUID type = GUID_NULL;
    if (SUCCEEDED(mProfile->GetStream(i, stream.Receive())) && stream && SUCCEEDED(stream->GetStreamType(&type)) &&
        type != MEDIATYPE_Video)
      others.push_back(i);
  }
  // Removes from the highest index down, as a removal shifts the later streams. With audio, video,
  // audio the list is 0, 2; removing 0 first would leave nothing at index 2.
  for (auto index = others.rbegin(); index != others.rend(); ++index) {
    TComRef<IWMStreamConfig> stream;
    if (SUCCEEDED(mProfile->GetStream(*index, stream.Receive())) && stream) mProfile->RemoveStream(stream.Get());
  }
}

std::unique_ptr<CCatalogueProfile> CWmProfile::CloneVideoOnly() const {
  std::unique_ptr<CWmProfile> clone = Clone();
  if (clone) clone->MakeVideoOnly();
  return clone;
}

CString CWmProfile::GetApplicationProfileFolder() { return UDirectoryUtils::GetAppSubDirectory(kProfileFolder); }

CString CWmProfile::GetUserProfileFolder() {
  const std::string data = GetDataFolder();
  return data.empty() ? CString() : CString((data + kProfileFolder + "/").c_str());
}

void CWmProfile::Dump() const {
  const std::u16string text = SaveText();
  const CString folder = GetUserProfileFolder();
  if (text.empty() || folder.IsEmpty() || !CreateFolderPath(static_cast<const char*>(folder), 0700)) return;
  const std::string path = std::string(folder) + static_cast<const char*>(SafeFileName(mName)) + ".prx";
  // Written beside the target and moved over it whole, so a failed write leaves the old file.
  const std::string partial = path + ".part";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (!file) return;
  const std::size_t bytes = text.size() * sizeof(char16_t);
  const bool written = std::fwrite(text.data(), 1, bytes, file) == bytes;
  // fclose comes first so that the file is closed in each case; its result counts because buffered
  // bytes may fail to reach the disk only then.
  if (std::fclose(file) != 0 || !written || std::rename(partial.c_str(), path.c_str()) != 0)
    std::remove(partial.c_str());
}

CString CWmProfile::SafeFileName(const char* name) {
  std::string safe;
  for (const char* c = name; *c; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    // A dot is replaced only at the start, so "..a" becomes "_.a" and the result is neither a
    // hidden file nor a parent folder.
    const bool unsafe = byte < 0x20 || byte == 0x7F || byte == '/' || byte == '\\' || (safe.empty() && byte == '.');
    safe += unsafe ? '_' : *c;
  }
  if (safe.size() > kLongestFileName) {
    // A three-byte character at bytes 199 to 201 moves end from 200 back to 199, so the whole
    // character is cut.
    std::size_t end = kLongestFileName;
    while (end > 0 && (static_cast<unsigned char>(safe[end]) & 0xC0) == 0x80) --end;  // not inside a character
    safe.resize(end);
  }
  return safe.empty() ? CString("_") : CString(safe.c_str());
}
