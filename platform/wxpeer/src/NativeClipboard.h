#pragma once
// The desktop's clipboard as the toolkit reaches it: text only.
#include <optional>
#include <string>

namespace nativeclip {

// Nullopt when the clipboard holds no text.
std::optional<std::string> Read();
// Null empties the clipboard.
void Write(const std::string* text);

}  // namespace nativeclip
