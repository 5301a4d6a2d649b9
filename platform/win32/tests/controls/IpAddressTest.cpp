/*
 * Checks that an IP address control keeps four fields which can be set as one value, as text or by
 * typing, and each of which may be blank. One control goes through the whole test, so it is
 * cleared before each typed address.
 */
#include "ControlFixture.h"

namespace {

using IpAddressTest = ControlTest;

TEST_F(IpAddressTest, FieldsAreSetReadTypedAndMayBeBlank) {
  HWND address = Make(WC_IPADDRESS, WS_TABSTOP, "", 10079, 150, 20);
  DWORD value = 1;
  Run(address, {
                   {"blank", IPM_ISBLANK, 0, LPARAM{0}, TRUE, {}},
                   {"no fields filled", IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&value), 0, {}},
                   {"set", IPM_SETADDRESS, 0, LPARAM{MAKEIPADDRESS(192, 168, 0, 7)}, TRUE, {Command(10079, EN_CHANGE)}},
                   {"four fields", IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&value), 4, {}},
                   {"clear", IPM_CLEARADDRESS, 0, LPARAM{0}, 0, {Command(10079, EN_CHANGE)}},
                   {"blank again", IPM_ISBLANK, 0, LPARAM{0}, TRUE, {}},
                   {"a text with a blank field", WM_SETTEXT, 0, "10..300.1", TRUE, {Command(10079, EN_CHANGE)}},
                   {"three fields", IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&value), 3, {}},
               });
  EXPECT_EQ(value, MAKEIPADDRESS(10, 0, 255, 1)) << "a blank reads 0, a large field is cut";
  EXPECT_EQ(TextOf(address), "10..255.1");
  SendMessage(address, IPM_CLEARADDRESS, 0, 0);
  for (char c : std::string("127.0.0.1")) SendMessage(address, WM_CHAR, static_cast<WPARAM>(c), 1);
  EXPECT_EQ(TextOf(address), "127.0.0.1");
  SendMessage(address, IPM_CLEARADDRESS, 0, 0);
  // The first three digits fill field 0, so the "1" lands in field 1 without a dot being typed.
  for (char c : std::string("2551")) SendMessage(address, WM_CHAR, static_cast<WPARAM>(c), 1);
  EXPECT_EQ(TextOf(address), "255.1..") << "a full field moves on";
  // The range packs the upper bound into the high byte and the lower into the low byte. It holds
  // for field 0 alone, so 150 is cut to 100 while the others stay.
  SendMessage(address, IPM_SETRANGE, 0, MAKEIPADDRESS(0, 0, 100, 1));  // field 0: 1..100
  SendMessage(address, IPM_SETADDRESS, 0, MAKEIPADDRESS(1, 2, 3, 4));
  SetWindowText(address, "150.2.3.4");
  EXPECT_EQ(TextOf(address), "100.2.3.4") << "a field stays in its range";
  // With the focus in field 0, two Backspaces turn "100" into "1", and the typed 0 makes it "10".
  SendMessage(address, IPM_SETFOCUS, 0, 0);
  SendMessage(address, WM_CHAR, VK_BACK, 1);
  SendMessage(address, WM_CHAR, VK_BACK, 1);
  SendMessage(address, WM_CHAR, '0', 1);
  EXPECT_EQ(TextOf(address), "10.2.3.4") << "Backspace takes a digit off the field";
}

}  // namespace
