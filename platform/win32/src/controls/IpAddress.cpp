// IP address controls: four optional fields with their ranges and the current field.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "ControlSupport.h"
#include "win32/Edit.h"
#include "win32/IpAddress.h"

namespace {

// A blank field has no value, which differs from 0; `low` and `high` are inclusive bounds.
struct SField {
  std::optional<int> value;
  int low = 0;
  int high = 255;
};

struct SIpState : wincore::CControlState {
  std::array<SField, 4> fields;
  // Index of the field that typing goes to; each change keeps it within 0 to 3, so it can index
  // `fields` unchecked.
  int current = 0;
};

SIpState& Address(HWND window) { return controls::State<SIpState>(window); }

// Empty only when all four fields are blank, which IPM_ISBLANK relies on. Otherwise the three dots
// are always there: 10, blank, blank, 1 gives "10...1".
std::string Dotted(const SIpState& state) {
  if (std::none_of(state.fields.begin(), state.fields.end(), [](const SField& f) { return f.value.has_value(); }))
    return "";
  std::string text;
  for (std::size_t i = 0; i < state.fields.size(); ++i) {
    if (i) text += '.';
    if (state.fields[i].value) text += std::to_string(*state.fields[i].value);
  }
  return text;
}

// Stores the text before telling the parent, whose handler may read the control at once. A `field`
// of -1 stands for a change of the whole address and sends EN_CHANGE without IPN_FIELDCHANGED.
void Changed(HWND window, int field) {
  const SIpState& state = Address(window);
  controls::StoreText(window, Dotted(state));
  InvalidateRect(window, nullptr, FALSE);
  if (field >= 0) {
    NMIPADDRESS notice{};
    notice.iField = field;
    notice.iValue = state.fields[static_cast<std::size_t>(field)].value.value_or(-1);
    controls::NotifyParent(window, IPN_FIELDCHANGED, notice.hdr);
  }
  controls::NotifyCommand(window, EN_CHANGE);
}

// A whole new address; typing starts again in the first field.
void SetAll(HWND window, std::optional<DWORD> address) {
  SIpState& state = Address(window);
  // The first field is the highest byte: 0xC0A80001 is shifted by 24, 16, 8 and 0 to give 192,
  // 168, 0 and 1.
  state.current = 0;
  for (int i = 0; i < 4; ++i)
    state.fields[static_cast<std::size_t>(i)].value =
        address ? std::optional<int>(static_cast<int>((*address >> (24 - 8 * i)) & 0xFF)) : std::nullopt;
  Changed(window, -1);
}

void Type(HWND window, WPARAM character) {
  SIpState& state = Address(window);
  SField& field = state.fields[static_cast<std::size_t>(state.current)];
  if (character == '.' || character == ' ') {
    // A separator moves on only from a filled field, so a second dot in a row does nothing.
    if (field.value && state.current < 3) ++state.current;
    return;
  }
  if (character == VK_BACK) {
    // In a blank field backspace just steps back; the next one starts erasing there.
    if (!field.value) {
      state.current = std::max(state.current - 1, 0);
      return;
    }
    // Drops the last digit: 192 becomes 19, then 1, then blank.
    field.value = *field.value >= 10 ? std::optional<int>(*field.value / 10) : std::nullopt;
    Changed(window, state.current);
    return;
  }
  if (character < '0' || character > '9') return;
  const int typed = static_cast<int>(character - '0');
  // The digit is appended unless that would pass 999, in which case it starts the field afresh.
  // With the default range, 25 then 7 makes 257, clamped to 255; another 5 would make 2555, so the
  // field becomes 5.
  const int value = field.value && *field.value * 10 + typed <= 999 ? *field.value * 10 + typed : typed;
  field.value = std::clamp(value, field.low, field.high);
  Changed(window, state.current);
  // Moves on once no further digit could fit: after 26, 260 is past 255, while after 25 the field
  // stays open for 250 to 255. This follows Changed, so the notification names the field that was
  // typed in.
  if (*field.value * 10 > field.high && state.current < 3) ++state.current;
}

// A text such as "192.168.0.1"; fields may be blank, a number past the range is clamped.
void ParseText(HWND window, const std::string& text) {
  SIpState& state = Address(window);
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t dot = text.find('.', start);
    const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    SField& field = state.fields[static_cast<std::size_t>(i)];
    // The limit of three digits also keeps std::stoi from overflowing. A part such as "1234" or
    // "1a" leaves its field blank.
    const bool digits = !part.empty() && part.size() <= 3 &&
                        std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    field.value = digits ? std::optional<int>(std::clamp(std::stoi(part), field.low, field.high)) : std::nullopt;
    // After the last part `start` is the text's length, where substr still gives an empty string
    // instead of throwing. "10.1" thus fills two fields and blanks the other two.
    start = dot == std::string::npos ? text.size() : dot + 1;
  }
  Changed(window, -1);
}

}  // namespace

LRESULT IpAddressProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SIpState& state = Address(window);
  switch (message) {
    case IPM_CLEARADDRESS:
      SetAll(window, std::nullopt);
      return 0;
    case IPM_SETADDRESS:
      SetAll(window, static_cast<DWORD>(lParam));
      return TRUE;
    case IPM_GETADDRESS: {
      DWORD address = 0;
      int filled = 0;
      for (int i = 0; i < 4; ++i)
        if (const auto& value = state.fields[static_cast<std::size_t>(i)].value) {
          // The cast comes before the shift because 192 << 24 does not fit in an int. Blank fields
          // leave their byte 0 and are told apart only by the returned count.
          address |= static_cast<DWORD>(*value) << (24 - 8 * i);
          ++filled;
        }
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = address;
      return filled;
    }
    case IPM_SETRANGE:
      if (wParam > 3) return FALSE;
      // The low byte is the lower bound and the next byte the upper: 0x6400 means 0 to 100. A
      // value already in the field stays until it is next typed or parsed.
      state.fields[wParam].low = static_cast<int>(lParam & 0xFF);
      state.fields[wParam].high = static_cast<int>((lParam >> 8) & 0xFF);
      return TRUE;
    case IPM_SETFOCUS:
      state.current = std::clamp(static_cast<int>(wParam), 0, 3);
      SetFocus(window);
      return 0;
    case IPM_ISBLANK:
      return Dotted(state).empty() ? TRUE : FALSE;
    case WM_SETTEXT:
      ParseText(window, controls::TextArgument(lParam));
      return TRUE;
    case WM_CHAR:
      Type(window, wParam);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_LEFT) state.current = std::max(state.current - 1, 0);
      if (wParam == VK_RIGHT) state.current = std::min(state.current + 1, 3);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window);
      return 0;
    case WM_GETDLGCODE:
      // Asks a dialog to leave characters and arrow keys to this control instead of using them for
      // navigation.
      return DLGC_WANTCHARS | DLGC_WANTARROWS;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
