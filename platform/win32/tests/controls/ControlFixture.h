#pragma once
// A parent window for control tests: it records the notifications its controls send and can
// answer chosen messages; and a table runner for "message in, result and notifications out".
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "win32/Windows.h"

// One notification as the parent heard it: WM_COMMAND, WM_NOTIFY or a scroll message.
struct SNotice {
  UINT message;
  int id;
  UINT code;
  bool operator==(const SNotice&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SNotice& n) {
  return out << "{" << n.message << ", " << n.id << ", " << static_cast<int>(n.code) << "}";
}

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sCurrent = this;
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &ParentProcedure;
    windowClass.lpszClassName = "ControlParent";
    RegisterClass(&windowClass);
    parent = CreateWindowEx(0, "ControlParent", "parent", WS_VISIBLE, 0, 0, 400, 300, nullptr,
                            nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    answers.clear();
    DestroyWindow(parent);
    UnregisterClass("ControlParent", nullptr);
    sCurrent = nullptr;
  }

  HWND Make(LPCSTR className, DWORD style, LPCSTR text = "", int id = 100, int w = 120,
            int h = 60) {
    return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, parent,
                          reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
  }

  static std::string TextOf(HWND window) {
    char text[512];
    GetWindowText(window, text, sizeof text);
    return text;
  }

  // The notifications since the last call.
  std::vector<SNotice> Take() { return std::exchange(notices, {}); }

  // One step of a table: a message with its arguments (a text argument goes as lParam), the
  // result it must give and the notifications it must cause.
  struct SStep {
    const char* what;
    UINT message;
    WPARAM wParam;
    std::variant<LPARAM, const char*> lParam;
    LRESULT result;
    std::vector<SNotice> notices;
  };

  void Run(HWND control, const std::vector<SStep>& steps) {
    Take();
    for (const SStep& step : steps) {
      const LPARAM lParam = std::holds_alternative<const char*>(step.lParam)
                                ? reinterpret_cast<LPARAM>(std::get<const char*>(step.lParam))
                                : std::get<LPARAM>(step.lParam);
      EXPECT_EQ(SendMessage(control, step.message, step.wParam, lParam), step.result) << step.what;
      EXPECT_EQ(Take(), step.notices) << step.what;
    }
  }

  HWND parent = nullptr;
  std::vector<SNotice> notices;
  // Answers the parent gives to chosen messages (WM_MEASUREITEM, WM_COMPAREITEM ...).
  std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> answers;

 private:
  static LRESULT ParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlTest* test = sCurrent;
    if (test && message == WM_COMMAND)
      test->notices.push_back({message, LOWORD(wParam), HIWORD(wParam)});
    if (test && message == WM_NOTIFY) {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      test->notices.push_back({message, static_cast<int>(header->idFrom), header->code});
    }
    if (test && (message == WM_HSCROLL || message == WM_VSCROLL))
      test->notices.push_back({message, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam)});
    if (test) {
      auto found = test->answers.find(message);
      if (found != test->answers.end()) return found->second(wParam, lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
  }
  static inline ControlTest* sCurrent = nullptr;
};

inline SNotice Command(int id, UINT code) { return {WM_COMMAND, id, code}; }
inline SNotice Notify(int id, UINT code) { return {WM_NOTIFY, id, code}; }
