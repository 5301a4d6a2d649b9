/*
 * Blocks one codec in the cache for as long as the object lives; the name is kept so that the
 * destructor unblocks the same one.
 */
#include "mediaruntime/StCodecBlock.h"

StCodecBlock::StCodecBlock(const CCodecCache& cache, ECodecKind kind, const char* friendlyName)
    : mCache(cache), mKind(kind), mName(friendlyName) {
  mCache.SetCodecBlocked(mKind, mName.c_str(), true);
}

StCodecBlock::~StCodecBlock() { mCache.SetCodecBlocked(mKind, mName.c_str(), false); }
