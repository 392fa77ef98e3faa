// Small functions on 8-bit strings.
#pragma once

#include <cstdint>
#include <string>

namespace lexvarn {

// a..z become A..Z; every other byte stays.
std::string UpperCaseAscii(const std::string& s);
// Removes the character 0x20 at both ends (tabs and other controls stay).
std::string TrimSpaces(const std::string& s);
// Byte by byte: the difference of the first differing bytes, or of the lengths.
int CompareStrOrdinal(const std::string& a, const std::string& b);
// As CompareStrOrdinal after folding a..z to upper case in both.
int CompareTextAscii(const std::string& a, const std::string& b);
// Case-insensitive comparison under the user's locale (negative, 0, positive).
int CompareAnsiText(const std::string& a, const std::string& b);
std::string IntToDecimal(int32_t n);
std::string Int64ToDecimal(int64_t n);
// The number s spells: an optional sign, then decimal digits or "$" and
// hexadecimal digits; 0 when s is not a well-formed 32-bit number.
int32_t DecimalToIntOrZero(const std::string& s);

}  // namespace lexvarn
