// Text preparation and recognition on arbitrary bytes (UTF-16LE units, as
// the engine takes them): normalisation keeps the length and is idempotent,
// the quick code collector finds exactly the codes of the step-by-step
// profile, and the recognition against the built-in database gives a
// consistent result for every candidate set.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/reference/ngram_profile.h"
#include "engine/reference/normalize_text.h"
#include "engine/reference/wide_unique_words.h"
#include "engine/text_codes.h"
#include "resources/builtin_database.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/result_check.h"

using namespace lexvarn;

namespace {

const TLR_Languages& Database() {
  static const TLR_Languages* languages = [] {
    auto* loaded = new TLR_Languages;
    FUZZ_CHECK(loaded->Load(BuiltinDatabase()));
    return loaded;
  }();
  return *languages;
}

std::vector<std::int32_t> Sorted(const TIntegerList& list) {
  std::vector<std::int32_t> codes(list.Items(), list.Items() + list.Count());
  std::sort(codes.begin(), codes.end());
  return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the candidate set (3 and above: every language).
  const std::int32_t set = data[0] % 4;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string normal = NormalizeText(text);
  FUZZ_CHECK(normal.size() == (text.size() & ~std::size_t{1}));
  FUZZ_CHECK(NormalizeText(normal) == normal);

  // The profile step by step.
  std::u16string words = BytesToWide(normal);
  TWideUniqueWords unique;
  unique.Process(words);
  TIntegerList stepwise;
  BuildProfile(WideToBytes(words), stepwise);
  const std::vector<std::int32_t> expected = Sorted(stepwise);
  FUZZ_CHECK(std::adjacent_find(expected.begin(), expected.end()) == expected.end());

  // The quick collector.
  TTextCodes quick;
  quick.Collect(text);
  const auto codes = quick.Codes();
  std::vector<std::int32_t> collected(codes.begin(), codes.end());
  std::sort(collected.begin(), collected.end());
  FUZZ_CHECK(collected == expected);

  static TLanguageRecognizer recognizer(Database());
  TIntegerList profile;
  recognizer.BuildTextProfile(text, profile);
  FUZZ_CHECK(Sorted(profile) == expected);

  fuzz::CheckRecognition(Database(), recognizer, text, set);
  return 0;
}
