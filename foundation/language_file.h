#pragma once
// TLanguage: one user-interface translation file, described by its header.
// The string entries are read only when the translation is needed
// (LoadStrings), so listing many translations stays cheap.

#include <cstdint>
#include <string>
#include <string_view>

namespace lexvarn {

class TBiStringList;

class TLanguage {
 public:
  std::u16string Folder;       // folder of the file, with its trailing separator
  std::u16string FileName;     // name of the file without folder
  std::u16string Name;         // NAME: the language's name in English
  std::u16string NativeName;   // NATIVENAME: the language's name for itself
  std::uint8_t Charset = 1;    // font character set; 1 (default) unless CHARSET names one
  std::u16string Flag;         // FLAG: bitmap file, relative to the translations folder
  std::u16string Help;         // HELP: help text file, relative to the application folder
  std::u16string Tips;         // TIPS
  std::u16string Tricks;       // TRICKS
  std::u16string History;      // HISTORY: version history file, relative to the application folder
  std::u16string Thanks;       // THANKS: acknowledgements file, relative to the application folder
  std::int32_t Locale = 9;     // LOCALE: Windows primary language identifier
  std::uint16_t CodePage = 0;  // code page of the string values when not IsUtf8
  bool IsUtf8 = false;         // the string values are UTF-8

  // Reads the header from the first 512 bytes of the file at path (a file
  // that cannot be opened keeps the defaults) and sets Folder and FileName.
  void LoadHeader(const std::u16string& path);
  // The same for a translation held in memory (the built-in one): it has no
  // folder, and LoadStrings reads data instead of a file.
  void LoadHeaderFromData(const std::u16string& fileName, std::string data);
  // Replaces the contents of target with the string entries of the file,
  // sorted by key. A file that cannot be opened, or that is larger than
  // kMaxTranslationFileBytes, gives an empty table.
  void LoadStrings(TBiStringList& target) const;

  bool InMemory() const { return inMemory_; }

 private:
  void ApplyHeader(std::string_view firstBytes);

  std::string data_;
  bool inMemory_ = false;
};

}  // namespace lexvarn
