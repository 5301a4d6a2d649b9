#pragma once
// The ids of the toolkit's own resources (uikit/src/Resources.cpp).
namespace uikit {

constexpr int kSelectorDialogId = 10003;
constexpr int kIpPrompterDialogId = 10004;
constexpr int kRepeatPrompterDialogId = 10005;
constexpr int kPrompterDialogId = 10006;
constexpr int kProgressDialogId = 10008;
constexpr int kAboutDialogId = 10009;
constexpr int kErrorDialogId = 10010;
constexpr int kExpandPanelDialogId = 10011;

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
