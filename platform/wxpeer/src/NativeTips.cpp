/*
 * Walks a tooltip control's tools by index until TTM_ENUMTOOLS returns zero, fetches each tool's
 * text through a copy of its record, and collects at most one text per window.
 */
#include "NativeTips.h"

#include <algorithm>
#include <cstring>

namespace nativetip {

namespace {
constexpr int kLongestText = 1024;
}  // namespace

std::vector<std::pair<HWND, std::string>> ToolTexts(HWND tooltips) {
  std::vector<std::pair<HWND, std::string>> texts;
  TOOLINFO tool{};
  tool.cbSize = sizeof tool;
  for (WPARAM i = 0; SendMessage(tooltips, TTM_ENUMTOOLS, i, reinterpret_cast<LPARAM>(&tool)); ++i) {
    std::string text(kLongestText, '\0');
    TOOLINFO named = tool;
    named.lpszText = text.data();
    SendMessage(tooltips, TTM_GETTEXT, kLongestText, reinterpret_cast<LPARAM>(&named));
    text.resize(std::strlen(text.c_str()));
    HWND window = (tool.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.uId) : tool.hwnd;
    // An empty text is not recorded, so a later tool can still supply one for the same window.
    const bool known = std::any_of(texts.begin(), texts.end(), [&](const auto& each) { return each.first == window; });
    if (!text.empty() && !known) texts.emplace_back(window, text);
    tool.lpszText = nullptr;
  }
  return texts;
}

}  // namespace nativetip
