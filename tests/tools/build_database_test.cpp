// The ranked word lists, records without a declaration and the development
// set of tools/build-database.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/build-database/dev_set.h"
#include "tools/build-database/record_table.h"
#include "tools/build-database/training_corpus.h"
#include "tools/build-database/word_codes.h"

namespace lexvarn::builddb {
namespace {

// A one-letter code is the letter's UTF-16 value.
std::int32_t CodeOf(const std::u16string& letter) {
  // Looks up the letter's own UTF-16 value among the codes WordCodes gives for the one-letter
  // word. A miss fails the test through EXPECT_NE but still returns the value, so the caller's
  // lookups run and report their own failures.
  std::vector<std::int32_t> codes;
  WordCodes(letter, codes);
  const auto code = static_cast<std::int32_t>(letter.front());
  EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end());
  return code;
}

// Two related languages: the same frequent word "a" and one word of their
// own each, "b" and "c".
std::vector<LanguageStatistics> TwoRelatives() {
  // Each word becomes a paragraph of its own with 1 as its first field, and CountCodes counts the
  // codes over all of them.
  auto language = [](const std::vector<std::string>& words) {
    std::vector<Paragraph> text;
    for (const std::string& w : words) text.push_back(Paragraph{1, w});
    return CountCodes(text);
  };
  // "a" three times in each makes the shared code the most frequent in both records. "b" and "c"
  // occur once and tell the two apart, which the one-code selections below rely on.
  return {language({"a", "a", "a", "b"}), language({"a", "a", "a", "c"})};
}

// Only a to z, so "é", Cyrillic letters and digits fall outside, and the tests use that to show
// such words are dropped.
Letters LatinLetters() {
  Letters letters;
  for (char16_t c = u'a'; c <= u'z'; ++c) letters.insert(c);
  return letters;
}

TEST(RankedList, WeighsWordsByRankAndKeepsTheBestRankOfAWord) {
  LanguageStatistics stats;
  // "De" normalises to "de", already counted at rank 1; "xé" has a letter
  // outside the record's letters; "|" is no word at all.
  const std::vector<std::string> words = {"de", "|", "an", "De", "bo", "xé"};
  RankWeights weights;
  // An exponent of 1 weighs a word by 1/rank, which the expected values below assume.
  weights.Exponent = 1.0;
  // 0 and nullptr hold nothing out.
  AddRankedList(words, LatinLetters(), weights, 0, nullptr, stats);
  ASSERT_EQ(stats.Lists.size(), 1u);
  const auto& list = stats.Lists[0];
  EXPECT_EQ(list.Kind, WordListKind::Ranked);
  // The ranks run over every line: "de" is rank 1, "|" uses up rank 2, "an" is 3 and "bo" is 5.
  // This gives 1 + 1/3 + 1/5, with no share for "|", for the repeated "De" at rank 4 or for "xé".
  EXPECT_DOUBLE_EQ(list.Count, 1.0 + 1.0 / 3 + 1.0 / 5);
  // Exactly 1.0 and not 1 + 1/4: the repeat "De" keeps rank 1 and adds nothing.
  EXPECT_DOUBLE_EQ(list.Codes.at(CodeOf(u"d")), 1.0);
  EXPECT_DOUBLE_EQ(list.Codes.at(CodeOf(u"a")), 1.0 / 3);
  EXPECT_DOUBLE_EQ(list.Codes.at(CodeOf(u"b")), 1.0 / 5);
  // "x" is one of the record's letters, yet it is missing, because "xé" is dropped as a whole
  // word.
  EXPECT_FALSE(list.Codes.contains(CodeOf(u"x")));
}

TEST(RankedList, HeldOutRanksStayOutOfTraining) {
  LanguageStatistics stats;
  const std::vector<std::string> words = {"ka", "lo", "mi", "nu", "pe", "ro"};
  RankWeights weights;
  weights.Exponent = 0;  // every word alike
  std::vector<RankedWord> heldOut;
  // Holding out with 3 takes ranks 3 and 6 of the six words, as the checks below show, and reports
  // them with their ranks.
  AddRankedList(words, LatinLetters(), weights, 3, &heldOut, stats);
  ASSERT_EQ(heldOut.size(), 2u);
  EXPECT_EQ(heldOut[0].Rank, 3u);
  EXPECT_EQ(heldOut[0].Word, u"mi");
  EXPECT_EQ(heldOut[1].Rank, 6u);
  EXPECT_EQ(heldOut[1].Word, u"ro");
  ASSERT_EQ(stats.Lists.size(), 1u);
  // Six words less the two held out, each of weight 1 with exponent 0, gives 4.
  EXPECT_DOUBLE_EQ(stats.Lists[0].Count, 4.0);
  // "m" and "r" occur only in the held-out "mi" and "ro", so their absence shows held-out words
  // add no codes.
  EXPECT_FALSE(stats.Lists[0].Codes.contains(CodeOf(u"m")));
  EXPECT_FALSE(stats.Lists[0].Codes.contains(CodeOf(u"r")));
}

TEST(WebList, EveryWordCountsAlikeAndHeldOutLinesStayOut) {
  LanguageStatistics stats;
  const std::vector<std::string> words = {"zu", "ab", "Ab", "ce", "xé"};
  std::vector<RankedWord> heldOut;
  // The fourth line, "ce", is held out, so lines count from 1 here.
  AddWebList(words, LatinLetters(), 4, &heldOut, stats);
  ASSERT_EQ(stats.Lists.size(), 1u);
  EXPECT_EQ(stats.Lists[0].Kind, WordListKind::Web);
  EXPECT_DOUBLE_EQ(stats.Lists[0].Count, 2.0);  // "zu", "ab"; "Ab" repeats "ab"
  // With every word of weight one, "zu" gives its code exactly 1.
  EXPECT_DOUBLE_EQ(stats.Lists[0].Codes.at(CodeOf(u"z")), 1.0);
  ASSERT_EQ(heldOut.size(), 1u);
  EXPECT_EQ(heldOut[0].Word, u"ce");
  EXPECT_FALSE(stats.Lists[0].Codes.contains(CodeOf(u"c")));
}

TEST(RunningText, RatesMixRunningAndDistinctWordsAndOtherLettersStayOut) {
  LanguageStatistics stats;
  // Running words: "ab" three times, "cd" once; "xé" and "Привет" are not
  // made of the record's letters and count nowhere.
  AddRunningText({"ab ab cd", "Ab xé, Привет!"}, LatinLetters(), stats);
  ASSERT_EQ(stats.Lists.size(), 1u);
  const auto& list = stats.Lists[0];
  EXPECT_EQ(list.Kind, WordListKind::RunningText);
  // "a" is in 3 of the 4 running words ("Ab" counts as "ab") and in 1 of the 2 distinct words. The
  // two rates are mixed half and half: 0.375 + 0.25 = 0.625.
  EXPECT_DOUBLE_EQ(list.Codes.at(CodeOf(u"a")), 0.5 * 3 / 4 + 0.5 * 1 / 2);
  // "c" is in 1 of 4 running words and 1 of 2 distinct words: 0.125 + 0.25 = 0.375.
  EXPECT_DOUBLE_EQ(list.Codes.at(CodeOf(u"c")), 0.5 * 1 / 4 + 0.5 * 1 / 2);
  EXPECT_FALSE(list.Codes.contains(CodeOf(u"x")));

  LanguageStatistics none;
  // An empty paragraph and a word of other letters add no list at all, rather than an empty one.
  AddRunningText({"xé", ""}, LatinLetters(), none);
  EXPECT_TRUE(none.Lists.empty()) << "no word of the record's letters, no list";
}

TEST(RankedList, RecordWithoutRunningTextTakesItsCodesFromTheLists) {
  // Odia words and a Latin word in the same list: only the Odia letters count.
  const std::vector<std::string> words = {"\xE0\xAC\x8F\xE0\xAC\xB9\xE0\xAC\xBF", "and", "\xE0\xAC\xB8\xE0\xAD\x87"};
  // Letters are taken only from the words of the named script, so the Latin word gives none.
  const Letters letters = ScriptLetters(words, "Orya");
  EXPECT_FALSE(letters.empty());
  EXPECT_FALSE(letters.contains(u'a'));
  // A script code that none of the words use gives an empty set.
  EXPECT_TRUE(ScriptLetters(words, "Zzzz").empty());

  LanguageStatistics stats;
  AddRankedList(words, letters, RankWeights{}, 0, nullptr, stats);
  SelectionOptions options;
  // With a single record and both penalties at zero, the choice rests on this record's own list.
  options.RankedWeight = 0.3;
  options.Penalty = 0;
  options.MinorPenalty = 0;
  const auto codes = SelectCodes({stats}, {true}, options);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_FALSE(codes[0].empty());
  // No selected code is the single letter "a", so the Latin "and" in the list added nothing.
  for (std::int32_t code : codes[0]) EXPECT_NE(code, static_cast<std::int32_t>(u'a'));
}

TEST(ScriptLetters, ListsOfTheCldrRecordsKeepTheirOwnScript) {
  // Bashkir, Konkani and Kölsch strings beside digits and a word of another
  // script (CLDR lists hold unit symbols such as "km").
  struct Case {
    const char* Script;
    std::string Own, Foreign;
    std::u16string ForeignLetters;
  };
  const Case cases[] = {
      {"Cyrl", "\xD2\xA1\xD0\xB0\xD0\xB7\xD0\xB0\xD2\xA1", "km", u"km"},                                  // ҡазаҡ
      {"Deva", "\xE0\xA4\xB9\xE0\xA4\xB5\xE0\xA4\xBE\xE0\xA4\xAE\xE0\xA4\xBE\xE0\xA4\xA8", "km", u"km"},  // हवामान
      {"Latn", "J\xC3\xA4mmbah", "\xD0\xB1\xD0\xB3", u"\u0431\u0433"},  // Jämmbah; бг
  };
  for (const Case& c : cases) {
    // The record's own string gets ASCII digits appended and sits beside a second string of digits
    // and a word of another script. All of these must stay out of the letters.
    const std::vector<std::string> words = {c.Own + " 24", "\xE0\xA5\xA8\xE0\xA5\xAA", c.Foreign};
    const Letters letters = ScriptLetters(words, c.Script);
    EXPECT_FALSE(letters.empty()) << c.Script;
    // Every unit of the foreign word and of both digit strings is checked against the letters.
    for (char16_t unit : c.ForeignLetters + u"24\u0968\u096A") {
      EXPECT_FALSE(letters.contains(unit)) << c.Script << " " << int(unit);
    }
    LanguageStatistics all, own;
    AddWordList(WordListKind::Cldr, words, letters, 0, all);
    AddWordList(WordListKind::Cldr, {c.Own}, letters, 0, own);
    ASSERT_EQ(all.Lists.size(), 1u) << c.Script;
    ASSERT_EQ(own.Lists.size(), 1u) << c.Script;
    // The list of all three strings has the same codes as the list of the own string alone. So the
    // foreign word and the digits contribute nothing once the letters exclude them.
    EXPECT_EQ(all.Lists[0].Codes, own.Lists[0].Codes) << c.Script << ": only the words of the record's script count";
  }
}

TEST(RecordTable, DashMeansNoDeclaration) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "builddb_records_test.tsv";
  {
    // The stream lives in its own block, so it is closed and its text flushed before
    // ReadRecordTable opens the file.
    std::ofstream out(path);
    out << "iso639_3\tscript\tudhr\tlangid\tcharset\tname\trussian_name\tiso639_1\n"
           "ory\tOrya\t-\t0x0048\t106\tOdia\tОрия\tor\n"
           "deu\tLatn\tdeu_1901,deu_1996\t0x0007\t0\tGerman\tНемецкий\tde\n";
  }
  std::vector<RecordEntry> records;
  std::string error;
  ASSERT_TRUE(ReadRecordTable(path.string(), &records, &error)) << error;
  // Removed right after the read, before the checks below can end the test.
  std::filesystem::remove(path);
  ASSERT_EQ(records.size(), 2u);
  // "-" in the third (udhr) column gives no declarations, not a declaration named "-".
  EXPECT_TRUE(records[0].Declarations.empty());
  // A comma-separated column is split into its entries in order.
  EXPECT_EQ(records[1].Declarations, (std::vector<std::string>{"deu_1901", "deu_1996"}));
}

TEST(PairPriors, TableIsCheckedAndARecordLosesTheCodesItsRelativeUsesMost) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "builddb_priors_test.tsv";
  struct Case {
    const char* Line;
    bool Valid;
  };
  // A comment line is accepted. A line is rejected when it has two columns, names the same record
  // twice, has a share of 0 or 1.5, or has text after the number.
  for (const Case& c :
       {Case{"zlm_Latn\tind_Latn\t0.4", true}, Case{"# comment", true}, Case{"zlm_Latn\tind_Latn", false},
        Case{"zlm_Latn\tzlm_Latn\t0.4", false}, Case{"zlm_Latn\tind_Latn\t0", false},
        Case{"zlm_Latn\tind_Latn\t1.5", false}, Case{"zlm_Latn\tind_Latn\t0.4x", false}}) {
    {
      std::ofstream out(path);
      // The header line comes first, then the one line under test.
      out << "record\tover\tshare\n" << c.Line << "\n";
    }
    std::vector<PairPrior> priors;
    std::string error;
    EXPECT_EQ(ReadPairPriors(path.string(), &priors, &error), c.Valid) << c.Line;
    // The error text is set exactly when the read fails.
    EXPECT_EQ(error.empty(), c.Valid) << c.Line;
  }
  std::filesystem::remove(path);

  // Two languages of the same three words; one code each is their own. With
  // one code a list, the first keeps the common code alone, with the prior
  // over the second it takes its own.
  const std::vector<LanguageStatistics> languages = TwoRelatives();
  SelectionOptions options;
  // One code per list, with both penalties off, so only the prior can change the choice.
  options.MaxCodes = 1;
  options.Penalty = 0;
  options.MinorPenalty = 0;
  const std::int32_t a = CodeOf(u"a"), b = CodeOf(u"b");
  // Without priors, the first record keeps "a", its most frequent code.
  EXPECT_EQ(SelectCodes(languages, {true, true}, options)[0], std::vector<std::int32_t>{a});
  // Record 0 gets a prior with share 0.9 over record 1; record 1 gets none.
  const PairPriors priors = {{{1u, 0.9}}, {}};
  const auto codes = SelectCodes(languages, {true, true}, options, priors);
  // Under the prior, record 0 gives up the shared "a" and takes its own "b". Record 1, which has
  // no prior, keeps "a".
  EXPECT_EQ(codes[0], std::vector<std::int32_t>{b});
  EXPECT_EQ(codes[1], std::vector<std::int32_t>{a});
}

TEST(SelectCodes, ARecordThatIsNobodysNeighbourLeavesTheOtherListsAlone) {
  // The third language shares the first one's most frequent word; as a
  // neighbour it takes that word's codes off the first list. Left out of the
  // neighbours, every other list is what it is without the third language,
  // while the third keeps its own neighbours.
  auto language = [](const std::vector<std::string>& words) {
    std::vector<Paragraph> text;
    for (const std::string& w : words) text.push_back(Paragraph{1, w});
    return CountCodes(text);
  };
  // These two records share no word, so neither affects the other.
  const std::vector<LanguageStatistics> two = {language({"ab", "ab", "ab", "c"}), language({"xy", "z"})};
  std::vector<LanguageStatistics> three = two;
  // The third record uses "ab" even more often than the first, which makes it the neighbour that
  // takes the codes of "ab" off the first list.
  three.push_back(language({"ab", "ab", "ab", "ab", "d"}));
  SelectionOptions options;
  options.MaxCodes = 3;
  options.Penalty = 1;
  options.MinorPenalty = 0;
  const auto alone = SelectCodes(two, {true, true}, options);
  const auto shared = SelectCodes(three, {true, true, true}, options);
  // The last vector flags the third record. The checks below show that the first two lists then
  // match the two-record run, while the third matches the three-record one.
  const auto apart = SelectCodes(three, {true, true, true}, options, {}, {false, false, true});
  ASSERT_EQ(apart.size(), 3u);
  // This guards the fixture: if the third record changed nothing, the equalities below would pass
  // without testing anything.
  EXPECT_NE(shared[0], alone[0]) << "the fixture must show the neighbour's effect";
  EXPECT_EQ(apart[0], alone[0]);
  EXPECT_EQ(apart[1], alone[1]);
  EXPECT_EQ(apart[2], shared[2]);
}

TEST(SelectCodes, ARecordWithALetterFloorKeepsItsBestSingleLetters) {
  // Han words: the codes of the frequent two-letter word outrank the letter of
  // the rare one-letter word, so without the floor a short list has no room
  // for it. With a floor of three letters, the record named keeps all three;
  // the other record's list is what it was.
  auto language = [](const std::vector<std::string>& words) {
    std::vector<Paragraph> text;
    for (const std::string& w : words) text.push_back(Paragraph{1, w});
    return CountCodes(text);
  };
  const std::string zhongguo = "\xE4\xB8\xAD\xE5\x9B\xBD", ren = "\xE4\xBA\xBA";  // 中国, 人
  // Both records are identical, so any difference between their lists comes from the floor alone.
  const std::vector<LanguageStatistics> languages = {language({zhongguo, zhongguo, zhongguo, ren}),
                                                     language({zhongguo, zhongguo, zhongguo, ren})};
  SelectionOptions options;
  options.MaxCodes = 4;
  options.Penalty = 0;
  options.MinorPenalty = 0;
  options.LetterFloor = 3;
  const std::int32_t zhong = CodeOf(u"\u4E2D"), guo = CodeOf(u"\u56FD"), person = CodeOf(u"\u4EBA");
  // A one-letter code is the letter's UTF-16 value (see CodeOf), so the three Han letters are
  // codes in 0 to 0xFFFF.
  const auto plain = SelectCodes(languages, {true, true}, options);
  ASSERT_EQ(plain[0].size(), 4u);
  // binary_search relies on each selected list being sorted ascending.
  EXPECT_FALSE(std::ranges::binary_search(plain[0], person)) << "the fixture must leave the rare letter out";
  // The floor is applied only to record 0, the one flagged true, and leaves record 1 alone.
  const auto floored = SelectCodes(languages, {true, true}, options, {}, {}, {true, false});
  ASSERT_EQ(floored[0].size(), 4u);
  for (std::int32_t letter : {zhong, guo, person}) EXPECT_TRUE(std::ranges::binary_search(floored[0], letter));
  EXPECT_EQ(floored[1], plain[1]);
  // A letter prior over the other record takes the shared letters off the
  // first list, floor or not, and leaves its longer codes and the other list.
  const PairPriors letterPriors = {{{1u, 1.0}}, {}};
  const auto given = SelectCodes(languages, {true, true}, options, {}, {}, {true, false}, letterPriors);
  ASSERT_EQ(given[0].size(), 4u);
  // Single letters are codes of 1 to 0xFFFF, so this check means no one-letter code is left in the
  // list under the letter prior.
  for (std::int32_t code : given[0]) EXPECT_TRUE(code > 0xFFFF || code <= 0) << code;
  EXPECT_EQ(given[1], plain[1]);
  // A floor above the list's length leaves the letters only.
  options.LetterFloor = 10;
  options.MaxCodes = 2;
  EXPECT_EQ(SelectCodes(languages, {true, true}, options, {}, {}, {true, false})[0],
            (std::vector<std::int32_t>{std::min(zhong, guo), std::max(zhong, guo)}));
}

TEST(SelectCodes, ALanguageLosesTheCodesItSharesWithALargerNeighbourOnly) {
  // Two languages of the same frequent word and one word of their own each,
  // one code a list: the language with fewer speakers gives the common code
  // up and takes its own; the larger one, and both when they are of a size,
  // keep the common code. Limited to widely used languages, the term leaves a
  // language that is not widely used as it was.
  const std::vector<LanguageStatistics> languages = TwoRelatives();
  SelectionOptions options;
  options.MaxCodes = 1;
  options.Penalty = 0;
  options.MinorPenalty = 0;
  // The speaker term needs speaker counts (the last argument) to act.
  options.SpeakerPenalty = 0.9;
  const std::int32_t a = CodeOf(u"a"), b = CodeOf(u"b"), c = CodeOf(u"c");
  using Lists = std::vector<std::vector<std::int32_t>>;
  // The second record has 1e3 speakers against 1e6, so it gives up "a" and takes "c", while the
  // larger one keeps "a".
  EXPECT_EQ(SelectCodes(languages, {true, true}, options, {}, {}, {}, {}, {1e6, 1e3}), (Lists{{a}, {c}}));
  EXPECT_EQ(SelectCodes(languages, {true, true}, options, {}, {}, {}, {}, {1e3, 1e6}), (Lists{{b}, {a}}));
  // At equal sizes, neither is the larger, so both keep "a".
  EXPECT_EQ(SelectCodes(languages, {true, true}, options, {}, {}, {}, {}, {1e3, 1e3}), (Lists{{a}, {a}}));
  options.SpeakerPopularOnly = true;
  // With SpeakerPopularOnly set, the second record, flagged false, keeps "a" although it is the
  // smaller one.
  EXPECT_EQ(SelectCodes(languages, {true, false}, options, {}, {}, {}, {}, {1e6, 1e3}), (Lists{{a}, {a}}));

  const std::filesystem::path path = std::filesystem::temp_directory_path() / "builddb_speakers_test.tsv";
  struct Case {
    const char* Lines;
    bool Valid;
  };
  // Accepted: plain codes with counts and comment lines. Rejected: a zero count, a code with a
  // script suffix, text after the number and a repeated code.
  for (const Case& t : {Case{"hin\t580318483\n# comment\nbho\t34639016", true}, Case{"hin\t0", false},
                        Case{"hin_Deva\t5", false}, Case{"hin\t5x", false}, Case{"hin\t5\nhin\t6", false}}) {
    {
      std::ofstream out(path);
      out << "iso639_3\tspeakers\n" << t.Lines << "\n";
    }
    std::map<std::string, double> speakers;
    std::string error;
    EXPECT_EQ(ReadSpeakers(path.string(), &speakers, &error), t.Valid) << t.Lines;
    EXPECT_EQ(error.empty(), t.Valid) << t.Lines;
  }
  std::filesystem::remove(path);
}

TEST(ListSources, RankedListsCanBeLeftOut) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "builddb_sources_test.tsv";
  {
    std::ofstream out(path);
    out << "record\tkind\tpackage\tversion\n"
           "afr_Latn\tdictionary\thunspell-af\t1\n"
           "afr_Latn\tranked\tlangdata_lstm\t07930fd\n"
           "afr_Latn\tstopwords\tstopwords-iso\t1.1.0\n"
           "ory_Orya\tranked\tlangdata_lstm\t07930fd\n"
           "rus_Cyrl\tweb\ttesseract-ocr-rus\t1:4.1.0-2\n"
           "nno_Latn\tcldr\tcldr-nn\t48.2.0\n"
           "che_Cyrl\tcldr\tcldr-ce\t48.2.0\n"
           "nno_Latn\tud\tUD_Norwegian-Nynorsk\td332ca7\n";
  }
  auto kinds = [](const ListSources& sources) {
    std::vector<std::string> all;
    // The lambda flattens each entry to record:kind:package. The version column is left out of the
    // comparison.
    for (const auto& [record, source] : sources) all.push_back(record + ":" + source.first + ":" + source.second);
    return all;
  };
  const ListSources all = ReadListSources(path.string());
  // Entries come back ordered by record then kind, so che_Cyrl precedes nno_Latn although it was
  // read later.
  EXPECT_EQ(kinds(all), (std::vector<std::string>{"afr_Latn:dictionary:hunspell-af", "afr_Latn:ranked:langdata_lstm",
                                                  "afr_Latn:stopwords:stopwords-iso", "che_Cyrl:cldr:cldr-ce",
                                                  "nno_Latn:cldr:cldr-nn", "nno_Latn:ud:UD_Norwegian-Nynorsk",
                                                  "ory_Orya:ranked:langdata_lstm", "rus_Cyrl:web:tesseract-ocr-rus"}));
  // The second argument names kinds to drop. Only the dictionary and stopwords entries remain.
  EXPECT_EQ(kinds(ReadListSources(path.string(), {"ranked", "web", "cldr", "ud"})),
            (std::vector<std::string>{"afr_Latn:dictionary:hunspell-af", "afr_Latn:stopwords:stopwords-iso"}));

  // One kind kept for some records only; the other kinds stay.
  struct Case {
    std::string Kind;
    std::set<std::string> Records;
    std::vector<std::string> Gone;
  };
  // An empty record set drops every list of that kind, and {"all"} keeps them all. Naming records
  // keeps only theirs; afr_Latn has no cldr list, so naming it changes nothing.
  const Case cases[] = {
      {"cldr", {}, {"che_Cyrl:cldr:cldr-ce", "nno_Latn:cldr:cldr-nn"}},
      {"cldr", {"all"}, {}},
      {"cldr", {"nno_Latn", "afr_Latn"}, {"che_Cyrl:cldr:cldr-ce"}},
      {"ranked", {"ory_Orya"}, {"afr_Latn:ranked:langdata_lstm"}},
      {"ud", {}, {"nno_Latn:ud:UD_Norwegian-Nynorsk"}},
  };
  for (const Case& c : cases) {
    ListSources kept = all;
    KeepListsOf(c.Kind, c.Records, kept);
    std::vector<std::string> expected;
    for (const std::string& s : kinds(all)) {
      if (std::find(c.Gone.begin(), c.Gone.end(), s) == c.Gone.end()) expected.push_back(s);
    }
    EXPECT_EQ(kinds(kept), expected) << c.Kind << " " << c.Records.size();
  }
  std::filesystem::remove(path);
  // A missing file gives an empty result rather than an error.
  EXPECT_TRUE(ReadListSources(path.string()).empty());
}

std::string ReadAll(const std::filesystem::path& path) {
  // Binary mode returns the files byte for byte, so the two runs below compare exactly.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Held-out text of one label: a paragraph of 60 words and 40 ranked words.
HeldOutText HeldOutParagraphAndWords() {
  HeldOutText text{"xyz", {}, {}, {}, {}, {}};
  std::string paragraph;
  // Sixty numbered words "w0" to "w59"; the numbers let the checks below test that words follow in
  // order.
  for (int k = 0; k < 60; ++k) paragraph += "w" + std::to_string(k) + " ";
  text.Paragraphs.push_back(paragraph);
  // Ranks 5 to 200 in steps of 5 make 40 words.
  for (std::size_t rank = 5; rank <= 200; rank += 5)
    text.Words.push_back(RankedWord{rank, u"r" + std::u16string(1, char16_t(u'a' + rank % 26))});
  return text;
}

TEST(DevelopmentSet, PiecesHaveTheirLengthsAndTheSameInputGivesTheSameFiles) {
  HeldOutText text = HeldOutParagraphAndWords();
  for (std::size_t line = 4; line <= 100; line += 4)
    text.WebWords.push_back(RankedWord{line, u"w" + std::u16string(1, char16_t(u'a' + line % 26))});
  // Two sentences of 12 and 10 numbered words for the treebank pieces.
  text.Sentences = {"s1 s2 s3 s4 s5 s6 s7 s8 s9 s10 s11 s12", "s13 s14 s15 s16 s17 s18 s19 s20 s21 s22"};
  // Label "abc" has too little held-out text; the checks below expect it to produce no lines.
  HeldOutText tooLittle{"abc", {"one two"}, {}, {}, {}, {"one two three"}};

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "builddb_dev_set_test";
  std::string first;
  // The set is written twice into a cleared folder, and the nine files must match byte for byte,
  // so the output depends on the input alone.
  for (int run = 0; run < 2; ++run) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(WriteDevelopmentSet({text, tooLittle}, dir.string(), &error)) << error;
    std::string all;
    for (const char* name : {"decl-words", "decl-pairs", "decl-sentences", "decl-texts-3", "list-words", "list-pairs",
                             "web-words", "ud-words", "ud-sentences"}) {
      all += ReadAll(dir / (std::string(name) + ".tsv"));
    }
    if (run == 0)
      first = all;
    else
      EXPECT_EQ(all, first);
  }
  auto wordCounts = [&](const char* name) {
    std::vector<std::size_t> counts;
    std::istringstream lines(ReadAll(dir / (std::string(name) + ".tsv")));
    std::string line;
    while (std::getline(lines, line)) {
      // Each line starts with the label and a tab, and only "xyz" appears.
      EXPECT_EQ(line.substr(0, 4), "xyz\t") << "a label without enough held-out text has no lines";
      std::istringstream words(line.substr(4));
      std::size_t n = 0;
      for (std::string w; words >> w;) ++n;
      counts.push_back(n);
    }
    return counts;
  };
  for (std::size_t n : wordCounts("decl-words")) EXPECT_EQ(n, 1u);
  for (std::size_t n : wordCounts("list-pairs")) EXPECT_EQ(n, 2u);
  for (std::size_t n : wordCounts("web-pairs")) EXPECT_EQ(n, 2u);
  for (std::size_t n : wordCounts("ud-pairs")) EXPECT_EQ(n, 2u);
  for (const char* name : {"decl-sentences", "ud-sentences"}) {
    for (std::size_t n : wordCounts(name)) {
      EXPECT_GE(n, 5u) << name;
      EXPECT_LE(n, 20u) << name;
    }
  }
  // Treebank pieces are runs of consecutive words of the sentences.
  std::istringstream udLines(ReadAll(dir / "ud-sentences.tsv"));
  for (std::string line; std::getline(udLines, line);) {
    std::istringstream words(line.substr(4));
    int previous = 0;
    for (std::string w; words >> w;) {
      // Each word is "s" followed by its number, so consecutive words of a sentence differ by one.
      const int k = std::stoi(w.substr(1));
      if (previous != 0) {
        EXPECT_EQ(k, previous + 1) << line;
      }
      previous = k;
    }
  }
  for (std::size_t n : wordCounts("list-texts-30")) {
    EXPECT_GE(n, 150u);
    EXPECT_LE(n, 600u);
  }
  std::filesystem::remove_all(dir);
}

TEST(DevelopmentSet, MoreLinesPerLabelExtendTheSmallerSet) {
  HeldOutText text = HeldOutParagraphAndWords();

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "builddb_dev_lines_test";
  std::map<int, std::map<std::string, std::vector<std::string>>> sets;
  for (int lines : {40, 100}) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    // The last argument is the number of lines per label.
    ASSERT_TRUE(WriteDevelopmentSet({text}, dir.string(), &error, lines)) << error;
    for (const char* name : {"decl-words", "decl-sentences", "list-pairs", "list-sentences"}) {
      std::istringstream in(ReadAll(dir / (std::string(name) + ".tsv")));
      for (std::string line; std::getline(in, line);) sets[lines][name].push_back(line);
    }
  }
  for (const auto& [name, lines] : sets[100]) {
    ASSERT_EQ(lines.size(), 100u) << name;
    const std::vector<std::string>& smaller = sets[40][name];
    ASSERT_EQ(smaller.size(), 40u) << name;
    // The 40-line file must be the first 40 lines of the 100-line file, not a different sample.
    EXPECT_TRUE(std::equal(smaller.begin(), smaller.end(), lines.begin())) << name;
  }
  std::filesystem::remove_all(dir);
}

TEST(DevelopmentSet, EveryNthCldrStringIsHeldOutAndPiecesAreMadeOfWholeStrings) {
  const struct {
    int Holdout;
    std::size_t Kept, HeldOut;
  } splits[] = {{0, 12, 0}, {5, 10, 2}, {1, 0, 12}};
  for (const auto& c : splits) {
    std::vector<std::string> lines;
    for (int k = 1; k <= 12; ++k) lines.push_back("s" + std::to_string(k));
    std::vector<std::string> heldOut;
    // Held-out lines leave the input in place. 0 holds none out, 5 takes every fifth (s5, s10) and
    // 1 takes them all.
    HoldOutLines(lines, c.Holdout, &heldOut);
    EXPECT_EQ(lines.size(), c.Kept) << c.Holdout;
    EXPECT_EQ(heldOut.size(), c.HeldOut) << c.Holdout;
    if (c.Holdout == 5) {
      EXPECT_EQ(heldOut, (std::vector<std::string>{"s5", "s10"}));
    }
  }

  // 30 strings of three words: "aK bK cK".
  HeldOutText text{"ksh", {}, {}, {}, {}, {}};
  for (int k = 0; k < 30; ++k) {
    const std::string n = std::to_string(k);
    // String K is "aK bK cK", so a word's letter gives its place in its string and its number
    // gives the string.
    text.Phrases.push_back("a" + n + " b" + n + " c" + n);
  }
  // "scn" has a single phrase, too few to make pieces.
  HeldOutText tooFew{"scn", {}, {}, {}, {"un dui tri"}, {}};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "builddb_cldr_dev_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(WriteDevelopmentSet({text, tooFew}, dir.string(), &error)) << error;
  // Only phrases were given, so no declaration file is written at all.
  EXPECT_FALSE(std::filesystem::exists(dir / "decl-words.tsv")) << "no declaration, no declaration pieces";
  for (const char* name : {"cldr-words", "cldr-pairs", "cldr-sentences"}) {
    std::istringstream lines(ReadAll(dir / (std::string(name) + ".tsv")));
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      ASSERT_EQ(line.substr(0, 4), "ksh\t") << name;
      std::vector<std::string> words;
      std::istringstream in(line.substr(4));
      for (std::string w; in >> w;) words.push_back(w);
      const std::string kind = name;
      // Word pieces hold one word and pair pieces hold two, while sentence pieces hold neither
      // count.
      ASSERT_EQ(words.size() == 1, kind == "cldr-words") << line;
      ASSERT_EQ(words.size() == 2, kind == "cldr-pairs") << line;
      EXPECT_EQ(words[0][0], 'a') << name << ": a piece starts at the start of a string: " << line;
      // Within a piece, each word follows the previous one of its string.
      for (std::size_t i = 1; i < words.size(); ++i) {
        const char prev = words[i - 1][0], next = words[i][0];
        // A piece passes from one string to the next only after a string's last word "c".
        // Otherwise each word shares the previous word's number.
        if (next == 'a') {
          EXPECT_EQ(prev, 'c') << line;
        } else {
          EXPECT_EQ(words[i].substr(1), words[i - 1].substr(1)) << line;
        }
      }
    }
    // Forty pieces come from 30 strings, so strings recur across pieces.
    EXPECT_EQ(count, 40u) << name;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lexvarn::builddb
