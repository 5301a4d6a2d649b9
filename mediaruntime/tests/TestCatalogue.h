#pragma once
// A catalogue of compressor records that a test fills, put in place while it lives.
#include <map>
#include <string>

#include "mediaruntime/CMediaCatalogue.h"

// The catalogue's records, as its probes would have found them.
class CTestCatalogue final : public CMediaCatalogue {
 public:
  struct SCompressor final : CCatalogueCompressor {
    bool dv = false;
    USHORT block = 1;
    bool GetIsDv() const override { return dv; }
    USHORT GetBlockSize() const override { return block; }
  };

  CTestCatalogue() : mPrevious(Set(this)) {}
  ~CTestCatalogue() override { Set(mPrevious); }

  CCatalogueProfile* FindCloseMatch(USHORT, ULONG, bool, bool) override { return nullptr; }
  CCatalogueProfile* GetProfile(USHORT, const char*) override { return nullptr; }
  CCatalogueCompressor* FindVideoCompressor(const char* name) override {
    const auto found = compressors.find(name);
    return found == compressors.end() ? nullptr : &found->second;
  }

  std::map<std::string, SCompressor> compressors;

 private:
  CMediaCatalogue* mPrevious;
};
