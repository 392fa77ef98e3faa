#pragma once
// TLanguageManager: the user-interface translations found in the translations
// folder, the English table that backs every lookup, the selected translation
// and the windows that want to hear when the selection changes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ansi_string_list.h"
#include "foundation/language_file.h"
#include "foundation/language_notify.h"

namespace lexvarn {

class TLanguageManager {
 public:
  TLanguageManager();
  ~TLanguageManager();
  TLanguageManager(const TLanguageManager&) = delete;
  TLanguageManager& operator=(const TLanguageManager&) = delete;

  // Reads the header of every file in folder (with its trailing separator)
  // matching mask, sorts the translations (English first, then by name) and
  // loads the English strings as the fallback table.
  void LoadAll(const std::u16string& folder, const std::u16string& mask);
  // Adds a translation held in memory (the built-in English of the
  // command-line tool) and sorts and picks the fallback as LoadAll does.
  void AddFromData(const std::u16string& fileName, std::string data);

  // Backs every lookup with the strings of a translation that is not listed
  // (the built-in English): a key that neither the selected translation nor
  // the English file holds takes its text from there, decoded with that
  // translation's own settings.
  void SetBuiltinFallback(const TLanguage& language);

  int32_t Count() const { return static_cast<int32_t>(LanguageList.size()); }
  TLanguage& Items(int32_t index) const;
  int32_t DefaultIndex() const { return defaultIndex_; }
  int32_t CurrentIndex() const { return currentIndex_; }

  // Selects a translation: -1 detects it from the user's language; other
  // indexes are clamped to the list. Selecting another translation reloads
  // its strings, sets the separator texts and the fonts' charset (through
  // the hook of separators.h) and notifies the subscribers.
  void SetCurrent(int32_t index);
  // The selected translation; needs a selection.
  TLanguage& Current() const { return Items(currentIndex_); }
  uint16_t CurrentCodePage() const { return Current().CodePage; }
  bool CurrentIsUtf8() const { return Current().IsUtf8; }
  int32_t CurrentLocale() const { return Current().Locale; }

  void Subscribe(TNotifyHandler handler) { listeners_.Add(handler); }
  void Unsubscribe(TNotifyHandler handler) { listeners_.Remove(handler); }
  void NotifyChange() { listeners_.Notify(this); }

  // The user's interface language as a Windows language identifier.
  static uint32_t GetUserUILanguage();
  // The translation that suits the user best: the user's interface language
  // (or the system locale), else English, else the first.
  int32_t DetectLanguage() const;
  // The index of the translation whose NAME is name (ASCII letter case
  // ignored), or -1.
  int32_t IndexOfName(std::u16string_view name) const;

  // The text of key in the selected translation, else in English, else in
  // the built-in fallback, else the key itself. Before any selection the
  // English table alone is used.
  std::u16string Translate(std::u16string_view key) const;
  // text in the 8-bit code page of the selected translation.
  std::string ToLanguageCodePage(const std::u16string& text) const;

 private:
  void SortAndFindDefault();

  // Sorted by CompareLanguages.
  std::vector<std::unique_ptr<TLanguage>> LanguageList;  // NOLINT(readability-identifier-naming): the documented name
  int32_t defaultIndex_ = -1;
  int32_t currentIndex_ = -1;
  TBiStringList DefaultStrings;  // NOLINT(readability-identifier-naming): the documented name
  TBiStringList CurrentStrings;  // NOLINT(readability-identifier-naming): the documented name
  TBiStringList builtinStrings_;
  bool builtinIsUtf8_ = false;
  uint16_t builtinCodePage_ = 0;
  TMultipleNotify listeners_;
};

// Order of the language list: "English" (exactly) first, then by name,
// byte by byte in the system code page.
int CompareLanguages(const TLanguage& a, const TLanguage& b);

// The one manager of the application; null before CreateLanguageManager and
// after FreeLanguageManager.
extern TLanguageManager* LanguageManager;
void CreateLanguageManager(const std::u16string& folder, const std::u16string& mask);
void FreeLanguageManager();

// Translate through LanguageManager; an empty text without a manager.
std::u16string Translate(std::u16string_view key);
// ToLanguageCodePage through LanguageManager; the system code page without one.
std::string ToLanguageCodePage(const std::u16string& text);

}  // namespace lexvarn
