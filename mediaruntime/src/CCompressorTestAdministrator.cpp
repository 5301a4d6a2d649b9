/*
 * Walks through the audio or video compressors of the system and collects a result for each, from
 * the cache when the listing is unchanged and otherwise by probing. Run sets up the graph and
 * filters the probes need and releases them at the end.
 */
#include "mediaruntime/CCompressorTestAdministrator.h"

#include <vector>

#include "DeviceSearch.h"
#include "dshow/Devices.h"
#include "mediaruntime/StCodecBlock.h"

namespace {

// The category's compressors that have a friendly name, in the enumerator's order.
std::vector<SDeviceNames> ListCategory(REFCLSID category) {
  std::vector<SDeviceNames> listed;
  ForEachDevice(category, [&](IMoniker*, const SDeviceNames& names) {
    if (names.hasFriendlyName && !names.friendlyName.empty()) listed.push_back(names);
    return true;
  });
  return listed;
}

std::string ListingOf(const std::vector<SDeviceNames>& listed) {
  std::string names;
  // Both names and their order go into the digest, so adding, removing or moving a device changes
  // the listing.
  for (const SDeviceNames& device : listed) names += device.friendlyName + "\n" + device.displayName + "\n";
  return CCodecCache::Digest(names);
}

}  // namespace

CCompressorTestAdministrator::CCompressorTestAdministrator(ECodecKind kind) : mKind(kind) {}

void CCompressorTestAdministrator::Run() {
  DeleteResults();
  Release();
  if (CreateGraph() && CreateInputFilters()) GetInputFilters()->ConnectFilters();
  if (GetGraph()) MakeOutputFilters();
  const std::vector<SDeviceNames> listed =
      ListCategory(mKind == ECodecKind::kAudio ? CLSID_AudioCompressorCategory : CLSID_VideoCompressorCategory);
  const std::string listing = ListingOf(listed);
  const bool cacheTrusted = mCache.IsWrittenFor(mKind, listing);
  for (const SDeviceNames& device : listed)
    HandleCompressor(device.friendlyName.c_str(), device.displayName.c_str(), cacheTrusted);
  // The mark is set only after the loop, so a run that ends early leaves the records untrusted for
  // the next one.
  if (!cacheTrusted) mCache.SetWrittenFor(mKind, listing);
  Release();
}

void CCompressorTestAdministrator::HandleCompressor(const char* friendlyName, const char* deviceName,
                                                    bool cacheTrusted) {
  if (cacheTrusted && AddCachedRecord(friendlyName, deviceName)) return;
  if (!GetOutputFilters() || mCache.IsCodecBlocked(mKind, friendlyName) || IsSkipped(friendlyName)) return;
  // The block object spans the whole probe and is destroyed when the probe returns or throws.
  StCodecBlock block(mCache, mKind, friendlyName);
  ProbeCompressor(friendlyName, deviceName);
}
