#pragma once
// A graph with the codecs module registered by lx-regsvr into a temporary registry, as the
// program's installation has it: filters made by class id, connected with ConnectDirect, run
// without a clock.
#include "dshow/ClassIds.h"
#include "dshow/Codecs.h"
#include "dshowtests/ModuleGraphTest.h"

class CodecGraph : public ModuleGraphTest {
 protected:
  void SetUp() override { Register({LX_CODECS}); }

  // A decoder DMO inside the DMO wrapper.
  TComPtr<IBaseFilter> AddDmo(REFCLSID dmo, REFGUID category, LPCWSTR name) {
    TComPtr<IBaseFilter> wrapper = Add(CLSID_DMOWrapperFilter, name);
    if (wrapper) {
      EXPECT_EQ(QueryAs<IDMOWrapperFilter>(wrapper.Get(), IID_IDMOWrapperFilter)->Init(dmo, category), S_OK);
    }
    return wrapper;
  }
  void AddOwn(IBaseFilter* filter, LPCWSTR name) { ASSERT_EQ(mGraph->AddFilter(filter, name), S_OK); }
};
