/*
 * Byte-level helpers on 8-bit strings: case folding that touches only a..z, trimming of the space
 * character, ordinal and ASCII-case-insensitive comparison built on one template, and conversions
 * between integers and decimal or "$"-hexadecimal text. The locale-aware comparison is passed on
 * to CompareAnsiLocaleText.
 */
#include "foundation/text_functions.h"

#include "foundation/platform_codepage.h"

namespace lexvarn {

namespace {

unsigned char UpperAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

// With kFold both bytes are upper-cased before they are compared, so "abc" against "ABD" gives 'C'
// - 'D' = -1. Bytes compare as unsigned, so 0x80 sorts after 'z'.
template <bool kFold>
int CompareBytes(const std::string& a, const std::string& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (kFold) {
      x = UpperAscii(x);
      y = UpperAscii(y);
    }
    if (x != y) return int(x) - int(y);
  }
  // When one string is a prefix of the other, the length difference decides: "ab" against "abc"
  // gives -1. It is clamped so that it fits an int.
  const int64_t d = int64_t(a.size()) - int64_t(b.size());
  if (d > 2147483647) return 2147483647;
  if (d < -2147483647) return -2147483647;
  return int(d);
}

}  // namespace

std::string UpperCaseAscii(const std::string& s) {
  std::string r(s);
  for (char& c : r) c = char(UpperAscii(static_cast<unsigned char>(c)));
  return r;
}

std::string TrimSpaces(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}

int CompareStrOrdinal(const std::string& a, const std::string& b) { return CompareBytes<false>(a, b); }

int CompareTextAscii(const std::string& a, const std::string& b) { return CompareBytes<true>(a, b); }

int CompareAnsiText(const std::string& a, const std::string& b) { return CompareAnsiLocaleText(a, b); }

std::string IntToDecimal(int32_t n) { return Int64ToDecimal(n); }

std::string Int64ToDecimal(int64_t n) {
  // Works on the magnitude as unsigned, so the most negative value is spelled too.
  uint64_t magnitude = n < 0 ? 0 - uint64_t(n) : uint64_t(n);
  // Twenty digits are enough for any uint64_t. They are stored lowest first and then emitted in
  // reverse.
  char digits[24];
  int k = 0;
  do {
    digits[k++] = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::string r;
  if (n < 0) r += '-';
  while (k > 0) r += digits[--k];
  return r;
}

int32_t DecimalToIntOrZero(const std::string& s) {
  size_t i = 0;
  bool negative = false;
  // Only one sign is taken. "+" is accepted and changes nothing.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  if (i < s.size() && s[i] == '$') {
    ++i;
    // A bare "$" or "-$" is not a number and gives 0.
    if (i == s.size()) return 0;
    uint64_t value = 0;
    for (; i < s.size(); ++i) {
      const char c = s[i];
      int digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        return 0;
      value = value * 16 + uint64_t(digit);
      // This is checked after every digit, so value can never overflow. Nine or more significant
      // hex digits give 0.
      if (value > 0xFFFFFFFFu) return 0;
    }
    // Hexadecimal spells the 32 bits: $FFFFFFFF is -1.
    const uint32_t bits = uint32_t(value);
    return int32_t(negative ? 0u - bits : bits);
  }
  // An empty string, or a sign with no digits after it, gives 0.
  if (i == s.size()) return 0;
  int64_t value = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    // The magnitude may reach 2147483648 so that "-2147483648" can pass. "2147483648" without a
    // sign is turned down at the range check below.
    if (value > int64_t(2147483648)) return 0;
  }
  if (negative) value = -value;
  if (value > 2147483647 || value < -2147483648LL) return 0;
  return int32_t(value);
}

}  // namespace lexvarn
