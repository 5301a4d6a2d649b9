/*
 * Checks the life of a property page: site, object, activation, change and apply. CValuePage
 * records what the base class asks of it, and CSite stands in for the page's host, noting status
 * changes and references. The tests call the page directly in the order a host would, and also out
 * of order to see the refusals.
 */
#include <gtest/gtest.h>

#include "TestFilters.h"

namespace {

// A page over one value of the object it is connected to.
class CValuePage : public CBasePropertyPage {
 public:
  CValuePage() : CBasePropertyPage("value page", nullptr, 102, 1) {}

  HRESULT OnConnect(IUnknown* object) override {
    IBaseFilter* filter = nullptr;
    if (FAILED(object->QueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter)))) return E_NOINTERFACE;
    // The query's reference now belongs to the page, and OnDisconnect releases it.
    mFilter = filter;
    return S_OK;
  }
  HRESULT OnDisconnect() override {
    // Disconnecting twice is an error, so a reference can't be released a second time.
    if (!mFilter) return E_UNEXPECTED;
    mFilter->Release();
    mFilter = nullptr;
    return S_OK;
  }
  HRESULT OnActivate() override {
    activatedIn = m_Dlg;
    return S_OK;
  }
  HRESULT OnApplyChanges() override {
    ++applied;
    return S_OK;
  }
  INT_PTR OnReceiveMessage(HWND, UINT message, WPARAM value, LPARAM) override {
    // Sending the value already held leaves the page as it was, so only a real change marks it
    // dirty.
    if (message != WM_USER || static_cast<int>(value) == edited) return 0;
    edited = static_cast<int>(value);
    SetDirty();
    return 1;
  }

  int edited = 0;
  int applied = 0;
  HWND activatedIn = nullptr;

 private:
  IBaseFilter* mFilter = nullptr;
};

// Release never deletes, so a site can live on the stack or in the fixture, and its count shows
// whether the page gave back what it took.
class CSite final : public IPropertyPageSite {
 public:
  HRESULT QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  HRESULT OnStatusChange(DWORD flags) override {
    changes.push_back(flags);
    return S_OK;
  }
  ULONG references = 0;
  std::vector<DWORD> changes;
};

class CBasePropertyPageTest : public ::testing::Test {
 protected:
  CBasePropertyPageTest() : mPage(new CValuePage), mFilter(new CSinkFilter) {}

  Held<CValuePage> mPage;
  Held<CSinkFilter> mFilter;
  CSite mSite;
};

TEST_F(CBasePropertyPageTest, ChangesMarkThePageDirtyUntilApplied) {
  ASSERT_EQ(mPage->SetPageSite(&mSite), S_OK);
  // A second site is refused while one is set.
  EXPECT_EQ(mPage->SetPageSite(&mSite), E_UNEXPECTED);
  IUnknown* object = static_cast<IBaseFilter*>(mFilter.get());
  EXPECT_EQ(mPage->Apply(), E_UNEXPECTED);  // no object yet
  ASSERT_EQ(mPage->SetObjects(1, &object), S_OK);
  EXPECT_EQ(mPage->IsPageDirty(), S_FALSE);
  EXPECT_EQ(mPage->Apply(), S_OK);
  EXPECT_EQ(mPage->applied, 0);  // nothing to apply

  mPage->OnReceiveMessage(nullptr, WM_USER, 0, 0);  // the same value: no change
  EXPECT_EQ(mPage->IsPageDirty(), S_FALSE);
  mPage->OnReceiveMessage(nullptr, WM_USER, 5, 0);
  EXPECT_EQ(mPage->IsPageDirty(), S_OK);
  EXPECT_EQ(mSite.changes, std::vector<DWORD>{PROPPAGESTATUS_DIRTY});
  ASSERT_EQ(mPage->Apply(), S_OK);
  EXPECT_EQ(mPage->applied, 1);
  EXPECT_EQ(mPage->IsPageDirty(), S_FALSE);

  // Zero objects means disconnect. Repeating it fails, as there is no filter left to let go.
  ASSERT_EQ(mPage->SetObjects(0, nullptr), S_OK);
  EXPECT_EQ(mPage->SetObjects(0, nullptr), E_UNEXPECTED);
  EXPECT_EQ(mPage->Apply(), E_UNEXPECTED);
  // The fixture destroys mSite before mPage, so the page has to drop its site while that still
  // exists.
  ASSERT_EQ(mPage->SetPageSite(nullptr), S_OK);
  EXPECT_EQ(mSite.references, 0u);
}

TEST_F(CBasePropertyPageTest, ConnectingToAnObjectWithoutTheInterfaceFails) {
  CSite unrelated;
  // CSite refuses every interface, which makes the query in OnConnect fail.
  IUnknown* object = &unrelated;
  EXPECT_EQ(mPage->SetObjects(1, &object), E_NOINTERFACE);
  EXPECT_EQ(mPage->SetObjects(1, nullptr), E_POINTER);
  IUnknown* two[2] = {object, object};
  // The page takes exactly one object; two are refused before any question of their interfaces.
  EXPECT_EQ(mPage->SetObjects(2, two), E_UNEXPECTED);
}

TEST_F(CBasePropertyPageTest, ActivationHandsThePageTheWindowOfItsControls) {
  // An arbitrary value that is only compared, never used as a real window.
  HWND host = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(mPage->Deactivate(), E_UNEXPECTED);
  ASSERT_EQ(mPage->Activate(host, nullptr, FALSE), S_OK);
  EXPECT_EQ(mPage->activatedIn, host);
  EXPECT_EQ(mPage->Activate(host, nullptr, FALSE), E_UNEXPECTED);
  EXPECT_EQ(mPage->Deactivate(), S_OK);
  EXPECT_EQ(mPage->Activate(host, nullptr, FALSE), S_OK);
  mPage->Deactivate();
}

}  // namespace
