/*
 * Supplies platform functions in Windows-style terms. It gives a monotonic millisecond tick count
 * and maps between ISO 639 codes and primary language identifiers through one fixed table. It also
 * guesses the user's languages from the locale environment variables. Message boxes go to a hook
 * that can be replaced, and when none is set the message is printed to stderr with a fixed answer.
 */
#include "foundation/platform_system.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/platform_codepage.h"

namespace lexvarn {

namespace {

struct LanguageCode {
  const char* Code;
  uint16_t Id;
};

// ISO 639 codes and their Windows primary language identifiers.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", 0x36}, {"am", 0x5E}, {"ar", 0x01}, {"as", 0x4D},  {"az", 0x2C}, {"ba", 0x6D}, {"be", 0x23}, {"bg", 0x02},
    {"bn", 0x45}, {"bo", 0x51}, {"br", 0x7E}, {"bs", 0x1A},  {"ca", 0x03}, {"co", 0x83}, {"cs", 0x05}, {"cy", 0x52},
    {"da", 0x06}, {"de", 0x07}, {"dv", 0x65}, {"el", 0x08},  {"en", 0x09}, {"es", 0x0A}, {"et", 0x25}, {"eu", 0x2D},
    {"fa", 0x29}, {"ff", 0x67}, {"fi", 0x0B}, {"fil", 0x64}, {"fo", 0x38}, {"fr", 0x0C}, {"fy", 0x62}, {"ga", 0x3C},
    {"gd", 0x91}, {"gl", 0x56}, {"gu", 0x47}, {"ha", 0x68},  {"he", 0x0D}, {"hi", 0x39}, {"hr", 0x1A}, {"hu", 0x0E},
    {"hy", 0x2B}, {"id", 0x21}, {"ig", 0x70}, {"is", 0x0F},  {"it", 0x10}, {"iu", 0x5D}, {"iw", 0x0D}, {"ja", 0x11},
    {"ka", 0x37}, {"kk", 0x3F}, {"kl", 0x6F}, {"km", 0x53},  {"kn", 0x4B}, {"ko", 0x12}, {"ku", 0x92}, {"ky", 0x40},
    {"lb", 0x6E}, {"lo", 0x54}, {"lt", 0x27}, {"lv", 0x26},  {"mi", 0x81}, {"mk", 0x2F}, {"ml", 0x4C}, {"mn", 0x50},
    {"mr", 0x4E}, {"ms", 0x3E}, {"mt", 0x3A}, {"nb", 0x14},  {"ne", 0x61}, {"nl", 0x13}, {"nn", 0x14}, {"no", 0x14},
    {"oc", 0x82}, {"om", 0x72}, {"or", 0x48}, {"pa", 0x46},  {"pl", 0x15}, {"ps", 0x63}, {"pt", 0x16}, {"qu", 0x6B},
    {"rm", 0x17}, {"ro", 0x18}, {"ru", 0x19}, {"rw", 0x87},  {"sa", 0x4F}, {"sd", 0x59}, {"se", 0x3B}, {"si", 0x5B},
    {"sk", 0x1B}, {"sl", 0x24}, {"so", 0x77}, {"sq", 0x1C},  {"sr", 0x1A}, {"st", 0x30}, {"sv", 0x1D}, {"sw", 0x41},
    {"ta", 0x49}, {"te", 0x4A}, {"tg", 0x28}, {"th", 0x1E},  {"ti", 0x73}, {"tk", 0x42}, {"tn", 0x32}, {"tr", 0x1F},
    {"tt", 0x44}, {"ug", 0x80}, {"uk", 0x22}, {"ur", 0x20},  {"uz", 0x43}, {"vi", 0x2A}, {"wo", 0x88}, {"xh", 0x34},
    {"yi", 0x3D}, {"yo", 0x6A}, {"zh", 0x04}, {"zu", 0x35},
};

// An empty value counts as unset, in the same way the locale variables are treated.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

TMessageResult HeadlessMessageBox(const std::u16string& text, const std::u16string& caption, TMessageButtons buttons,
                                  TMessageIcon /*icon*/) {
  // Without a hook, the answer is Ok when that is the only button, No for YesNo, and Cancel for
  // every other set.
  TMessageResult answer = TMessageResult::Cancel;
  const char* answer_text = "Cancel";
  switch (buttons) {
    case TMessageButtons::Ok:
      answer = TMessageResult::Ok;
      answer_text = "OK";
      break;
    case TMessageButtons::YesNo:
      answer = TMessageResult::No;
      answer_text = "No";
      break;
    default:
      break;
  }
  // The printed line has the form "caption: text [No]", so logs show which answer was assumed.
  std::fprintf(stderr, "%s: %s [%s]\n", Utf16ToUtf8(caption).c_str(), Utf16ToUtf8(text).c_str(), answer_text);
  return answer;
}

TMessageBoxHook& MessageBoxHook() {
  // The hook is function-local, so it exists on first use and stays empty until set.
  static TMessageBoxHook hook;
  return hook;
}

}  // namespace

uint32_t GetTickCount() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // The count wraps after 2^32 ms, about 49.7 days. Differences taken in uint32_t stay correct
  // across one wrap.
  return uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
}

std::string LocaleNameFromLanguageId(uint16_t id) {
  for (const LanguageCode& entry : kLanguageCodes) {
    // The first matching entry wins: several codes share an identifier, so 0x14 gives "nb" and not
    // "nn" or "no".
    if (entry.Id == id) return entry.Code;
  }
  return {};
}

uint16_t LanguageIdFromLocaleName(const std::string& name) {
  std::string code;
  for (char c : name) {
    // Only the language part before a territory, charset or modifier is kept, lower-cased:
    // "pt_BR.UTF-8" gives "pt", then 0x16.
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    code += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  }
  for (const LanguageCode& entry : kLanguageCodes) {
    if (code == entry.Code) return entry.Id;
  }
  // An unknown code, "C" or "POSIX" gives 0.
  return 0;
}

uint16_t GetUserDefaultUILanguage() {
  if (const char* list = Variable("LANGUAGE")) {
    std::string entries = list;
    size_t start = 0;
    // Using <= also handles the part after the last colon. An empty or unknown part gives 0 and is
    // skipped: "C:fr" gives fr's identifier.
    while (start <= entries.size()) {
      size_t end = entries.find(':', start);
      if (end == std::string::npos) end = entries.size();
      if (const uint16_t id = LanguageIdFromLocaleName(entries.substr(start, end - start))) {
        return id;
      }
      start = end + 1;
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // The first variable that is set decides, even when its language is unknown and the result is
    // 0.
    if (const char* value = Variable(name)) return LanguageIdFromLocaleName(value);
  }
  return 0;
}

uint16_t GetSystemDefaultLocale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    if (const char* value = Variable(name)) {
      if (const uint16_t id = LanguageIdFromLocaleName(value)) return id;
      // Only the first variable that is set is looked at; an unknown language there falls back to
      // 0x09.
      break;
    }
  }
  return 0x09;
}

// std::exchange installs the new hook and returns the previous one, so a caller can restore it.
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook) { return std::exchange(MessageBoxHook(), std::move(hook)); }

TMessageResult ShowPlatformMessageBox(const std::u16string& text, const std::u16string& caption,
                                      TMessageButtons buttons, TMessageIcon icon) {
  const TMessageBoxHook& hook = MessageBoxHook();
  // An empty hook sends the message to the stderr fallback.
  if (hook) return hook(text, caption, buttons, icon);
  return HeadlessMessageBox(text, caption, buttons, icon);
}

}  // namespace lexvarn
