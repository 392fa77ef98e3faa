// The typed entry point gives what the byte entry point gives for the text
// with the mark FF FE, text size included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/recognize.h"
#include "engine/text_codes.h"
#include "engine/wide_text.h"
#include "resources/builtin_database.h"

namespace lexvarn {
namespace {

// For every text and each of the three sets, Recognize on UTF-16 text must give the same fields as
// RecognizeText on the marked bytes.
TEST(RecognizeTest, TypedEntryPointAgreesWithTheBytes) {
  TLR_Languages languages;
  std::string error;
  ASSERT_TRUE(languages.Load(BuiltinDatabase(), &error)) << error;
  const std::u16string texts[] = {
      u"",
      u"The quick brown fox jumps over the lazy dog and runs away.",
      u"Все люди рождаются свободными и равными в своём достоинстве и правах.",
      u"人人生而自由，在尊严和权利上一律平等。",
      u"12345 !!!",
      u"\uFEFFmark at the start, a lone surrogate \xD800 and a tab\tinside",
      u"x",
  };
  for (const std::u16string& text : texts) {
    for (LanguageSet set : {lsAll, lsPopular, lsCyrillic}) {
      SCOPED_TRACE(testing::Message() << "set " << set << ", " << text.size() << " units");
      // RecognizerBytes is exactly the mark followed by WideToBytes of the text.
      ASSERT_EQ(RecognizerBytes(text), "\xFF\xFE" + WideToBytes(text));
      TRecognizeResult bytes;
      RecognizeText(languages, "\xFF\xFE" + WideToBytes(text), set, bytes);
      const TRecognizeResult typed = Recognize(languages, text, set);
      EXPECT_EQ(typed.Status, bytes.Status);
      EXPECT_EQ(static_cast<std::uint8_t>(RecognitionStatus(typed)), bytes.Status);
      EXPECT_EQ(typed.Language, bytes.Language);
      EXPECT_EQ(typed.Accuracy, bytes.Accuracy);
      EXPECT_EQ(typed.Similar, bytes.Similar);
      EXPECT_EQ(typed.BestPercent, bytes.BestPercent);
      EXPECT_EQ(typed.NGramCount, bytes.NGramCount);
      // The size counts bytes, mark included: 2 + 2 per unit. An empty text gives 2 and "x" gives
      // 4.
      EXPECT_EQ(typed.TextSize, static_cast<std::int32_t>(2 + 2 * text.size()));
      EXPECT_EQ(typed.TextSize, bytes.TextSize);
      // The overload that takes a recogniser agrees on the list of similar languages too.
      TLanguageRecognizer recognizer(languages);
      EXPECT_EQ(Recognize(recognizer, text, set).Similar, bytes.Similar);

      // The same codes and size as the marked bytes give.
      TTextCodes fromBytes;
      TTextCodes fromText;
      // The codes from the UTF-16 view must match those from the marked bytes as multisets. Both
      // lists are sorted first, so their order does not matter.
      fromBytes.Collect(RecognizerBytes(text));
      fromText.Collect(std::u16string_view(text));
      EXPECT_EQ(fromText.Size(), fromBytes.Size());
      std::vector<std::int32_t> a(fromBytes.Codes().begin(), fromBytes.Codes().end());
      std::vector<std::int32_t> b(fromText.Codes().begin(), fromText.Codes().end());
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      EXPECT_EQ(b, a);
    }
  }
}

}  // namespace
}  // namespace lexvarn
