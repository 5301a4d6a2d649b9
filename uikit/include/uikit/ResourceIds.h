#pragma once
// The ids of the toolkit's own resources (uikit/src/Resources.cpp).
namespace uikit {

constexpr int kSelectorDialogId = 10003;
constexpr int kIpPrompterDialogId = 10004;
constexpr int kRepeatPrompterDialogId = 10005;
constexpr int kPrompterDialogId = 10006;
constexpr int kProgressDialogId = 10008;
constexpr int kErrorDialogId = 10010;
constexpr int kExpandPanelDialogId = 10011;

}  // namespace uikit
