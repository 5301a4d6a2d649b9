#pragma once
// The About box: the maker's logo, the product and its version, and the version of each library
// in the application folder. "More..." opens the product's web page.
#include "mfc/CDialog.h"
#include "mfc/CListCtrl.h"

class CAboutDialog : public CDialog {
 public:
  explicit CAboutDialog(CWnd* parent = nullptr);

  void SetTitle(const char* title) { mTitle = title; }
  void SetProduct(const char* product) { mProduct = product; }
  void SetVersion(const char* version) { mVersion = version; }
  // The running executable's version.
  void ReadSelfVersion();
  // One row per library of the application folder: its file name and version.
  void ReadComponentsVersions();

  // The box of the product titled "About " + product, with the executable's version.
  static void About(const char* product);

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnButtonMore();

  DECLARE_MESSAGE_MAP()

 private:
  CString mTitle;
  CListCtrl mComponents;
  CString mProduct;
  CString mVersion;
};
