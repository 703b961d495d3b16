#pragma once
// Upper and lower case for interface texts in UTF-8, beyond ASCII: Latin (with its
// accented and extended letters), Greek and Cyrillic, and the full-width Latin letters of
// CJK fonts. Letters of scripts without case (CJK, Arabic, digits) pass through as they are,
// and so do colour tags (<color=red>), which would stop parsing if their name changed case.
// Mappings are one letter to one letter, so a text keeps its length in letters (ß stays ß).
#include <string>
#include <string_view>

namespace game {

char32_t ToUpperLetter(char32_t c);
char32_t ToLowerLetter(char32_t c);

std::string ToUpperText(std::string_view text);
// A capital sigma that ends a word becomes the final form ς.
std::string ToLowerText(std::string_view text);

}  // namespace game
