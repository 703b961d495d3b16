#pragma once
// "{0}"-style formatting of interface texts with values: "Level {0}" with "3" gives
// "Level 3". An item is {index[,width][:format]}; "{{" and "}}" are literal braces; a numeric
// value takes a format of zeros ("{0:00}" pads to two digits). Translations are content, so
// nothing here throws: a stray brace, an item with a bad index or one that names a value
// that is not there is shown as written.
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::string FormatComposite(std::string_view format, const std::vector<std::string>& values);

}  // namespace game
