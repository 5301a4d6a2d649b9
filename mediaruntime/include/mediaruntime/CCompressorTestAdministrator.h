#pragma once
// The base of the two compressor probes: an administrator whose graph holds a test source (its
// input set) and a probe output set, and which goes through one category of installed
// compressors. A compressor listed is taken from the codec cache when the cache holds a whole
// record of it written for the same listing of the category; else it is probed, with a
// "Blocked" mark in the cache while the probe runs, unless a mark left by an earlier probe (or a
// subclass's rule) keeps it out; what a probe finds is cached.
//
// Subclass guide: MakeOutputFilters puts the probe output set in place on the graph;
// AddCachedRecord and ProbeCompressor add what they find to the subclass's results, which
// DeleteResults empties.
// UI thread only; the probes connect pins and never run the graph.
#include <string>

#include "mediaruntime/CCodecCache.h"
#include "mediaruntime/CDirectShowAdministrator.h"

class CCompressorTestAdministrator : public CDirectShowAdministrator {
 public:
  // Deletes the records of an earlier run, builds the graph and its input set (and connects the
  // set), the output set, goes through the category, then releases everything. A graph that
  // cannot be built still leaves the cached records.
  void Run();

 protected:
  explicit CCompressorTestAdministrator(ECodecKind kind);

  // Puts the probe output set in place on the graph.
  virtual void MakeOutputFilters() = 0;
  // Adds the cache's record of the compressor to the results; false when the cache has none to
  // trust.
  virtual bool AddCachedRecord(const char* friendlyName, const char* deviceName) = 0;
  // Whether a compressor that is not blocked is still never probed.
  virtual bool IsSkipped(const char*) const { return false; }
  // Probes the compressor; a record it yields goes to the results and to the cache.
  virtual void ProbeCompressor(const char* friendlyName, const char* deviceName) = 0;
  // Deletes the records found so far.
  virtual void DeleteResults() = 0;

  const CCodecCache& GetCache() const { return mCache; }

 private:
  void HandleCompressor(const char* friendlyName, const char* deviceName, bool cacheTrusted);

  ECodecKind mKind;
  CCodecCache mCache;
};
