#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tt {

// Code points of UTF-8 text; a malformed byte becomes U+FFFD and decoding goes on.
std::u32string utf8_decode(std::string_view text);
std::string utf8_encode(char32_t code_point);
std::size_t utf8_length(std::string_view text);
// The text split into characters, each as its own UTF-8 string ("ЛУ" -> {"Л", "У"}).
std::vector<std::string> utf8_characters(std::string_view text);

}  // namespace tt
