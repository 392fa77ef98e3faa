// The calibrated confidence: looked up by the result's length and its lead
// over the runner-up, which the recogniser fills from the ranking; nothing
// but a recognised language has any.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/recognize.h"
#include "engine/result_confidence.h"
#include "resources/builtin_database.h"

namespace lexvarn {
namespace {

// Only recognised texts are checked against the ranking; the empty text, digits and punctuation,
// or one letter may end with another status, which must give no lead, no confidence and no
// reliability.
TEST(ResultConfidenceTest, LeadComesFromTheRankingAndConfidenceFollowsIt) {
  TLR_Languages languages;
  std::string error;
  ASSERT_TRUE(languages.Load(BuiltinDatabase(), &error)) << error;
  TLanguageRecognizer recognizer(languages);
  const std::u16string texts[] = {
      u"",
      u"12345 !!!",
      u"x",
      u"Haus",
      u"The quick brown fox jumps over the lazy dog and runs away.",
      u"Все люди рождаются свободными и равными в своём достоинстве и правах.",
      u"人人生而自由，在尊严和权利上一律平等。",
  };
  for (const std::u16string& text : texts) {
    SCOPED_TRACE(text.size());
    std::vector<TUniVectorItem> ranked;
    const TRecognizeResult r = Recognize(recognizer, text, lsAll, &ranked);
    if (r.Status != rsRecognized) {
      EXPECT_EQ(r.Lead, 0);
      EXPECT_EQ(ConfidencePermille(r), 0);
      EXPECT_FALSE(IsReliable(r));
      continue;
    }
    ASSERT_FALSE(ranked.empty());
    // Lead is the best ranked score divided by 64, less the runner-up's divided by 64 when there
    // is one: scores 6400 and 5120 give 100 − 80 = 20.
    EXPECT_EQ(r.Lead, ranked[0].Score / 64 - (ranked.size() > 1 ? ranked[1].Score / 64 : 0));
    EXPECT_EQ(IsReliable(r), ConfidencePermille(r) >= confidence_table::kReliablePermille);
  }
}

TEST(ResultConfidenceTest, TableGrowsWithTheLeadAndStaysAShare) {
  TRecognizeResult r;
  r.Status = rsRecognized;
  for (const std::int32_t length : {1, 5, 20, 100, 400, 5000}) {
    r.NGramCount = length;
    std::int32_t last = 0;
    // At each length, leads 0 to 64 must give a permille that never falls as the lead grows and
    // never passes 1000; Confidence is that permille as a fraction.
    for (std::int32_t lead = 0; lead <= 64; ++lead) {
      r.Lead = lead;
      const std::int32_t c = ConfidencePermille(r);
      EXPECT_GE(c, last) << length << " codes, lead " << lead;
      EXPECT_LE(c, 1000);
      EXPECT_DOUBLE_EQ(Confidence(r), c / 1000.0);
      last = c;
    }
  }
  // Any other status yields zero, whatever length and lead the fields still hold.
  r.Status = rsFamily;
  EXPECT_EQ(ConfidencePermille(r), 0);
}

}  // namespace
}  // namespace lexvarn
