/*
 * Keeps the process-wide translation manager. LoadAll and AddFromData add headers, then
 * SortAndFindDefault reorders the list and loads the English strings into DefaultStrings.
 * SetCurrent loads the chosen translation into CurrentStrings and notifies subscribers. Translate
 * converts the key to the system code page and tries CurrentStrings, then DefaultStrings, then
 * builtinStrings_, then decodes the value found. The free functions reach everything through the
 * global LanguageManager that CreateLanguageManager and FreeLanguageManager own.
 */
#include "foundation/language_manager.h"

#include "foundation/list_sort.h"
#include "foundation/platform_codepage.h"
#include "foundation/platform_files.h"
#include "foundation/platform_system.h"
#include "foundation/separators.h"
#include "foundation/text_functions.h"

namespace lexvarn {

TLanguageManager* LanguageManager = nullptr;

namespace {

// Only a to z change, so non-ASCII bytes of code-page names keep their case.
std::string UpperAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

std::string ToSystemCodePage(std::u16string_view text) { return WideToCodePage(std::u16string(text), kCodePageAnsi); }

}  // namespace

int CompareLanguages(const TLanguage& a, const TLanguage& b) {
  const bool aEnglish = a.Name == u"English";
  const bool bEnglish = b.Name == u"English";
  // Example: a is "English" and b is not, giving 0 - 1 = -1, so a sorts first. Two English entries
  // give 0.
  if (aEnglish || bEnglish) return (aEnglish ? 0 : 1) - (bEnglish ? 0 : 1);
  const std::string x = ToSystemCodePage(a.Name);
  const std::string y = ToSystemCodePage(b.Name);
  return CompareStrOrdinal(x, y);
}

TLanguageManager::TLanguageManager() = default;

TLanguageManager::~TLanguageManager() = default;

// at() throws on a bad index, and -1 cast to size_t is one, so Current() throws before any
// selection.
TLanguage& TLanguageManager::Items(int32_t index) const { return *LanguageList.at(static_cast<size_t>(index)); }

void TLanguageManager::LoadAll(const std::u16string& folder, const std::u16string& mask) {
  for (const std::u16string& name : FileSystem().ListFolder(folder, mask)) {
    auto language = std::make_unique<TLanguage>();
    // name is appended directly, so folder must already end with its separator.
    language->LoadHeader(folder + name);
    LanguageList.push_back(std::move(language));
  }
  SortAndFindDefault();
}

void TLanguageManager::AddFromData(const std::u16string& fileName, std::string data) {
  auto language = std::make_unique<TLanguage>();
  language->LoadHeaderFromData(fileName, std::move(data));
  LanguageList.push_back(std::move(language));
  SortAndFindDefault();
}

void TLanguageManager::SetBuiltinFallback(const TLanguage& language) {
  language.LoadStrings(builtinStrings_);
  builtinIsUtf8_ = language.IsUtf8;
  builtinCodePage_ = language.CodePage;
}

void TLanguageManager::SortAndFindDefault() {
  // With an empty list hi would be -1, which QuickSortByIndex is not meant to get; a single item
  // needs no sort.
  if (LanguageList.size() >= 2) {
    // The lambdas are named because QuickSortByIndex takes them by non-const reference, which
    // cannot bind a temporary.
    auto compare = [this](int32_t i, int32_t j) { return CompareLanguages(Items(i), Items(j)); };
    auto exchange = [this](int32_t i, int32_t j) {
      std::swap(LanguageList[static_cast<size_t>(i)], LanguageList[static_cast<size_t>(j)]);
    };
    QuickSortByIndex(0, Count() - 1, compare, exchange);
  }
  // If no English entry exists, defaultIndex_ stays 0 and DefaultStrings stays empty.
  defaultIndex_ = 0;
  DefaultStrings.Keys.Clear();
  DefaultStrings.Values.Clear();
  for (int32_t i = 0; i < Count(); ++i) {
    // Case is ignored here, unlike the exact "English" test of CompareLanguages.
    if (UpperAscii(ToSystemCodePage(Items(i).Name)) == "ENGLISH") {
      defaultIndex_ = i;
      Items(i).LoadStrings(DefaultStrings);
      break;
    }
  }
}

void TLanguageManager::SetCurrent(int32_t index) {
  if (Count() == 0) return;
  // Example with 3 translations: -1 detects, -5 becomes 0, and 7 becomes 2.
  if (index == -1) index = DetectLanguage();
  if (index < 0) index = 0;
  if (index >= Count()) index = Count() - 1;
  // Reselecting the same index reloads nothing and notifies no one.
  if (index == currentIndex_) return;
  currentIndex_ = index;
  ApplyCharsetHook(Current().Charset);
  Current().LoadStrings(CurrentStrings);
  SetSeparatorTexts(Current().Locale);
  // Subscribers are told last, after strings and separators are updated, so they see the new
  // texts.
  NotifyChange();
}

uint32_t TLanguageManager::GetUserUILanguage() { return GetUserDefaultUILanguage(); }

int32_t TLanguageManager::DetectLanguage() const {
  uint32_t id = GetUserUILanguage();
  // A zero low word carries no language, so the system default locale is used instead.
  if ((id & 0xFFFF) == 0) id = GetSystemDefaultLocale();
  for (int32_t i = 0; i < Count(); ++i) {
    // Only the low byte is compared, so IDs 0x0407 and 0x0807 both match a Locale of 7.
    if ((static_cast<uint32_t>(Items(i).Locale) & 0xFF) == (id & 0xFF)) return i;
  }
  for (int32_t i = 0; i < Count(); ++i) {
    if ((Items(i).Locale & 0xFF) == 9) return i;
  }
  return 0;
}

int32_t TLanguageManager::IndexOfName(std::u16string_view name) const {
  const std::string wanted = UpperAscii(ToSystemCodePage(name));
  for (int32_t i = 0; i < Count(); ++i) {
    if (UpperAscii(ToSystemCodePage(Items(i).Name)) == wanted) return i;
  }
  return -1;
}

std::u16string TLanguageManager::Translate(std::u16string_view key) const {
  const std::string key8 = ToSystemCodePage(key);
  std::string value;
  bool found = currentIndex_ >= 0 && CurrentStrings.Find(key8, &value);
  // When the current translation is the default one, its table was already searched.
  if (!found && defaultIndex_ != currentIndex_) found = DefaultStrings.Find(key8, &value);
  if (!found) {
    // A damaged or incomplete translation folder: the built-in texts.
    if (!builtinStrings_.Find(key8, &value)) return std::u16string(key);
    return builtinIsUtf8_ ? Utf8ToUtf16(value) : CodePageToWide(value, builtinCodePage_);
  }
  // The value is decoded with the selected translation's settings, also
  // when it came from the English table (English texts are ASCII).
  const int32_t decoder = currentIndex_ >= 0 ? currentIndex_ : defaultIndex_;
  // With no usable index, for example defaultIndex_ -1 on an empty list, the value is decoded as
  // UTF-8.
  if (decoder < 0 || decoder >= Count()) return Utf8ToUtf16(value);
  const TLanguage& language = Items(decoder);
  return language.IsUtf8 ? Utf8ToUtf16(value) : CodePageToWide(value, language.CodePage);
}

std::string TLanguageManager::ToLanguageCodePage(const std::u16string& text) const {
  // Before any selection, text goes to the system code page.
  if (currentIndex_ < 0) return WideToCodePage(text, kCodePageAnsi);
  return WideToCodePage(text, CurrentCodePage());
}

void CreateLanguageManager(const std::u16string& folder, const std::u16string& mask) {
  // Any earlier manager is deleted first, so pointers to it become invalid.
  FreeLanguageManager();
  LanguageManager = new TLanguageManager;
  LanguageManager->LoadAll(folder, mask);
}

void FreeLanguageManager() {
  delete LanguageManager;
  LanguageManager = nullptr;
}

std::u16string Translate(std::u16string_view key) {
  // Without a manager the result is empty, not the key.
  if (LanguageManager == nullptr) return {};
  return LanguageManager->Translate(key);
}

std::string ToLanguageCodePage(const std::u16string& text) {
  if (LanguageManager == nullptr) return WideToCodePage(text, kCodePageAnsi);
  return LanguageManager->ToLanguageCodePage(text);
}

}  // namespace lexvarn
