#pragma once
// The IPv4 address prompt: a question and an address field.
#include "mfc/CDialog.h"
#include "mfc/CIPAddressCtrl.h"

class CIpPrompter : public CDialog {
 public:
  explicit CIpPrompter(CWnd* parent = nullptr);

  void SetPromptText(const char* text) { mPromptText = text; }
  // Dotted text ("192.168.1.20").
  void SetResponseAddress(const char* address) { mResponseAddress = address; }
  const CString& GetResponseAddress() const { return mResponseAddress; }

  // The field starts at the dotted `address`; on OK `address` takes the confirmed one in dotted
  // form and the answer is true, on Cancel it is left as it was.
  static bool Prompt(const char* prompt, CString& address);

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  // Sets the field from the response address; the keyboard goes to it.
  BOOL OnInitDialog() override;
  // Takes the field's address as the dotted response and ends with OK.
  void OnOK() override;

 private:
  CString mResponseAddress;
  CIPAddressCtrl mAddress;
  CString mPromptText;
};
