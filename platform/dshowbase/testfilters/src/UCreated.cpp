/*
 * Counts creations by class id for the whole module behind one mutex; an id that was never counted
 * reads as zero.
 */
#include "UCreated.h"

#include <map>
#include <mutex>

namespace {

std::mutex sLock;
std::map<CLSID, LONG> sCreated;

}  // namespace

void UCreated::Count(REFCLSID clsid) {
  const std::lock_guard<std::mutex> locked(sLock);
  ++sCreated[clsid];
}

LONG UCreated::Of(REFCLSID clsid) {
  const std::lock_guard<std::mutex> locked(sLock);
  const auto found = sCreated.find(clsid);
  return found == sCreated.end() ? 0 : found->second;
}
