#pragma once
// The ids of the toolkit's own resources (uikit/src/Resources.cpp).
namespace uikit {

// The frozen screen the user drags a rectangle on: no controls.
constexpr int kDesktopDialogId = 10002;
constexpr int kSelectorDialogId = 10003;
constexpr int kIpPrompterDialogId = 10004;
constexpr int kRepeatPrompterDialogId = 10005;
constexpr int kPrompterDialogId = 10006;
constexpr int kProgressDialogId = 10008;
constexpr int kAboutDialogId = 10009;
constexpr int kErrorDialogId = 10010;
constexpr int kExpandPanelDialogId = 10011;
constexpr int kEditPanelDialogId = 10012;

// The window picker's face (32 x 32) and the cursor of its drag.
constexpr int kPickerIconId = 10083;
constexpr int kPickerCursorId = 10085;

// The drawn push button's five faces (focused, default, normal, pressed, disabled).
constexpr int kXpButtonBitmapId = 10088;
// The format bar's faces: normal, pressed and checked of bold (10040-10042), italic, underline,
// align left, align centre and align right (10055-10057).
constexpr int kBoldBitmapId = 10040;
constexpr int kItalicBitmapId = 10043;
constexpr int kUnderlineBitmapId = 10046;
constexpr int kAlignLeftBitmapId = 10049;
constexpr int kAlignCenterBitmapId = 10052;
constexpr int kAlignRightBitmapId = 10055;

// Bitmaps: the maker's logo of the About box, the toolkit's splash picture, and the expander's
// faces (13 x 13), normal, pressed, focused, disabled and checked (expanded).
constexpr int kLogoBitmapId = 10058;
constexpr int kSplashBitmapId = 10059;
constexpr int kExpanderBitmapId = 10060;
constexpr int kExpanderPressedBitmapId = 10061;
constexpr int kExpanderFocusedBitmapId = 10062;
constexpr int kExpanderDisabledBitmapId = 10063;
constexpr int kExpanderCheckedBitmapId = 10064;

}  // namespace uikit
