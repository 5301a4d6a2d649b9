/*
 * Keeps presets and creation counts by class id in two shared maps behind one mutex; taking a
 * preset copies it, so it serves later objects of the class too.
 */
#include "UPresets.h"

#include <map>
#include <mutex>

namespace {

std::mutex sLock;
std::map<CLSID, SFakePreset> sPresets;
std::map<CLSID, LONG> sCreated;

}  // namespace

void UPresets::Set(REFCLSID clsid, SFakePreset preset) {
  std::lock_guard lock(sLock);
  sPresets[clsid] = std::move(preset);
}

// Leaves sCreated alone, so the counts run on.
void UPresets::Clear() {
  std::lock_guard lock(sLock);
  sPresets.clear();
}

SFakePreset UPresets::TakeForNew(REFCLSID clsid) {
  std::lock_guard lock(sLock);
  ++sCreated[clsid];
  const auto found = sPresets.find(clsid);
  return found == sPresets.end() ? SFakePreset{} : found->second;
}

LONG UPresets::Created(REFCLSID clsid) {
  std::lock_guard lock(sLock);
  const auto found = sCreated.find(clsid);
  return found == sCreated.end() ? 0 : found->second;
}
