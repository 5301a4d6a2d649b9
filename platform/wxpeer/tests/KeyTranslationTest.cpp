/*
 * Checks the key translation against tables, calling its two functions directly without a window:
 * one maps toolkit key codes to virtual keys, the other packs key state and scan code into a
 * message's lParam.
 */
#include <gtest/gtest.h>

#include "wxpeer/KeyTranslation.h"

#include <wx/defs.h>

namespace {

TEST(KeyTranslation, ToolkitKeysBecomeVirtualKeys) {
  // Letters give their upper-case code, both Enter keys share 0x0D, and a key without a
  // counterpart gives 0.
  const struct {
    int toolkit;
    int virtualKey;
  } cases[] = {
      {'A', 'A'},        {'q', 'Q'},       {'7', '7'},           {WXK_F1, 0x70},
      {WXK_F12, 0x7B},   {WXK_RETURN, 0x0D}, {WXK_NUMPAD_ENTER, 0x0D}, {WXK_ESCAPE, 0x1B},
      {WXK_TAB, 0x09},   {WXK_NUMPAD0, 0x60}, {WXK_NUMPAD9, 0x69}, {WXK_NUMPAD_ADD, 0x6B},
      {WXK_NUMPAD_SUBTRACT, 0x6D}, {WXK_NUMPAD_DECIMAL, 0x6E}, {WXK_NUMPAD_DIVIDE, 0x6F},
      {WXK_NUMPAD_MULTIPLY, 0x6A}, {WXK_NUMPAD_LEFT, 0x25}, {';', 0xBA}, {'=', 0xBB},
      {',', 0xBC},       {'-', 0xBD},      {'.', 0xBE},          {'/', 0xBF},
      {'`', 0xC0},       {'[', 0xDB},      {'\\', 0xDC},         {']', 0xDD},
      {'\'', 0xDE},      {WXK_DELETE, 0x2E}, {WXK_NONE, 0},       {WXK_HELP, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VirtualKeyFromToolkit(c.toolkit), c.virtualKey) << c.toolkit;
}

TEST(KeyTranslation, KeyMessagesCarryTheirTransitionBits) {
  // Scan code 0x26 sits in bits 16 to 23 above a repeat count of 1. Bit 30 means the key was down,
  // bit 31 that it is going up, so a release sets both: 0xC0260001.
  const struct {
    bool down, wasDown;
    DWORD lParam;
  } cases[] = {
      {true, false, 0x00260001},  // first press
      {true, true, 0x40260001},   // auto-repeat
      {false, true, 0xC0260001},  // release
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<DWORD>(KeyMessageLParam(c.down, c.wasDown, 0x26)), c.lParam);
}

}  // namespace
