/*
 * Holds the separator strings as globals that SetSeparatorTexts and ResetSeparatorTexts overwrite.
 * It also keeps one charset hook with its context, which ApplyCharsetHook calls; a later
 * SetCharsetHook replaces the earlier pair.
 */
#include "foundation/separators.h"

namespace lexvarn {

std::u16string EllipsisText = u"...";
std::u16string ColonText = u":";
std::u16string ColonSpaceText = u": ";

namespace {
TCharsetHook g_charsetHook = nullptr;
void* g_charsetContext = nullptr;
constexpr std::int32_t kArmenianLocale = 0x2B;
constexpr char16_t kArmenianComma = u'\u055D';
}  // namespace

void SetSeparatorTexts(std::int32_t locale) {
  EllipsisText = u"\u2026";
  ColonText = u":";
  ColonSpaceText = u": ";
  // Only the low byte of the locale, the primary language, is compared, so every Armenian
  // sublanguage gets the Armenian comma.
  if ((locale & 0xFF) == kArmenianLocale) {
    ColonText[0] = kArmenianComma;
    ColonSpaceText[0] = kArmenianComma;
  }
}

void ResetSeparatorTexts() {
  EllipsisText = u"...";
  ColonText = u":";
  ColonSpaceText = u": ";
}

void SetCharsetHook(TCharsetHook hook, void* context) {
  g_charsetHook = hook;
  g_charsetContext = context;
}

void ApplyCharsetHook(std::uint8_t charset) {
  if (g_charsetHook != nullptr) g_charsetHook(g_charsetContext, charset);
}

}  // namespace lexvarn
