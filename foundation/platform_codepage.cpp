/*
 * Converts text between UTF-16 and 8-bit code pages and compares it without regard to letter case.
 * UTF-8 pages go through the UTF-8 helpers, and the system ANSI page is UTF-8 here. Other pages
 * are given an iconv name by CodePageName and converted by IconvConvert, which puts a replacement
 * in for bad input and carries on. Comparisons decode UTF-16 to code points, lower-case each under
 * a C.UTF-8 locale, then collate under the locale named by LC_ALL, LC_COLLATE or LANG. Both
 * locales are created once, on first use, and kept for the process.
 */
#include "foundation/platform_codepage.h"

#include <iconv.h>
#include <locale.h>
#include <wchar.h>
#include <wctype.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lexvarn {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Decodes UTF-16 to code points; an unpaired surrogate gives U+FFFD.
template <typename Sink>
void DecodeUtf16(const std::u16string& text, Sink sink) {
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // A high and low pair joins into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
      // 0x200 = 0x1F600.
      sink(0x10000 + ((uint32_t(u) - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      sink(uint32_t(kReplacement));
    } else {
      sink(uint32_t(u));
    }
  }
}

bool IsUtf8CodePage(uint32_t code_page) {
  // kCodePageAnsi is resolved through SystemAnsiCodePage before the test.
  return code_page == kCodePageUtf8 || (code_page == kCodePageAnsi && SystemAnsiCodePage() == kCodePageUtf8);
}

// Converts with iconv, replacing what cannot be converted and going on.
// from_unit is the size of one input unit to skip on an invalid sequence.
template <typename Out>
void IconvConvert(const char* to, const char* from, const char* in, size_t in_left, size_t from_unit, Out& out,
                  const Out& replacement) {
  iconv_t cd = iconv_open(to, from);
  // iconv_open fails for the "-unknown-" name the callers pass when CodePageName gives an empty
  // name.
  if (cd == iconv_t(-1)) {
    // Unknown code page: ASCII passes, everything else is replaced.
    while (in_left >= from_unit) {
      unsigned value = 0;
      // The bytes of one input unit are copied into a zeroed value. Any value below 0x80 is taken
      // as ASCII.
      std::memcpy(&value, in, from_unit == 2 ? 2 : 1);
      if (value < 0x80)
        out += typename Out::value_type(value);
      else
        out += replacement;
      in += from_unit;
      in_left -= from_unit;
    }
    return;
  }
  using Unit = typename Out::value_type;
  // One scratch buffer is reused. Its contents are appended to out after every iconv call, so a
  // long input needs no large buffer.
  std::vector<char> buffer(4096);
  while (in_left > 0) {
    char* out_ptr = buffer.data();
    size_t out_left = buffer.size();
    char* in_ptr = const_cast<char*>(in);
    const size_t r = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    in = in_ptr;
    const size_t produced = buffer.size() - out_left;
    // Bytes produced become output units: for UTF-16 output, 2 bytes make one char16_t.
    out.append(reinterpret_cast<const Unit*>(buffer.data()), produced / sizeof(Unit));
    if (r != size_t(-1)) continue;
    // E2BIG only means the buffer is full; the loop drains it and calls again.
    if (errno == E2BIG) continue;
    // EILSEQ: an invalid or unconvertible sequence; EINVAL: cut at the end.
    out += replacement;
    // EINVAL marks an incomplete sequence at the very end, so nothing follows to resync on.
    if (errno == EINVAL) break;
    // One input unit is skipped, though never more than what remains.
    const size_t skip = in_left < from_unit ? in_left : from_unit;
    in += skip;
    in_left -= skip;
    // The conversion state is reset after the skip, so a stateful encoding starts clean on the
    // next unit.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* out_ptr = buffer.data();
  size_t out_left = buffer.size();
  // This last call with no input writes any closing sequence that a stateful encoding needs.
  iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
  out.append(reinterpret_cast<const Unit*>(buffer.data()), (buffer.size() - out_left) / sizeof(Unit));
  iconv_close(cd);
}

locale_t CaseLocale() {
  static locale_t loc = [] {
    // When C.UTF-8 is unavailable, newlocale gives a null locale and FoldCase falls back to
    // towlower under the global locale.
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return l;
  }();
  return loc;
}

const char* FirstSetVariable(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so the next name is tried.
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

// The user's collation locale, or nullptr for plain code-point order.
locale_t CollationLocale() {
  static locale_t loc = [] {
    const char* name = FirstSetVariable({"LC_ALL", "LC_COLLATE", "LANG"});
    if (name == nullptr) return locale_t(nullptr);
    // An unknown locale name makes newlocale return null, which leaves plain code-point order.
    return newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, name, locale_t(nullptr));
  }();
  return loc;
}

wchar_t FoldCase(uint32_t cp) {
  locale_t loc = CaseLocale();
  const wint_t c = wint_t(cp);
  return wchar_t(loc != locale_t(nullptr) ? towlower_l(c, loc) : towlower(c));
}

int CompareFolded(const std::wstring& a, const std::wstring& b) {
  locale_t loc = CollationLocale();
  if (loc != locale_t(nullptr)) {
    const int r = wcscoll_l(a.c_str(), b.c_str(), loc);
    // Collation can rank different strings as equal. Only then, or with no locale, does code-point
    // order decide, so distinct strings never compare 0.
    if (r != 0 || a == b) return r;
  }
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace

// The ANSI code page is UTF-8 on every call.
uint32_t SystemAnsiCodePage() { return kCodePageUtf8; }

std::string CodePageName(uint32_t code_page) {
  if (code_page == kCodePageAnsi) code_page = SystemAnsiCodePage();
  switch (code_page) {
    case kCodePageUtf8:
      return "UTF-8";
    case 1361:
      return "JOHAB";
    case 20127:
      return "ASCII";
    case 20866:
      return "KOI8-R";
    case 21866:
      return "KOI8-U";
    case 28603:
      return "ISO-8859-13";
    default:
      break;
  }
  // 28591 to 28599 map by their offset: 28595 gives "ISO-8859-5".
  if (code_page >= 28591 && code_page <= 28599) return "ISO-8859-" + std::to_string(code_page - 28590);
  if ((code_page >= 1250 && code_page <= 1258) || code_page == 874 || code_page == 932 || code_page == 936 ||
      code_page == 949 || code_page == 950 || code_page == 437 || code_page == 850 || code_page == 866) {
    return "CP" + std::to_string(code_page);
  }
  // An empty name makes the callers use the fallback that replaces every byte outside ASCII.
  return {};
}

std::string WideToCodePage(const std::u16string& text, uint32_t code_page) {
  if (IsUtf8CodePage(code_page)) return Utf16ToUtf8(text);
  std::string out;
  if (text.empty()) return out;
  const std::string name = CodePageName(code_page);
  // The input is UTF-16LE units, so the byte count is twice the length and one unit is 2 bytes.
  IconvConvert(name.empty() ? "-unknown-" : name.c_str(), "UTF-16LE", reinterpret_cast<const char*>(text.data()),
               text.size() * 2, 2, out, std::string("?"));
  return out;
}

std::u16string CodePageToWide(const std::string& text, uint32_t code_page) {
  if (IsUtf8CodePage(code_page)) return Utf8ToUtf16(text);
  std::u16string out;
  if (text.empty()) return out;
  const std::string name = CodePageName(code_page);
  IconvConvert("UTF-16LE", name.empty() ? "-unknown-" : name.c_str(), text.data(), text.size(), 1, out,
               std::u16string(1, kReplacement));
  return out;
}

std::u16string WideLowerCase(const std::u16string& text) {
  std::u16string out(text);
  for (char16_t& u : out) {
    // Surrogate units are left untouched, so characters outside the 16-bit range keep their case.
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    const wchar_t lower = FoldCase(u);
    // A lower-case result that does not fit one UTF-16 unit is not stored, and the original unit
    // stays.
    if (lower >= 0 && lower < 0x10000) u = char16_t(lower);
  }
  return out;
}

int CompareAnsiLocaleText(const std::string& a, const std::string& b) {
  std::wstring fa, fb;
  fa.reserve(a.size());
  fb.reserve(b.size());
  // The 8-bit text is read as UTF-8, because the system code page is UTF-8.
  DecodeUtf16(Utf8ToUtf16(a), [&](uint32_t cp) { fa += FoldCase(cp); });
  DecodeUtf16(Utf8ToUtf16(b), [&](uint32_t cp) { fb += FoldCase(cp); });
  const bool valid_a = IsValidUtf8(a);
  const bool valid_b = IsValidUtf8(b);
  const int r = CompareFolded(fa, fb);
  // The byte comparison below runs only when the folded texts are equal and at least one input is
  // not valid UTF-8.
  if (r != 0 || (valid_a && valid_b)) return r;
  // Bytes that are not text in the system code page all decode to U+FFFD; tell
  // such strings apart by their bytes (letter case of ASCII still ignored).
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    // Only ASCII letters are folded at byte level: "\xFFa" and "\xFFA" compare equal.
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return x < y ? -1 : 1;
  }
  // When one string is a prefix of the other, the shorter one sorts first.
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int CompareWideLocaleText(const std::u16string& a, const std::u16string& b) {
  std::wstring fa, fb;
  fa.reserve(a.size());
  fb.reserve(b.size());
  DecodeUtf16(a, [&](uint32_t cp) { fa += FoldCase(cp); });
  DecodeUtf16(b, [&](uint32_t cp) { fb += FoldCase(cp); });
  return CompareFolded(fa, fb);
}

}  // namespace lexvarn
