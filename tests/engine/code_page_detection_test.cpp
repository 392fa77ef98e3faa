// 8-bit text files judged with the engine: among the code pages a file may be
// in, the decoding that reads most like a language of the database is the one
// the text was saved in, or one that reads the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/languages.h"
#include "engine/recognize.h"
#include "foundation/platform_codepage.h"
#include "foundation/text_encoding.h"
#include "resources/builtin_database.h"

namespace lexvarn {
namespace {

bool HasEightBitByte(const std::string& bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

TEST(CodePageDetection, EveryExampleReadsBackInEveryCodePageThatHoldsIt) {
  TLR_Languages languages;
  std::string error;
  ASSERT_TRUE(languages.Load(BuiltinDatabase(), &error)) << error;
  TLanguageRecognizer recognizer(languages);
  const TLanguageFit fit = [&recognizer](std::u16string_view text) { return LanguageFit(recognizer, text); };

  const std::filesystem::path folder = std::filesystem::path(LEXVARN_SOURCE_DIR) / "Examples";
  int saved = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::u16string text =
        DecodeTextFile(std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
    for (uint32_t page : EightBitCodePages()) {
      const std::string bytes = WideToCodePage(text, page);
      // Only texts the code page holds whole, and that need it.
      if (CodePageToWide(bytes, page) != text || !HasEightBitByte(bytes)) continue;
      ++saved;
      const TDecodedText read = ReadTextBytes(bytes, false, {}, fit);
      EXPECT_TRUE(read.Text == text) << entry.path().filename() << " saved in " << EncodingName(page) << " read as "
                                     << EncodingName(read.Encoding);
    }
  }
  EXPECT_GT(saved, 0);
}

}  // namespace
}  // namespace lexvarn
