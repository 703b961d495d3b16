#pragma once
// UTF-8 to code points and back for texts and the input field. Malformed bytes become
// U+FFFD rather than vanishing, so a bad string still shows where it went wrong.
#include <string>
#include <string_view>

namespace eng {

void DecodeUtf8(std::string_view text, std::u32string& out);
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(char32_t codepoint, std::string& out);
std::string EncodeUtf8(std::u32string_view text);
// Byte length of the string without its last code point (0 for an empty string).
size_t Utf8DropLast(std::string_view text);

}  // namespace eng
