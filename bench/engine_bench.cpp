// Speed of the recognition engine: building the n-gram profile of a text and
// recognising it against a database of 432 full profiles.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "resources/builtin_database.h"

namespace lexvarn {
namespace {

// A pseudo-random text of Latin and Cyrillic words (fixed seed): about as many
// distinct words as a page of prose has, repeated to the length asked for.
std::u16string MakeText(std::size_t units) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> length(2, 9);
  std::uniform_int_distribution<int> letter(0, 25);
  std::uniform_int_distribution<int> script(0, 3);
  std::vector<std::u16string> vocabulary;
  for (int i = 0; i < 3000; ++i) {
    const char16_t base = script(random) == 0 ? u'\u0430' : u'a';
    std::u16string word;
    for (int n = length(random); n > 0; --n) word += static_cast<char16_t>(base + letter(random));
    vocabulary.push_back(word);
  }
  std::uniform_int_distribution<std::size_t> pick(0, vocabulary.size() - 1);
  std::u16string text = u"\uFEFF";
  while (text.size() < units) {
    text += vocabulary[pick(random)];
    text += (text.size() % 13 == 0) ? u", " : u" ";
  }
  return text;
}

// 432 languages of 1,024 codes each, drawn from the code space of real texts.
const TLR_Languages& BenchDatabase() {
  static const TLR_Languages* languages = [] {
    std::vector<std::int32_t> pool;
    {
      TLR_Languages none;
      TLanguageRecognizer recognizer(none);
      TIntegerList profile;
      recognizer.BuildTextProfile(WideToBytes(MakeText(200000)), profile);
      pool.assign(profile.Items(), profile.Items() + profile.Count());
    }
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes = {432 & 0xFF, 432 >> 8};
    for (int record = 0; record < 432; ++record) {
      bytes.insert(bytes.end(), {1, 0xBE, 1, 0xBE, static_cast<std::uint8_t>(record % 6), 0, 0});
      std::shuffle(pool.begin(), pool.end(), random);
      const std::uint32_t k = 1024;
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(k >> (8 * i)));
      for (std::uint32_t c = 0; c < k; ++c) {
        for (int i = 0; i < 4; ++i)
          bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(pool[c]) >> (8 * i)));
      }
    }
    auto* db = new TLR_Languages();
    db->Load(bytes);
    return db;
  }();
  return *languages;
}

void BM_BuildTextProfile(benchmark::State& state) {
  const std::string data = WideToBytes(MakeText(static_cast<std::size_t>(state.range(0))));
  TLR_Languages none;
  TLanguageRecognizer recognizer(none);
  for (auto _ : state) {
    TIntegerList profile;
    recognizer.BuildTextProfile(data, profile);
    benchmark::DoNotOptimize(profile.Count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_BuildTextProfile)->Arg(100)->Arg(10000)->Arg(131072)->Unit(benchmark::kMicrosecond);

void BM_RecognizeText(benchmark::State& state) {
  const std::string data = WideToBytes(MakeText(static_cast<std::size_t>(state.range(0))));
  const TLR_Languages& languages = BenchDatabase();
  for (auto _ : state) {
    TRecognizeResult result;
    RecognizeText(languages, data, lsAll, result);
    benchmark::DoNotOptimize(result.Status);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_RecognizeText)->Arg(100)->Arg(10000)->Arg(131072)->Unit(benchmark::kMicrosecond);

// A recogniser kept across texts, as a batch of lines uses it.
void BM_RecognizeShortLinesReusingRecognizer(benchmark::State& state) {
  const std::string data = WideToBytes(MakeText(60));
  const TLR_Languages& languages = BenchDatabase();
  TLanguageRecognizer recognizer(languages);
  for (auto _ : state) {
    TRecognizeResult result;
    recognizer.Recognize(data, lsAll, result);
    benchmark::DoNotOptimize(result.Status);
  }
}
BENCHMARK(BM_RecognizeShortLinesReusingRecognizer)->Unit(benchmark::kMicrosecond);

// The shipped database, loaded once for every benchmark that uses it.
const TLR_Languages& BuiltinLanguages() {
  static const TLR_Languages* builtin = [] {
    auto* db = new TLR_Languages();
    db->Load(BuiltinDatabase());
    return db;
  }();
  return *builtin;
}

// The shipped database on a real sentence and on a page of it.
void BM_RecognizeBuiltin(benchmark::State& state) {
  const TLR_Languages* builtin = &BuiltinLanguages();
  const std::u16string sentence =
      u"All human beings are born free and equal in dignity and rights. They are endowed with reason and "
      u"conscience and should act towards one another in a spirit of brotherhood. ";
  std::u16string text = u"\uFEFF";
  for (std::int64_t i = 0; i < state.range(0); ++i) text += sentence;
  const std::string data = WideToBytes(text);
  TLanguageRecognizer recognizer(*builtin);
  for (auto _ : state) {
    TRecognizeResult result;
    recognizer.Recognize(data, lsAll, result);
    benchmark::DoNotOptimize(result.Status);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_RecognizeBuiltin)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// A text of 131,072 units (256 KiB of UTF-16) with a vocabulary of 3,000
// words, against the shipped database, with a recogniser that has seen a
// text before (as the window keeps its database and a tool its recogniser).
void BM_RecognizeBuiltin256KiB(benchmark::State& state) {
  const TLR_Languages* builtin = &BuiltinLanguages();
  const std::string data = WideToBytes(MakeText(131072));
  TLanguageRecognizer recognizer(*builtin);
  for (auto _ : state) {
    TRecognizeResult result;
    recognizer.Recognize(data, lsAll, result);
    benchmark::DoNotOptimize(result.Status);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_RecognizeBuiltin256KiB)->Unit(benchmark::kMillisecond);

// A new process's work for one short text: load the shipped database and
// recognise one sentence with a new recogniser.
void BM_LoadBuiltinAndRecognizeOneSentence(benchmark::State& state) {
  const std::string data = WideToBytes(u"\uFEFFHello world, this is a short English text.");
  for (auto _ : state) {
    TLR_Languages languages;
    languages.Load(BuiltinDatabase());
    TRecognizeResult result;
    RecognizeText(languages, data, lsAll, result);
    benchmark::DoNotOptimize(result.Status);
  }
}
BENCHMARK(BM_LoadBuiltinAndRecognizeOneSentence)->Unit(benchmark::kMillisecond);

void BM_LoadBuiltinDatabase(benchmark::State& state) {
  for (auto _ : state) {
    TLR_Languages languages;
    benchmark::DoNotOptimize(languages.Load(BuiltinDatabase()));
  }
}
BENCHMARK(BM_LoadBuiltinDatabase)->Unit(benchmark::kMillisecond);

// The parts of a text of 131,072 units (256 KiB of UTF-16) that changes
// language every few sentences among English, German, Russian and Greek.
void BM_RecognizeSegments256KiB(benchmark::State& state) {
  const TLR_Languages& builtin = BuiltinLanguages();
  const std::u16string sentences[] = {
      u"All human beings are born free and equal in dignity and rights. They are endowed with reason and "
      u"conscience and should act towards one another in a spirit of brotherhood. ",
      u"Alle Menschen sind frei und gleich an W\u00fcrde und Rechten geboren. Sie sind mit Vernunft und Gewissen "
      u"begabt und sollen einander im Geist der Br\u00fcderlichkeit begegnen. ",
      u"\u0412\u0441\u0435 \u043b\u044e\u0434\u0438 \u0440\u043e\u0436\u0434\u0430\u044e\u0442\u0441\u044f "
      u"\u0441\u0432\u043e\u0431\u043e\u0434\u043d\u044b\u043c\u0438 \u0438 \u0440\u0430\u0432\u043d\u044b\u043c\u0438 "
      u"\u0432 \u0441\u0432\u043e\u0435\u043c \u0434\u043e\u0441\u0442\u043e\u0438\u043d\u0441\u0442\u0432\u0435 "
      u"\u0438 \u043f\u0440\u0430\u0432\u0430\u0445. ",
      u"\u038c\u03bb\u03bf\u03b9 \u03bf\u03b9 \u03ac\u03bd\u03b8\u03c1\u03c9\u03c0\u03bf\u03b9 "
      u"\u03b3\u03b5\u03bd\u03b9\u03bf\u03cd\u03bd\u03c4\u03b1\u03b9 "
      u"\u03b5\u03bb\u03b5\u03cd\u03b8\u03b5\u03c1\u03bf\u03b9 "
      u"\u03ba\u03b1\u03b9 \u03af\u03c3\u03bf\u03b9 \u03c3\u03c4\u03b7\u03bd "
      u"\u03b1\u03be\u03b9\u03bf\u03c0\u03c1\u03ad\u03c0\u03b5\u03b9\u03b1 "
      u"\u03ba\u03b1\u03b9 \u03c4\u03b1 \u03b4\u03b9\u03ba\u03b1\u03b9\u03ce\u03bc\u03b1\u03c4\u03b1. "};
  std::u16string text;
  std::mt19937 random(7);
  while (text.size() < 131072) {
    const std::u16string& sentence = sentences[random() % 4];
    for (unsigned n = 1 + random() % 3; n > 0; --n) text += sentence;
  }
  text.resize(131072);
  TLanguageRecognizer recognizer(builtin);
  RecognizeSegments(recognizer, builtin, text, lsAll);  // the code index is built once, before timing
  for (auto _ : state) {
    const std::vector<TTextSegment> parts = RecognizeSegments(recognizer, builtin, text, lsAll);
    benchmark::DoNotOptimize(parts.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * 131072);
}
BENCHMARK(BM_RecognizeSegments256KiB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexvarn

BENCHMARK_MAIN();
