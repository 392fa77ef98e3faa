/*
 * Converts between UTF-8, UTF-16 and 8-bit code pages and guesses the encoding of raw text bytes.
 * ReadUtf8Sequence is the one UTF-8 decoder behind every UTF-8 routine, so all of them agree on
 * what is malformed. ReadTextBytes first looks for a byte-order mark, then weighs UTF-8 against
 * the byte statistics of LooksLikeUtf16. When neither fits, it decodes the sample with each
 * candidate code page and scores it by the oddities DecodingFaults counts, offset by an optional
 * language fit. Character classes come from a C.UTF-8 locale created once.
 */
#include "foundation/text_encoding.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <array>

#include "foundation/platform_codepage.h"

namespace lexvarn {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

enum class TSequence { Good, Malformed, Cut };

// Reads the UTF-8 sequence that starts at bytes[i] into *code and *length.
// Cut: too few bytes are left, and all that are left continue the sequence.
TSequence ReadUtf8Sequence(std::string_view bytes, size_t i, uint32_t* code, size_t* length) {
  // ASCII bytes form a sequence of one byte.
  const auto c = static_cast<uint8_t>(bytes[i]);
  if (c < 0x80) {
    *code = c;
    *length = 1;
    return TSequence::Good;
  }
  size_t extra;
  uint32_t cp;
  // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5..0xFF lie beyond
  // U+10FFFF. They fall to Malformed together with stray continuation bytes.
  if (c >= 0xC2 && c <= 0xDF) {
    extra = 1;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    extra = 2;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    extra = 3;
    cp = c & 0x07;
  } else {
    return TSequence::Malformed;
  }
  const size_t n = bytes.size();
  // n - i <= extra means fewer than extra continuation bytes follow. For "\xE2\x82" at the end, n
  // - i is 2 with extra 2, and since 0x82 continues the sequence the result is Cut.
  if (n - i <= extra) {
    for (size_t k = i + 1; k < n; ++k) {
      if ((static_cast<uint8_t>(bytes[k]) & 0xC0) != 0x80) return TSequence::Malformed;
    }
    return TSequence::Cut;
  }
  for (size_t k = 1; k <= extra; ++k) {
    const auto cc = static_cast<uint8_t>(bytes[i + k]);
    if ((cc & 0xC0) != 0x80) return TSequence::Malformed;
    cp = cp << 6 | (cc & 0x3F);
  }
  // Overlong three- and four-byte forms are rejected here; the lead byte range already excluded
  // two-byte overlongs.
  if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)) return TSequence::Malformed;
  // Surrogate code points and values above U+10FFFF, such as F4 90 80 80, are not characters.
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return TSequence::Malformed;
  *code = cp;
  *length = extra + 1;
  return TSequence::Good;
}

void AppendUtf16(std::u16string& out, uint32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    // For U+1F600, subtracting 0x10000 leaves 0xF600, which gives the pair 0xD83D, 0xDE00.
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else {
    out += static_cast<char16_t>(cp);
  }
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Unit i takes bytes 2i and 2i+1, and the caller guarantees that both exist.
char16_t UnitAt(std::string_view bytes, size_t i, bool big_endian) {
  const auto b0 = static_cast<uint8_t>(bytes[2 * i]);
  const auto b1 = static_cast<uint8_t>(bytes[2 * i + 1]);
  return static_cast<char16_t>(big_endian ? (b0 << 8) | b1 : (b1 << 8) | b0);
}

// A code unit that no plain text holds.
bool IsForbiddenUnit(char16_t unit) {
  // Tab, line feed, form feed and carriage return are the only control units allowed; 0xFFFE and
  // 0xFFFF are noncharacters.
  if (unit < 0x20) return unit != 0x09 && unit != 0x0A && unit != 0x0C && unit != 0x0D;
  return unit == 0xFFFE || unit == 0xFFFF;
}

bool IsBlank(char16_t unit) { return unit == 0x09 || unit == 0x0A || unit == 0x0D || unit == 0x20; }

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

constexpr std::string_view kMarkLe("\xFF\xFE", 2);
constexpr std::string_view kMarkBe("\xFE\xFF", 2);
constexpr std::string_view kMarkUtf8("\xEF\xBB\xBF", 3);

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = text[i];
    // A high surrogate followed by a low one forms a pair; an unpaired surrogate, high or low,
    // becomes U+FFFD.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((uint32_t{u} - 0xD800) << 10) + (uint32_t{text[i + 1]} - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    uint32_t cp = 0;
    size_t length = 0;
    if (ReadUtf8Sequence(text, i, &cp, &length) == TSequence::Good) {
      AppendUtf16(out, cp);
      i += length;
    } else {
      // Each byte of a bad or cut sequence becomes one U+FFFD, and decoding resumes at the next
      // byte.
      out += kReplacement;
      ++i;
    }
  }
  return out;
}

bool Utf8ToUtf16(std::string_view bytes, std::u16string& text, std::string* error) {
  // Never more units than bytes: written in place, cut to size at the end.
  text.resize(bytes.size());
  char16_t* out = text.data();
  size_t i = 0;
  while (i < bytes.size()) {
    // A run of ASCII is copied unit by unit without decoding.
    if (static_cast<uint8_t>(bytes[i]) < 0x80) {
      *out++ = static_cast<char16_t>(bytes[i++]);
      continue;
    }
    uint32_t cp = 0;
    size_t length = 0;
    // Cut and Malformed both stop with the text decoded so far and report the offset of the first
    // byte of the offending sequence.
    switch (ReadUtf8Sequence(bytes, i, &cp, &length)) {
      case TSequence::Good:
        if (cp >= 0x10000) {
          cp -= 0x10000;
          *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
          *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
          *out++ = static_cast<char16_t>(cp);
        }
        i += length;
        break;
      case TSequence::Cut:
        text.resize(static_cast<size_t>(out - text.data()));
        *error = "incomplete UTF-8 sequence at byte offset " + std::to_string(i);
        return false;
      case TSequence::Malformed:
        text.resize(static_cast<size_t>(out - text.data()));
        *error = "invalid UTF-8 at byte offset " + std::to_string(i);
        return false;
    }
  }
  text.resize(static_cast<size_t>(out - text.data()));
  return true;
}

size_t ValidUtf8Length(std::string_view bytes, bool allow_cut_end) {
  size_t i = 0;
  while (i < bytes.size()) {
    uint32_t cp = 0;
    size_t length = 0;
    switch (ReadUtf8Sequence(bytes, i, &cp, &length)) {
      case TSequence::Good:
        i += length;
        break;
      case TSequence::Cut:
        // With allow_cut_end, a cut final sequence is left out, and the length of the valid prefix
        // before it is returned.
        return allow_cut_end ? i : kInvalidUtf8;
      case TSequence::Malformed:
        return kInvalidUtf8;
    }
  }
  return bytes.size();
}

bool IsValidUtf8(std::string_view bytes) { return ValidUtf8Length(bytes, false) == bytes.size(); }

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    uint32_t cp = 0;
    size_t length = 0;
    if (ReadUtf8Sequence(text, i, &cp, &length) == TSequence::Good) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      // U+FFFD encoded in UTF-8, one for each rejected byte.
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

size_t Utf8WithoutCutCharacter(std::string_view bytes) {
  // Looks back at most three bytes for a lead byte. If its sequence needs more bytes than remain,
  // the length without it is returned: for "ab\xE2\x82", the lead 0xE2 is two back and needs
  // three, so 2 is returned.
  for (size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto b = static_cast<uint8_t>(bytes[bytes.size() - back]);
    if ((b & 0xC0) == 0x80) continue;
    const size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return need > back ? bytes.size() - back : bytes.size();
  }
  // An empty string, or three trailing continuation bytes with no lead in reach, keeps the full
  // length.
  return bytes.size();
}

std::u16string Utf16FromBytes(std::string_view bytes, bool big_endian) {
  // An odd final byte is dropped.
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = UnitAt(bytes, i, big_endian);
  return text;
}

bool LooksLikeUtf16(std::string_view bytes, bool big_endian) {
  // Odd byte counts and texts shorter than one unit are never taken for UTF-16.
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
  const size_t n = bytes.size() / 2;
  // Distinct high and low bytes are counted with one seen flag per byte value.
  std::array<bool, 256> high_seen{};
  std::array<bool, 256> low_seen{};
  size_t high_distinct = 0;
  size_t low_distinct = 0;
  size_t zero_high = 0;
  size_t zero_low = 0;
  size_t blanks = 0;          // tab, line feed, carriage return, space
  size_t swapped_blanks = 0;  // the same units with their bytes swapped
  size_t below_100 = 0;
  size_t private_use = 0;
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = UnitAt(bytes, i, big_endian);
    if (IsForbiddenUnit(u)) return false;
    // A low surrogate that no high one precedes rejects the text.
    if (u >= 0xDC00 && u <= 0xDFFF) return false;
    // A high surrogate in the last unit is not checked, and it is counted like any other unit.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
      const char16_t next = UnitAt(bytes, i + 1, big_endian);
      if (next < 0xDC00 || next > 0xDFFF) return false;
      ++i;
      continue;
    }
    if (u >= 0xE000 && u <= 0xF8FF) ++private_use;
    if (u < 0x100) ++below_100;
    const auto high = static_cast<uint8_t>(u >> 8);
    const auto low = static_cast<uint8_t>(u & 0xFF);
    if (high == 0) ++zero_high;
    if (low == 0) ++zero_low;
    if (IsBlank(u)) ++blanks;
    // Swapping the bytes shows how the unit reads in the other byte order: "\x00\x20" read
    // little-endian is 0x2000, which swapped is a space, so it counts against little-endian.
    if (IsBlank(static_cast<char16_t>(low << 8 | high))) ++swapped_blanks;
    if (!high_seen[high]) {
      high_seen[high] = true;
      ++high_distinct;
    }
    if (!low_seen[low]) {
      low_seen[low] = true;
      ++low_distinct;
    }
  }
  // More than one private-use unit in ten rejects the text.
  if (private_use * 10 > n) return false;
  // Blanks and line breaks put their zero byte where the byte order wants it.
  if (swapped_blanks > blanks) return false;
  if (blanks > swapped_blanks) return true;
  // When at least half the units lie below U+0100, as in Latin-1 text, the text is taken for
  // UTF-16.
  if (below_100 * 2 >= n) return true;
  // From eight units on, a text whose high bytes vary much less than its low bytes, as text in one
  // script block does, is accepted.
  if (n >= 8 && high_distinct * 3 <= low_distinct * 2) return true;
  // Short texts: few high bytes, and no more zero bytes in the low byte.
  return zero_low <= zero_high && high_distinct <= std::max<size_t>(low_distinct / 3, 2);
}

TDetectedEncoding DetectTextEncoding(std::string_view bytes) {
  if (StartsWith(bytes, kMarkLe)) return {TTextEncoding::Utf16Le, kMarkLe.size()};
  if (StartsWith(bytes, kMarkBe)) return {TTextEncoding::Utf16Be, kMarkBe.size()};
  if (StartsWith(bytes, kMarkUtf8)) return {TTextEncoding::Utf8, kMarkUtf8.size()};
  // A single zero byte anywhere makes the UTF-16 tests run before UTF-8 wins.
  const bool has_zero = bytes.find('\0') != std::string_view::npos;
  const bool utf8 = ValidUtf8Length(bytes, true) != kInvalidUtf8;
  // Without a zero byte, valid UTF-8 decides: every pair of such bytes would
  // also make a unit, but almost all UTF-16 text holds a zero byte.
  if (!has_zero && utf8) return {TTextEncoding::Utf8, 0};
  // Little-endian is tried first, on the even-length prefix, so a trailing odd byte does not
  // prevent it; big-endian needs an even length.
  if (LooksLikeUtf16(bytes.substr(0, bytes.size() & ~size_t{1}), false)) return {TTextEncoding::Utf16Le, 0};
  if (bytes.size() % 2 == 0 && LooksLikeUtf16(bytes, true)) return {TTextEncoding::Utf16Be, 0};
  // Valid UTF-8 that holds a zero byte and fits neither byte order is still taken for UTF-8.
  if (utf8) return {TTextEncoding::Utf8, 0};
  return {TTextEncoding::EightBit, 0};
}

bool IsUnicodeText(std::string_view bytes) {
  // Only little-endian detection counts, with or without a mark.
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
  return DetectTextEncoding(bytes).Encoding == TTextEncoding::Utf16Le;
}

const std::vector<uint32_t>& EightBitCodePages() {
  // The order matters: DetectCodePage takes the first page as its start and keeps an earlier page
  // when scores are equal.
  static const std::vector<uint32_t> pages = {1252,  1250, 1251,  1253,  1254,  1257,  1255,  1256, 20866,
                                              21866, 866,  28592, 28595, 28597, 28598, 28599, 874};
  return pages;
}

const std::vector<uint32_t>& TextFileEncodings() {
  static const std::vector<uint32_t> encodings = [] {
    // The three Unicode encodings come first, then the 8-bit pages in the same order.
    std::vector<uint32_t> all = {kEncodingUtf8, kEncodingUtf16Le, kEncodingUtf16Be};
    all.insert(all.end(), EightBitCodePages().begin(), EightBitCodePages().end());
    return all;
  }();
  return encodings;
}

std::string EncodingName(uint32_t encoding) {
  switch (encoding) {
    case kEncodingUtf8:
      return "UTF-8";
    case kEncodingUtf16Le:
      return "UTF-16 LE";
    case kEncodingUtf16Be:
      return "UTF-16 BE";
    case 20866:
      return "KOI8-R";
    case 21866:
      return "KOI8-U";
    case 866:
      return "DOS-866";
    default:
      break;
  }
  const std::vector<uint32_t>& pages = EightBitCodePages();
  if (std::find(pages.begin(), pages.end(), encoding) == pages.end()) return {};
  // 28592 gives "ISO-8859-2" and 1251 gives "Windows-1251"; an encoding outside the list gets an
  // empty name.
  if (encoding >= 28591 && encoding <= 28599) return "ISO-8859-" + std::to_string(encoding - 28590);
  return "Windows-" + std::to_string(encoding);
}

namespace {

enum class TScript { Latin, Greek, Cyrillic, Hebrew, Arabic, Thai, Other };
constexpr size_t kScriptCount = 7;

locale_t CharacterLocale() {
  // The locale is created on first use. If C.UTF-8 is unavailable it stays null, and every
  // locale-based test below answers false.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
  return locale;
}

// Combining marks of the scripts of the 8-bit code pages: they belong to the
// word they stand in.
bool IsMark(char16_t c) {
  // Covers combining accents, Hebrew points, Arabic vowel signs and Thai vowels and tone marks,
  // leaving out the Hebrew punctuation within that range.
  return (c >= 0x0300 && c <= 0x036F) ||
         (c >= 0x05B0 && c <= 0x05C7 && c != 0x05BE && c != 0x05C0 && c != 0x05C3 && c != 0x05C6) ||
         (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
         (c >= 0x0E47 && c <= 0x0E4E);
}

bool IsWordLetter(char16_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (IsMark(c)) return true;
  // Surrogates are never letters, so a surrogate pair ends a word.
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  const locale_t locale = CharacterLocale();
  return locale != locale_t(nullptr) && iswalpha_l(static_cast<wint_t>(c), locale) != 0;
}

TScript ScriptOf(char16_t c) {
  if (c < 0x0370) return TScript::Latin;  // with IPA, modifier letters and combining accents
  if (c >= 0x0370 && c <= 0x03FF) return TScript::Greek;
  if (c >= 0x0400 && c <= 0x052F) return TScript::Cyrillic;
  if (c >= 0x0590 && c <= 0x05FF) return TScript::Hebrew;
  // Arabic presentation forms count as Arabic too.
  if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFEFF)) return TScript::Arabic;
  if (c >= 0x0E00 && c <= 0x0E7F) return TScript::Thai;
  return TScript::Other;
}

bool IsUpper(char16_t c) {
  const locale_t locale = CharacterLocale();
  return locale != locale_t(nullptr) && iswupper_l(static_cast<wint_t>(c), locale) != 0;
}

bool IsLower(char16_t c) {
  const locale_t locale = CharacterLocale();
  return locale != locale_t(nullptr) && iswlower_l(static_cast<wint_t>(c), locale) != 0;
}

bool IsControl(char16_t c) {
  // Unlike IsForbiddenUnit, vertical tab is allowed here, and the C1 range 0x7F..0x9F counts as
  // control.
  if (c < 0x20) return c != u'\t' && c != u'\n' && c != u'\v' && c != u'\f' && c != u'\r';
  return c >= 0x7F && c <= 0x9F;
}

// Punctuation, spaces and signs that text of the 8-bit code pages holds.
bool IsCommonSign(char16_t c) {
  // ASCII is never counted as a fault.
  if (c < 0x80) return true;
  switch (c) {
    case 0x00A0:
    case 0x00A7:
    case 0x00A9:
    case 0x00AB:
    case 0x00AE:
    case 0x00B0:
    case 0x00B7:
    case 0x00BB:
    case 0x0387:
    case 0x05BE:
    case 0x05C0:
    case 0x05C3:
    case 0x05F3:
    case 0x05F4:
    case 0x060C:
    case 0x061B:
    case 0x061F:
    case 0x066A:
    case 0x0E3F:
    case 0x0E46:
    case 0x0E4F:
    case 0x2013:
    case 0x2014:
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2022:
    case 0x2026:
    case 0x20AC:
    case 0x2116:
      return true;
    default:
      break;
  }
  if (c >= 0x200C && c <= 0x200F) return true;  // joiners and direction marks
  if (c >= 0x0660 && c <= 0x0669) return true;  // Arabic-Indic digits
  if (c >= 0x0E50 && c <= 0x0E59) return true;  // Thai digits
  const locale_t locale = CharacterLocale();
  // Any other space or digit the locale knows is common too.
  return locale != locale_t(nullptr) &&
         (iswspace_l(static_cast<wint_t>(c), locale) != 0 || iswdigit_l(static_cast<wint_t>(c), locale) != 0);
}

// Signs that stand inside words: apostrophe, middle dot, hyphens, joiners,
// Hebrew geresh, gershayim and maqaf.
bool IsWordSign(char16_t c) {
  return c == 0x2019 || c == 0x00B7 || c == 0x00AD || c == 0x2010 || c == 0x2011 || (c >= 0x200C && c <= 0x200F) ||
         c == 0x05BE || c == 0x05F3 || c == 0x05F4;
}

// Thai vowels and tone marks that follow their consonant.
bool IsThaiFollower(char16_t c) {
  return c == 0x0E30 || c == 0x0E31 || (c >= 0x0E33 && c <= 0x0E3A) || c == 0x0E45 || (c >= 0x0E47 && c <= 0x0E4E);
}

// Box drawing, blocks and the mathematical signs of the DOS and KOI8 pages.
bool IsPseudographic(char16_t c) {
  return (c >= 0x2500 && c <= 0x25FF) || (c >= 0x2219 && c <= 0x221A) || c == 0x2248 || c == 0x2264 || c == 0x2265 ||
         c == 0x2320 || c == 0x2321 || c == 0x00B2 || c == 0x00F7;
}

constexpr double kUndefinedFault = 8;    // U+FFFD and control characters
constexpr double kMixedScriptFault = 3;  // per letter outside the word's main script
constexpr double kInnerSignFault = 2;    // a sign between two letters, beyond its own fault
constexpr double kSignFault = 1;
constexpr double kPseudographicFault = 2;
constexpr double kCaseFault = 2;   // a small letter followed by a capital
constexpr double kOrderFault = 2;  // a Thai vowel or mark that begins a word

double WordFaults(std::u16string_view word) {
  std::array<size_t, kScriptCount> scripts{};
  size_t ascii = 0;
  size_t accented = 0;
  // A word that begins with a Thai follower is out of order. The caller never passes an empty
  // word.
  double faults = IsThaiFollower(word[0]) ? kOrderFault : 0;
  for (size_t i = 0; i < word.size(); ++i) {
    const char16_t c = word[i];
    const TScript script = ScriptOf(c);
    ++scripts[static_cast<size_t>(script)];
    // Marks count in the script tally but are skipped by the accent and case checks.
    if (IsMark(c)) continue;
    if (script == TScript::Latin) ++(c < 0x80 ? ascii : accented);
    // "wOrd" gets one kCaseFault for the step from small to capital.
    if (i > 0 && IsLower(word[i - 1]) && IsUpper(c)) faults += kCaseFault;
  }
  size_t letters = 0;
  size_t main = 0;
  for (size_t n : scripts) {
    letters += n;
    main = std::max(main, n);
  }
  // Letters outside the majority script cost 3 each, so four Cyrillic letters and one Latin letter
  // give 3.
  faults += kMixedScriptFault * static_cast<double>(letters - main);
  // Latin words of more accented letters than plain ones are 8-bit text of
  // another script read in a Latin code page.
  if (accented >= 2 && accented > ascii) faults += static_cast<double>(accented - ascii);
  return faults;
}

}  // namespace

double DecodingFaults(std::u16string_view text) {
  double faults = 0;
  size_t word_start = 0;
  bool in_word = false;
  const size_t n = text.size();
  // The loop runs one step past the end on a space, so the last word is scored.
  for (size_t i = 0; i <= n; ++i) {
    const char16_t c = i < n ? text[i] : u' ';
    const bool letter = i < n && IsWordLetter(c);
    if (letter) {
      if (!in_word) word_start = i;
      in_word = true;
      continue;
    }
    if (in_word) faults += WordFaults(text.substr(word_start, i - word_start));
    in_word = false;
    if (i == n) break;
    // U+FFFD and control characters weigh most: they appear where a code page maps a byte to
    // nothing or to a control.
    if (c == 0xFFFD || IsControl(c)) {
      faults += kUndefinedFault;
    } else if (IsPseudographic(c)) {
      faults += kPseudographicFault;
    } else {
      if (!IsCommonSign(c)) faults += kSignFault;
      // A non-ASCII sign with a letter on each side costs extra beyond its own fault. Word signs
      // such as the apostrophe are exempt.
      if (c >= 0x80 && !IsWordSign(c) && i > 0 && i + 1 < n && IsWordLetter(text[i - 1]) && IsWordLetter(text[i + 1]))
        faults += kInnerSignFault;
    }
  }
  return faults;
}

uint32_t DetectCodePage(std::string_view bytes, const std::vector<uint32_t>& candidates, const TLanguageFit& fit) {
  // Empty candidates mean the built-in page list.
  const std::vector<uint32_t>& pages = candidates.empty() ? EightBitCodePages() : candidates;
  constexpr size_t kSample = 65536;
  // Only the first 64 KiB are decoded for each page.
  const std::string sample(bytes.substr(0, kSample));
  size_t non_ascii = 0;
  for (char c : sample) non_ascii += static_cast<uint8_t>(c) >= 0x80 ? 1 : 0;
  uint32_t best = pages.empty() ? 1252 : pages.front();
  double best_score = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    const std::u16string text = CodePageToWide(sample, pages[i]);
    // One fault for every non-ASCII byte weighs as much as the whole range of
    // the fit.
    const double faults = DecodingFaults(text) / static_cast<double>(std::max<size_t>(non_ascii, 1));
    // Without a fit the score is just the negated faults per non-ASCII byte: 20 faults over 10
    // such bytes score -2.
    const double score = (fit ? fit(text) : 0) - faults;
    // The first page is always taken, and a later one only on a strictly higher score.
    if (i == 0 || score > best_score) {
      best = pages[i];
      best_score = score;
    }
  }
  return best;
}

std::u16string DecodeTextAs(std::string_view bytes, uint32_t encoding, bool cut) {
  switch (encoding) {
    case kEncodingUtf16Le:
      // A mark is skipped when present; otherwise the units are read from the first byte.
      return Utf16FromBytes(StartsWith(bytes, kMarkLe) ? bytes.substr(kMarkLe.size()) : bytes, false);
    case kEncodingUtf16Be:
      return Utf16FromBytes(StartsWith(bytes, kMarkBe) ? bytes.substr(kMarkBe.size()) : bytes, true);
    case kEncodingUtf8: {
      const std::string_view content = StartsWith(bytes, kMarkUtf8) ? bytes.substr(kMarkUtf8.size()) : bytes;
      const size_t valid = ValidUtf8Length(content, cut);
      // With cut, a cut final character is dropped. Invalid content is still decoded, each bad
      // byte becoming U+FFFD.
      return Utf8ToUtf16(valid == kInvalidUtf8 ? content : content.substr(0, valid));
    }
    default:
      return CodePageToWide(std::string(bytes), encoding);
  }
}

TDecodedText ReadTextBytes(std::string_view bytes, bool cut, const std::vector<uint32_t>& candidates,
                           const TLanguageFit& fit) {
  const TDetectedEncoding found = DetectTextEncoding(bytes);
  switch (found.Encoding) {
    case TTextEncoding::Utf16Le:
      // MarkSize is 0 when detection found no mark.
      return {Utf16FromBytes(bytes.substr(found.MarkSize), false), kEncodingUtf16Le};
    case TTextEncoding::Utf16Be:
      return {Utf16FromBytes(bytes.substr(found.MarkSize), true), kEncodingUtf16Be};
    case TTextEncoding::Utf8:
      // A mark says UTF-8 even before malformed bytes; without one only valid
      // UTF-8 is taken for it.
      if (found.MarkSize > 0 || ValidUtf8Length(bytes, cut) != kInvalidUtf8)
        return {DecodeTextAs(bytes, kEncodingUtf8, cut), kEncodingUtf8};
      // Detection accepts a cut final sequence, so with cut false such bytes fall through to the
      // code page guess.
      break;
    case TTextEncoding::EightBit:
      break;
  }
  // Text found to be 8-bit, and UTF-8 refused above, is decoded with the best-scoring page, and
  // that page is returned beside the text.
  const uint32_t page = DetectCodePage(bytes, candidates, fit);
  return {CodePageToWide(std::string(bytes), page), page};
}

// Keeps only the text, dropping the encoding that ReadTextBytes found with its default candidates
// and fit.
std::u16string DecodeTextFile(std::string_view bytes, bool cut) { return ReadTextBytes(bytes, cut).Text; }

}  // namespace lexvarn
