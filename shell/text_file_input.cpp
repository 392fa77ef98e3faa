/*
 * Reads a text file's bytes into a memory stream and turns bytes into text. It puts the current
 * translation's 8-bit code page first in the candidate order, and when a language database is
 * loaded it scores each candidate decoding with a language recognizer.
 */
#include "shell/text_file_input.h"

#include <algorithm>

#include "engine/recognize.h"
#include "foundation/language_manager.h"
#include "foundation/streams.h"

namespace lexvarn {

bool ReadTextFile(const std::u16string& path, TMemoryStream32& stream) {
  std::string content;
  {
    TFileStream32 file(path, omRead, smShareRead);
    // An invalid file counts as size 0, so the stream comes out empty instead of the call failing.
    const int32_t size = file.Invalid() ? 0 : file.GetSize();
    if (size > 0) {
      content.resize(static_cast<size_t>(size));
      const int32_t got = file.Read(content.data(), size);
      // A short read keeps only the bytes actually got; a zero or negative result leaves content
      // empty.
      content.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
  }
  const bool unicode = IsUnicodeText(content);
  stream.SetSize(static_cast<int32_t>(content.size()));
  stream.SetPosition(0);
  if (!content.empty()) stream.WriteBuffer(content.data(), static_cast<int32_t>(content.size()));
  // Rewound after writing so the caller reads from the start.
  stream.SetPosition(0);
  return unicode;
}

std::vector<uint32_t> PreferredCodePages() {
  std::vector<uint32_t> pages = EightBitCodePages();
  if (!LanguageManager || LanguageManager->CurrentIndex() < 0 || LanguageManager->CurrentIsUtf8()) return pages;
  const auto own = std::find(pages.begin(), pages.end(), uint32_t{LanguageManager->CurrentCodePage()});
  // Rotating the range own..own+1 moves only that page to the front and keeps the rest in order,
  // e.g. pages {a, b, c} with own c become {c, a, b}.
  if (own != pages.end()) std::rotate(pages.begin(), own, own + 1);
  return pages;
}

TDecodedText DecodeFileText(std::string_view bytes, bool cut) {
  // Without a language database, ReadTextBytes is called without the scoring function.
  if (!Languages) return ReadTextBytes(bytes, cut, PreferredCodePages());
  TLanguageRecognizer recognizer(*Languages);
  return ReadTextBytes(bytes, cut, PreferredCodePages(),
                       [&recognizer](std::u16string_view text) { return LanguageFit(recognizer, text); });
}

}  // namespace lexvarn
