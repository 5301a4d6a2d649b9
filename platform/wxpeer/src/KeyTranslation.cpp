// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "wxpeer/KeyTranslation.h"

#include <wx/defs.h>

#include <unordered_map>

namespace {

// The first code of each run; the rest follow by distance, so F5 is 0x70 + 4 = 0x74.
constexpr int kNumpad0 = 0x60;
constexpr int kF1 = 0x70;

// Keys that form no run. The two characters printed on one key of a US keyboard share a code, as
// ';' and ':' do, and the keypad's arrows and paging keys share those of the main block. The map
// is built on the first call and kept.
const std::unordered_map<int, int>& KeyTable() {
  static const std::unordered_map<int, int> keys = {
      {WXK_BACK, 0x08},         {WXK_TAB, 0x09},          {WXK_RETURN, 0x0D},
      {WXK_NUMPAD_ENTER, 0x0D}, {WXK_SHIFT, 0x10},        {WXK_CONTROL, 0x11},
      {WXK_ALT, 0x12},          {WXK_PAUSE, 0x13},        {WXK_CAPITAL, 0x14},
      {WXK_ESCAPE, 0x1B},       {WXK_SPACE, 0x20},        {WXK_PAGEUP, 0x21},
      {WXK_PAGEDOWN, 0x22},     {WXK_END, 0x23},          {WXK_HOME, 0x24},
      {WXK_LEFT, 0x25},         {WXK_UP, 0x26},           {WXK_RIGHT, 0x27},
      {WXK_DOWN, 0x28},         {WXK_INSERT, 0x2D},       {WXK_DELETE, 0x2E},
      {WXK_NUMPAD_MULTIPLY, 0x6A}, {WXK_NUMPAD_ADD, 0x6B}, {WXK_NUMPAD_SEPARATOR, 0x6C},
      {WXK_NUMPAD_SUBTRACT, 0x6D}, {WXK_NUMPAD_DECIMAL, 0x6E}, {WXK_NUMPAD_DIVIDE, 0x6F},
      {WXK_NUMPAD_PAGEUP, 0x21}, {WXK_NUMPAD_PAGEDOWN, 0x22}, {WXK_NUMPAD_END, 0x23},
      {WXK_NUMPAD_HOME, 0x24},  {WXK_NUMPAD_LEFT, 0x25},  {WXK_NUMPAD_UP, 0x26},
      {WXK_NUMPAD_RIGHT, 0x27}, {WXK_NUMPAD_DOWN, 0x28},  {WXK_NUMPAD_INSERT, 0x2D},
      {WXK_NUMPAD_DELETE, 0x2E}, {WXK_NUMLOCK, 0x90},     {WXK_SCROLL, 0x91},
      {';', 0xBA}, {':', 0xBA}, {'=', 0xBB}, {'+', 0xBB}, {',', 0xBC}, {'<', 0xBC},
      {'-', 0xBD}, {'_', 0xBD}, {'.', 0xBE}, {'>', 0xBE}, {'/', 0xBF}, {'?', 0xBF},
      {'`', 0xC0}, {'~', 0xC0}, {'[', 0xDB}, {'{', 0xDB}, {'\\', 0xDC}, {'|', 0xDC},
      {']', 0xDD}, {'}', 0xDD}, {'\'', 0xDE}, {'"', 0xDE}};
  return keys;
}

}  // namespace

// Gives 0 for a key that has no code here. The runs are worked out by arithmetic before the table
// is searched.
int VirtualKeyFromToolkit(int toolkitKey) {
  if ((toolkitKey >= 'A' && toolkitKey <= 'Z') || (toolkitKey >= '0' && toolkitKey <= '9'))
    return toolkitKey;
  // Letter codes are the capitals' values; passed on as it is, 'a' (0x61) would read as keypad 1.
  if (toolkitKey >= 'a' && toolkitKey <= 'z') return toolkitKey - 'a' + 'A';
  if (toolkitKey >= WXK_F1 && toolkitKey <= WXK_F24) return kF1 + (toolkitKey - WXK_F1);
  if (toolkitKey >= WXK_NUMPAD0 && toolkitKey <= WXK_NUMPAD9)
    return kNumpad0 + (toolkitKey - WXK_NUMPAD0);
  const auto found = KeyTable().find(toolkitKey);
  return found == KeyTable().end() ? 0 : found->second;
}

// Packs a repeat count of 1, the scan code in bits 16 to 23, the previous state in bit 30 and the
// release in bit 31. Releasing scan code 0x1E gives 0xC01E0001.
LPARAM KeyMessageLParam(bool down, bool wasDown, int scanCode) {
  DWORD value = 1 | (static_cast<DWORD>(scanCode & 0xFF) << 16);
  // A key being released was down before, whatever wasDown says.
  if (wasDown || !down) value |= 1u << 30;
  if (!down) value |= 1u << 31;
  return static_cast<LPARAM>(value);
}
