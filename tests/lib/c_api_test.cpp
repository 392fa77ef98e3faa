// The C interface of liblexvarn (include/lexvarn/lexvarn.h): databases,
// recognitions, results, errors and threads.
#include <gtest/gtest.h>

#include <lexvarn/lexvarn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/invented_text.h"

namespace {

// The German and its UTF-16 copy must stay the same sentence, because the first test compares
// their answers field for field.
const char kGerman[] = "Der schnelle braune Fuchs springt über den faulen Hund, und die Katze schläft auf dem Sofa.";
const char16_t kGerman16[] =
    u"Der schnelle braune Fuchs springt über den faulen Hund, und die Katze schläft auf dem Sofa.";
// A Cyrillic sentence, so the set tests can check that the Cyrillic set keeps it and drops the
// German.
const char kRussian[] = "Вчера была прекрасная погода, и мы гуляли вдоль реки до самого вечера.";

// LEXVARN_TEST_DATA_DIR comes from the build; the database files below are looked up there by
// name.
std::string Data(const char* name) { return std::string(LEXVARN_TEST_DATA_DIR) + "/" + name; }

class CApiTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(lexvarn_open_builtin(&db_), LEXVARN_OK); }
  void TearDown() override { lexvarn_close(db_); }

  // The answer to text as "iso status accuracy similar... | top...".
  std::string Answer(const char* text, int set = LEXVARN_SET_ALL, int32_t top = 0) const {
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros can only be used in
    // functions returning void.
    lexvarn_result* r = nullptr;
    EXPECT_EQ(lexvarn_recognize_utf8(db_, text, std::strlen(text), set, top, &r), LEXVARN_OK);
    std::string out = Describe(r);
    lexvarn_result_free(r);
    return out;
  }

  // Builds the same string from any result. Two results compare equal when their language, status,
  // accuracy, similar list and each top entry's language, shared count and percent all agree.
  std::string Describe(const lexvarn_result* r) const {
    const int32_t language = lexvarn_result_language(r);
    // A negative language, meaning nothing recognised, is written "und", as the code lookup gives
    // no string for it.
    std::string out = language < 0 ? "und" : lexvarn_language_iso639_3(db_, language);
    out += " " + std::to_string(lexvarn_result_status(r)) + " " + std::to_string(lexvarn_result_accuracy(r));
    for (int32_t i = 0; i < lexvarn_result_similar_count(r); ++i)
      out += " " + std::to_string(lexvarn_result_similar(r, i));
    out += " |";
    for (int32_t i = 0; i < lexvarn_result_top_count(r); ++i) {
      out += " " + std::to_string(lexvarn_result_top_language(r, i)) + ":" +
             std::to_string(lexvarn_result_top_shared(r, i)) + ":" + std::to_string(lexvarn_result_top_percent(r, i));
    }
    return out;
  }

  lexvarn_database* db_ = nullptr;
};

TEST_F(CApiTest, BuiltinDatabaseRecognisesUtf8AndUtf16Alike) {
  // The built-in database is pinned at 468 languages. Adding or removing one changes this count
  // and the indexes the tests compare.
  ASSERT_EQ(lexvarn_language_count(db_), 468);
  lexvarn_result* r = nullptr;
  ASSERT_EQ(lexvarn_recognize_utf8(db_, kGerman, std::strlen(kGerman), LEXVARN_SET_ALL, 3, &r), LEXVARN_OK);
  ASSERT_EQ(lexvarn_result_status(r), LEXVARN_STATUS_RECOGNIZED);
  const int32_t german = lexvarn_result_language(r);
  EXPECT_STREQ(lexvarn_language_iso639_3(db_, german), "deu");
  EXPECT_STREQ(lexvarn_language_name(db_, german), "German");
  EXPECT_GT(lexvarn_result_accuracy(r), 0);
  // A recognised single language has no family name. Field 3 of the batch answers holds a family
  // only under the family status.
  EXPECT_EQ(lexvarn_result_family(r), nullptr);
  EXPECT_GE(lexvarn_result_similar_count(r), 1);
  EXPECT_LE(lexvarn_result_similar_count(r), 3);
  // top 3 asks for three ranked entries, and the German must head them with the largest shared
  // count.
  ASSERT_EQ(lexvarn_result_top_count(r), 3);
  EXPECT_EQ(lexvarn_result_top_language(r, 0), german);
  EXPECT_GE(lexvarn_result_top_shared(r, 0), lexvarn_result_top_shared(r, 1));
  // The percent is the shared count out of 1024, rounded down by integer division. For example,
  // 512 shared gives 51200 / 1024 = 50.
  EXPECT_EQ(lexvarn_result_top_percent(r, 0), lexvarn_result_top_shared(r, 0) * 100 / 1024);
  EXPECT_EQ(lexvarn_result_best_percent(r), lexvarn_result_top_percent(r, 0));
  EXPECT_GT(lexvarn_result_ngram_count(r), 0);

  lexvarn_result* wide = nullptr;
  const auto* units = reinterpret_cast<const uint16_t*>(kGerman16);
  ASSERT_EQ(
      lexvarn_recognize_utf16(db_, units, std::char_traits<char16_t>::length(kGerman16), LEXVARN_SET_ALL, 3, &wide),
      LEXVARN_OK);
  // UTF-16 input must give the very same description as the UTF-8 bytes of the same sentence.
  EXPECT_EQ(Describe(wide), Describe(r));
  lexvarn_result_free(wide);
  lexvarn_result_free(r);

  // A UTF-8 byte-order mark changes nothing.
  EXPECT_EQ(Answer(("\xEF\xBB\xBF" + std::string(kGerman)).c_str()), Answer(kGerman));
}

TEST_F(CApiTest, LanguageSetsAndEmptyText) {
  // substr(0, 3) takes the ISO code at the front of the description.
  EXPECT_EQ(Answer(kRussian, LEXVARN_SET_CYRILLIC).substr(0, 3), "rus");
  // With only Cyrillic candidates the German cannot be answered German; the test does not pin what
  // it is answered instead.
  EXPECT_NE(Answer(kGerman, LEXVARN_SET_CYRILLIC).substr(0, 3), "deu");
  int32_t popular = 0;
  int32_t cyrillic = 0;
  for (int32_t i = 0; i < lexvarn_language_count(db_); ++i) {
    popular += lexvarn_language_in_set(db_, i, LEXVARN_SET_POPULAR);
    cyrillic += lexvarn_language_in_set(db_, i, LEXVARN_SET_CYRILLIC);
    // Every language belongs to the all set, and the popular set must count more languages than
    // the Cyrillic one.
    EXPECT_EQ(lexvarn_language_in_set(db_, i, LEXVARN_SET_ALL), 1);
  }
  EXPECT_GT(popular, cyrillic);
  EXPECT_GT(cyrillic, 0);

  lexvarn_result* r = nullptr;
  // A null pointer with length 0 is accepted as empty text, unlike a null text with a positive
  // length below. Even with top 5 there is no ranked entry.
  ASSERT_EQ(lexvarn_recognize_utf8(db_, nullptr, 0, LEXVARN_SET_ALL, 5, &r), LEXVARN_OK);
  EXPECT_EQ(lexvarn_result_status(r), LEXVARN_STATUS_NOT_RECOGNIZED);
  EXPECT_EQ(lexvarn_result_language(r), -1);
  EXPECT_EQ(lexvarn_result_top_count(r), 0);
  lexvarn_result_free(r);
}

TEST_F(CApiTest, WrongArgumentsAreReported) {
  // The result pointer starts as a non-null value pointing at itself, so each failing call must
  // visibly reset it to null.
  lexvarn_result* r = reinterpret_cast<lexvarn_result*>(&r);  // must be reset to NULL
  struct Row {
    const lexvarn_database* db;
    const char* text;
    size_t length;
    int set;
    int32_t top;
    int error;
  };
  // Each row changes one argument. The rows cover a null database, a null text of length 3, sets 3
  // and -1, top -2, and two ill-formed UTF-8 endings: a sequence led by 0xC0, and a three-byte
  // lead cut off after two bytes.
  for (const Row& row :
       {Row{nullptr, "a", 1, 0, 0, LEXVARN_ERROR_ARGUMENT}, Row{db_, nullptr, 3, 0, 0, LEXVARN_ERROR_ARGUMENT},
        Row{db_, "a", 1, 3, 0, LEXVARN_ERROR_ARGUMENT}, Row{db_, "a", 1, -1, 0, LEXVARN_ERROR_ARGUMENT},
        Row{db_, "a", 1, 0, -2, LEXVARN_ERROR_ARGUMENT}, Row{db_, "ab\xC0\x80", 4, 0, 0, LEXVARN_ERROR_ENCODING},
        Row{db_, "ab\xE2\x82", 4, 0, 0, LEXVARN_ERROR_ENCODING}}) {
    EXPECT_EQ(lexvarn_recognize_utf8(row.db, row.text, row.length, row.set, row.top, &r), row.error) << row.text;
    EXPECT_EQ(r, nullptr);
  }
  // A null output pointer, a null UTF-16 text and a null database out parameter are argument
  // errors too.
  EXPECT_EQ(lexvarn_recognize_utf8(db_, "a", 1, 0, 0, nullptr), LEXVARN_ERROR_ARGUMENT);
  EXPECT_EQ(lexvarn_recognize_utf16(db_, nullptr, 1, 0, 0, &r), LEXVARN_ERROR_ARGUMENT);
  EXPECT_EQ(lexvarn_open_builtin(nullptr), LEXVARN_ERROR_ARGUMENT);

  // Both -1 and the count itself lie just outside the index range, and each lookup answers null or
  // 0 for them.
  for (int32_t index : {-1, lexvarn_language_count(db_)}) {
    EXPECT_EQ(lexvarn_language_name(db_, index), nullptr);
    EXPECT_EQ(lexvarn_language_iso639_3(db_, index), nullptr);
    EXPECT_EQ(lexvarn_language_in_set(db_, index, LEXVARN_SET_ALL), 0);
  }
  // Calls on null handles answer neutral values instead of failing: 0 languages and -1 for
  // indexes. The close and free calls accept null.
  EXPECT_EQ(lexvarn_language_count(nullptr), 0);
  EXPECT_EQ(lexvarn_result_similar(nullptr, 0), -1);
  EXPECT_EQ(lexvarn_result_top_language(nullptr, 0), -1);
  lexvarn_close(nullptr);
  lexvarn_result_free(nullptr);

  std::vector<std::string> messages;
  // The loop takes the codes to run without gaps from LEXVARN_OK to LEXVARN_ERROR_INTERNAL. The
  // one past the end must give "unknown error", and every message must differ from every other.
  for (int code = LEXVARN_OK; code <= LEXVARN_ERROR_INTERNAL + 1; ++code)
    messages.push_back(lexvarn_error_message(code));
  EXPECT_EQ(messages.back(), "unknown error");
  for (std::size_t i = 0; i < messages.size(); ++i) {
    for (std::size_t j = i + 1; j < messages.size(); ++j) EXPECT_NE(messages[i], messages[j]);
  }
  // LEXVARN_EXPECTED_VERSION is supplied by the build, so the library must report the version it
  // was built as.
  EXPECT_STREQ(lexvarn_version(), LEXVARN_EXPECTED_VERSION);
}

TEST_F(CApiTest, LanguagesByTagAndCode) {
  // Each code maps to the tags of the languages it finds, in order. A bare "sr" finds both
  // scripts, "DEU" in capitals finds German, and an unknown code finds none.
  const struct {
    const char* code;
    std::vector<std::string> tags;
  } cases[] = {{"de", {"de"}},           {"DEU", {"de"}},          {"sr", {"sr-Cyrl", "sr-Latn"}},
               {"sr-Latn", {"sr-Latn"}}, {"zh-Hans", {"zh-Hans"}}, {"xyz", {}}};
  for (const auto& c : cases) {
    // Four slots are more than any case needs; only the first count entries are read.
    int32_t indexes[4] = {-1, -1, -1, -1};
    const int32_t count = lexvarn_language_find(db_, c.code, indexes, 4);
    std::vector<std::string> tags;
    for (int32_t i = 0; i < count; ++i) tags.push_back(lexvarn_language_tag(db_, indexes[i]));
    EXPECT_EQ(tags, c.tags) << c.code;
  }
  // With a null buffer of capacity 0, the call answers how many languages match, 2 for "sr". A
  // null buffer with capacity 1, or a null database, answers 0.
  EXPECT_EQ(lexvarn_language_find(db_, "sr", nullptr, 0), 2);
  EXPECT_EQ(lexvarn_language_find(db_, "sr", nullptr, 1), 0);
  EXPECT_EQ(lexvarn_language_find(nullptr, "sr", nullptr, 0), 0);
  int32_t serbian = -1;
  ASSERT_EQ(lexvarn_language_find(db_, "sr-Cyrl", &serbian, 1), 1);
  // One language carries a tag, a two-letter code, a three-letter code and a script.
  EXPECT_STREQ(lexvarn_language_iso639_1(db_, serbian), "sr");
  EXPECT_STREQ(lexvarn_language_iso639_3(db_, serbian), "srp");
  EXPECT_STREQ(lexvarn_language_script(db_, serbian), "Cyrl");
  for (int32_t index : {-1, lexvarn_language_count(db_)}) {
    EXPECT_EQ(lexvarn_language_tag(db_, index), nullptr);
    EXPECT_EQ(lexvarn_language_iso639_1(db_, index), nullptr);
    EXPECT_EQ(lexvarn_language_script(db_, index), nullptr);
  }
}

TEST_F(CApiTest, EncodingFaultsAndHugeLengthsAreErrorCodes) {
  lexvarn_result* r = nullptr;
  // UTF-8 error offsets count bytes after any byte-order mark. In the second case the 0xFF is byte
  // 6 of the input, 3 bytes past the 3-byte mark, and is reported as 3. A sequence cut off at the
  // end is reported at its first byte, 0.
  const struct {
    const char* text;
    size_t length;
    int64_t offset;
  } utf8[] = {{"ab\xC0\x80", 4, 2},
              {"\xEF\xBB\xBF"
               "abc\xFF",
               7, 3},
              {"\xE2\x82", 2, 0}};
  for (const auto& c : utf8) {
    EXPECT_EQ(lexvarn_recognize_utf8(db_, c.text, c.length, 0, 0, &r), LEXVARN_ERROR_ENCODING);
    EXPECT_EQ(lexvarn_encoding_error_offset(), c.offset);
  }
  // UTF-16 offsets count units and point at the unpaired surrogate. The cases are a high surrogate
  // at the end (2), a low one before a high one (1), and a low one after a valid pair and an 'x'
  // (3).
  const struct {
    std::u16string text;
    int64_t offset;
  } utf16[] = {{u"ab\xD800", 2}, {u"a\xDC00\xD800", 1}, {u"\xD83D\xDE00x\xDE00", 3}};
  for (const auto& c : utf16) {
    EXPECT_EQ(lexvarn_recognize_utf16(db_, reinterpret_cast<const uint16_t*>(c.text.data()), c.text.size(), 0, 0, &r),
              LEXVARN_ERROR_ENCODING);
    EXPECT_EQ(lexvarn_encoding_error_offset(), c.offset);
    EXPECT_EQ(r, nullptr);
  }
  // A valid surrogate pair is accepted, so the errors above come from the pairing, not from
  // surrogates as such.
  const std::u16string paired = u"\xD83D\xDE00 Guten Tag";
  EXPECT_EQ(lexvarn_recognize_utf16(db_, reinterpret_cast<const uint16_t*>(paired.data()), paired.size(), 0, 0, &r),
            LEXVARN_OK);
  lexvarn_result_free(r);
  // A length no string can have fails with an error code, nothing thrown.
  const uint16_t unit = u'a';
  // Only one unit lies behind the pointer, so the call has to fail on the length alone.
  EXPECT_EQ(lexvarn_recognize_utf16(db_, &unit, SIZE_MAX / 2, 0, 0, &r), LEXVARN_ERROR_MEMORY);
  EXPECT_EQ(r, nullptr);
}

TEST_F(CApiTest, RecognisersOfChosenCandidates) {
  const char kBosnian[] = "Svi ljudi se rađaju slobodni i jednaki u dostojanstvu i pravima.";
  std::vector<int32_t> popular;
  for (int32_t i = 0; i < lexvarn_language_count(db_); ++i) {
    if (lexvarn_language_in_set(db_, i, LEXVARN_SET_POPULAR)) popular.push_back(i);
  }
  lexvarn_recognizer* list = nullptr;
  // The popular languages, given as an explicit list, must answer exactly as the popular set does.
  // A null list with count 0 leaves the set itself, here all languages, as the candidates.
  ASSERT_EQ(lexvarn_recognizer_new(db_, LEXVARN_SET_ALL, popular.data(), static_cast<int32_t>(popular.size()), &list),
            LEXVARN_OK);
  lexvarn_recognizer* all = nullptr;
  ASSERT_EQ(lexvarn_recognizer_new(db_, LEXVARN_SET_ALL, nullptr, 0, &all), LEXVARN_OK);
  // The texts include a single word and empty text, so unrecognised answers must agree too.
  for (const char* text : {kGerman, kRussian, kBosnian, "the", ""}) {
    lexvarn_result* a = nullptr;
    lexvarn_result* b = nullptr;
    ASSERT_EQ(lexvarn_recognizer_utf8(list, text, std::strlen(text), 3, &a), LEXVARN_OK);
    ASSERT_EQ(lexvarn_recognizer_utf8(all, text, std::strlen(text), 3, &b), LEXVARN_OK);
    EXPECT_EQ(Describe(a), Answer(text, LEXVARN_SET_POPULAR, 3)) << text;
    EXPECT_EQ(Describe(b), Answer(text, LEXVARN_SET_ALL, 3)) << text;
    lexvarn_result_free(a);
    lexvarn_result_free(b);
  }
  // Two candidates: the answer is one of them, the other the only similar one.
  int32_t two[2];
  // Each lookup uses capacity 1 and writes into its own slot of the two-element array.
  ASSERT_EQ(lexvarn_language_find(db_, "hr", two, 1), 1);
  ASSERT_EQ(lexvarn_language_find(db_, "bs-Latn", two + 1, 1), 1);
  lexvarn_recognizer* pair = nullptr;
  ASSERT_EQ(lexvarn_recognizer_new(db_, LEXVARN_SET_ALL, two, 2, &pair), LEXVARN_OK);
  lexvarn_result* r = nullptr;
  const std::u16string bosnian16 = u"Svi ljudi se rađaju slobodni i jednaki u dostojanstvu i pravima.";
  ASSERT_EQ(
      lexvarn_recognizer_utf16(pair, reinterpret_cast<const uint16_t*>(bosnian16.data()), bosnian16.size(), 0, &r),
      LEXVARN_OK);
  ASSERT_EQ(lexvarn_result_status(r), LEXVARN_STATUS_RECOGNIZED);
  EXPECT_TRUE(lexvarn_result_language(r) == two[0] || lexvarn_result_language(r) == two[1]);
  ASSERT_EQ(lexvarn_result_similar_count(r), 1);
  lexvarn_result_free(r);
  lexvarn_recognizer_free(pair);
  lexvarn_recognizer_free(list);
  lexvarn_recognizer_free(all);

  // bad starts non-null, so each failed creation has to reset it.
  lexvarn_recognizer* bad = reinterpret_cast<lexvarn_recognizer*>(&bad);
  // One good index and one equal to the count: a single out-of-range index rejects the whole list.
  const int32_t outOfRange[] = {0, lexvarn_language_count(db_)};
  EXPECT_EQ(lexvarn_recognizer_new(db_, LEXVARN_SET_ALL, outOfRange, 2, &bad), LEXVARN_ERROR_ARGUMENT);
  EXPECT_EQ(bad, nullptr);
  // Set value 3, and a null list with a positive count, are argument errors.
  EXPECT_EQ(lexvarn_recognizer_new(db_, 3, nullptr, 0, &bad), LEXVARN_ERROR_ARGUMENT);
  EXPECT_EQ(lexvarn_recognizer_new(db_, LEXVARN_SET_ALL, nullptr, 1, &bad), LEXVARN_ERROR_ARGUMENT);
  EXPECT_EQ(lexvarn_recognizer_utf8(nullptr, "a", 1, 0, &r), LEXVARN_ERROR_ARGUMENT);
  lexvarn_recognizer_free(nullptr);
}

TEST_F(CApiTest, BatchesGiveTheAnswersOfSingleCalls) {
  // The texts cover empty text, digits only, a byte-order mark, an encoding error, Japanese and a
  // South Slavic sentence, so every kind of answer, failure included, appears in one batch.
  const std::vector<std::string> texts = {kGerman,
                                          kRussian,
                                          "",
                                          "12345",
                                          "\xEF\xBB\xBFthe",
                                          "ab\xC0\x80",
                                          "日本語の文章です",
                                          "Svi ljudi se rađaju slobodni i jednaki."};
  std::string joined;
  std::vector<size_t> offsets = {0};
  // offsets gets one more entry than texts, so text i runs from offsets[i] to offsets[i + 1] in
  // joined. For example, the empty third text gives two equal offsets.
  for (const std::string& t : texts) offsets.push_back((joined += t).size());
  lexvarn_recognizer* recognizer = nullptr;
  // The popular set with no explicit list decides the candidates for every batch and single call
  // below.
  ASSERT_EQ(lexvarn_recognizer_new(db_, LEXVARN_SET_POPULAR, nullptr, 0, &recognizer), LEXVARN_OK);
  // The batch with the confidence behind the same fields, too.
  for (const std::size_t fields : {std::size_t{LEXVARN_ANSWER_FIELDS}, std::size_t{LEXVARN_CONFIDENCE_ANSWER_FIELDS}})
    for (int32_t threads : {1, 3, 20}) {
      // Every field is first set to 7, so the checks see what the batch wrote, not zeroed memory.
      std::vector<int32_t> answers(texts.size() * fields, 7);
      // Both batch functions take the same arguments, so one pointer chooses between them. The
      // thread counts run up to 20, more than there are texts.
      const auto batch =
          fields == LEXVARN_ANSWER_FIELDS ? lexvarn_recognizer_utf8_batch : lexvarn_recognizer_utf8_batch_confidence;
      ASSERT_EQ(batch(recognizer, joined.data(), offsets.data(), texts.size(), threads, answers.data()), LEXVARN_OK);
      for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        // Each text owns fields consecutive slots. Slot 0 is the error code, 1 the encoding offset
        // or -1, 2 the status, 3 the language or family index and 4 the accuracy. Slot 5 is the
        // similar count capped at 3, and 6 to 8 hold the similar languages padded with -1. With
        // the confidence layout, slot 9 is the confidence in thousandths and 10 the reliable flag.
        const int32_t* a = &answers[i * fields];
        lexvarn_result* r = nullptr;
        const int error = lexvarn_recognizer_utf8(recognizer, texts[i].data(), texts[i].size(), 0, &r);
        EXPECT_EQ(a[0], error);
        // The encoding offset is read right after the failing single call that it is compared
        // against.
        EXPECT_EQ(a[1], error == LEXVARN_OK ? -1 : lexvarn_encoding_error_offset());
        if (error != LEXVARN_OK) continue;
        EXPECT_EQ(a[2], lexvarn_result_status(r));
        const bool family = lexvarn_result_status(r) == LEXVARN_STATUS_FAMILY;
        // Under the family status, field 3 holds a family index, compared by its name; otherwise
        // it holds the language index.
        EXPECT_EQ(family ? std::string(lexvarn_family_name(a[3])) : std::to_string(a[3]),
                  family ? std::string(lexvarn_result_family(r)) : std::to_string(lexvarn_result_language(r)));
        EXPECT_EQ(a[4], lexvarn_result_accuracy(r));
        EXPECT_EQ(a[5], std::min(lexvarn_result_similar_count(r), 3));
        for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(a[6 + k], k < a[5] ? lexvarn_result_similar(r, k) : -1);
        const double confidence = lexvarn_result_confidence(r);
        EXPECT_TRUE(confidence >= 0 && confidence <= 1);
        // Confidence is 0 for anything but a single recognised language.
        if (a[2] != LEXVARN_STATUS_RECOGNIZED) {
          EXPECT_EQ(confidence, 0.0);
        }
        // Reliable answers come from groups right nine times in ten; a German
        // sentence is one.
        if (lexvarn_result_reliable(r)) {
          EXPECT_GE(confidence, 0.9);
        }
        if (i == 0) {
          EXPECT_EQ(lexvarn_result_reliable(r), 1);
        }
        if (fields > LEXVARN_ANSWER_FIELDS) {
          // The confidence layout stores the confidence in thousandths, rounded to nearest; 0.9374
          // becomes 937.
          EXPECT_EQ(a[9], static_cast<int32_t>(std::lround(confidence * 1000)));
          EXPECT_EQ(a[10], lexvarn_result_reliable(r));
        }
        lexvarn_result_free(r);
      }
    }
  int32_t answer[LEXVARN_ANSWER_FIELDS];
  const size_t backwards[] = {3, 1};
  // Offsets 3 then 1 give an end before its start, which is an argument error. Zero texts need no
  // answers array at all.
  EXPECT_EQ(lexvarn_recognizer_utf8_batch(recognizer, "abc", backwards, 1, 1, answer), LEXVARN_ERROR_ARGUMENT);
  EXPECT_EQ(lexvarn_recognizer_utf8_batch(nullptr, "abc", offsets.data(), 1, 1, answer), LEXVARN_ERROR_ARGUMENT);
  EXPECT_EQ(lexvarn_recognizer_utf8_batch(recognizer, "", offsets.data(), 0, 1, nullptr), LEXVARN_OK);
  EXPECT_EQ(lexvarn_family_name(-1), nullptr);
  lexvarn_recognizer_free(recognizer);
}

// Each row gives the file, the expected error, the expected count (-1 skips that check) and the
// ISO code of language 0. A file without a manifest answers an empty code.
TEST(CApiFile, DatabaseFilesAndTheirManifests) {
  struct Row {
    const char* file;
    int error;
    int32_t count;
    const char* first_code;
  };
  for (const Row& row : {Row{"cli_tiny.lrdb", LEXVARN_OK, 5, "alp"}, Row{"cli_nomanifest.lrdb", LEXVARN_OK, -1, ""},
                         Row{"cli_damaged.lrdb", LEXVARN_ERROR_DATABASE, 0, nullptr},
                         Row{"no_such_file.lrdb", LEXVARN_ERROR_FILE, 0, nullptr}}) {
    // db starts non-null, so each failing open has to reset it.
    lexvarn_database* db = reinterpret_cast<lexvarn_database*>(&db);
    EXPECT_EQ(lexvarn_open_file(Data(row.file).c_str(), &db), row.error) << row.file;
    if (row.error != LEXVARN_OK) {
      EXPECT_EQ(db, nullptr);
      continue;
    }
    if (row.count >= 0) {
      EXPECT_EQ(lexvarn_language_count(db), row.count);
    }
    EXPECT_STREQ(lexvarn_language_iso639_3(db, 0), row.first_code) << row.file;
    lexvarn_close(db);
  }
  lexvarn_database* db = nullptr;
  EXPECT_EQ(lexvarn_open_file(nullptr, &db), LEXVARN_ERROR_ARGUMENT);
}

using lexvarn_tests::InventedText;

// A user database made by lexvarn-cli: its language comes after the built-in
// ones, which answer as before; a missing or damaged one leaves the built-in
// database as it is, the damage reported.
TEST(CApiUser, AddedLanguagesFollowTheBuiltinOnes) {
  // The folder is removed first, so a run starts from nothing. The user database sits at
  // data/lexvarn/added-languages.lrdb, where the lookup through XDG_DATA_HOME below finds it.
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "lexvarn_c_api_user";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "data" / "lexvarn");
  const std::string sample = (folder / "sample.txt").string();
  // 3000 invented words from seed 1 train the new language. Seed 2 below gives other words from
  // the same twelve syllables to test it.
  std::ofstream(sample, std::ios::binary) << InventedText(3000, 1);
  const std::string user = (folder / "data" / "lexvarn" / "added-languages.lrdb").string();
  // The CLI adds one language, Kwalomian with code qaa, to the user database. Its output is
  // discarded and only its exit status is checked.
  const std::string command = std::string("'") + LEXVARN_CLI_PATH + "' --user-database '" + user +
                              "' --add-language Kwalomian --iso qaa '" + sample + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  lexvarn_database* builtin = nullptr;
  ASSERT_EQ(lexvarn_open_builtin(&builtin), LEXVARN_OK);
  const int32_t count = lexvarn_language_count(builtin);
  // Status, language index and accuracy are joined into one string, so the same text can be
  // compared across databases.
  auto answer = [](lexvarn_database* db, const std::string& text) {
    lexvarn_result* r = nullptr;
    EXPECT_EQ(lexvarn_recognize_utf8(db, text.data(), text.size(), LEXVARN_SET_ALL, 0, &r), LEXVARN_OK);
    const std::string out = std::to_string(lexvarn_result_status(r)) + " " +
                            std::to_string(lexvarn_result_language(r)) + " " +
                            std::to_string(lexvarn_result_accuracy(r));
    lexvarn_result_free(r);
    return out;
  };

  lexvarn_database* db = nullptr;
  ASSERT_EQ(lexvarn_open_builtin_with_user(user.c_str(), &db), LEXVARN_OK);
  EXPECT_EQ(lexvarn_user_database_error(db), nullptr);
  // The added language takes the index just after the built-in ones, and only it is marked as
  // added.
  ASSERT_EQ(lexvarn_language_count(db), count + 1);
  EXPECT_STREQ(lexvarn_language_name(db, count), "Kwalomian");
  EXPECT_STREQ(lexvarn_language_iso639_3(db, count), "qaa");
  EXPECT_STREQ(lexvarn_language_tag(db, count), "qaa");
  EXPECT_EQ(lexvarn_language_added(db, count), 1);
  EXPECT_EQ(lexvarn_language_added(db, count - 1), 0);
  EXPECT_EQ(lexvarn_language_added(builtin, 0), 0);
  // The answer must start with status 2 followed by the added language's index.
  EXPECT_EQ(answer(db, InventedText(30, 2)).rfind("2 " + std::to_string(count) + " ", 0), 0u);
  // A built-in language answers the same with the user language present.
  EXPECT_EQ(answer(db, kGerman), answer(builtin, kGerman));
  lexvarn_close(db);

  // NULL: the file in $XDG_DATA_HOME/lexvarn/.
  ASSERT_EQ(setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1), 0);
  ASSERT_EQ(lexvarn_open_builtin_with_user(nullptr, &db), LEXVARN_OK);
  EXPECT_EQ(lexvarn_language_count(db), count + 1);
  lexvarn_close(db);

  // A missing user file is no error: the database holds only the built-in languages and no error
  // text is set.
  const std::string missing = (folder / "none.lrdb").string();
  ASSERT_EQ(lexvarn_open_builtin_with_user(missing.c_str(), &db), LEXVARN_OK);
  EXPECT_EQ(lexvarn_language_count(db), count);
  EXPECT_EQ(lexvarn_user_database_error(db), nullptr);
  lexvarn_close(db);

  const std::string damaged = (folder / "damaged.lrdb").string();
  // These three bytes do not form a valid database, yet the open still succeeds with the built-in
  // languages only.
  std::ofstream(damaged, std::ios::binary) << std::string("\x03\x00\x09", 3);
  ASSERT_EQ(lexvarn_open_builtin_with_user(damaged.c_str(), &db), LEXVARN_OK);
  EXPECT_EQ(lexvarn_language_count(db), count);
  ASSERT_NE(lexvarn_user_database_error(db), nullptr);
  const std::string error = lexvarn_user_database_error(db);
  // The error text starts with the file path and ": ", and names a byte offset.
  EXPECT_EQ(error.rfind(damaged + ": ", 0), 0u) << error;
  EXPECT_NE(error.find("byte offset"), std::string::npos) << error;
  EXPECT_EQ(answer(db, kGerman), answer(builtin, kGerman));
  lexvarn_close(db);
  lexvarn_close(builtin);
  // A null output pointer is an argument error even with a null path.
  EXPECT_EQ(lexvarn_open_builtin_with_user(nullptr, nullptr), LEXVARN_ERROR_ARGUMENT);
}

TEST_F(CApiTest, ThreadsShareOneDatabase) {
  // The texts include empty text and Japanese, so unrecognised answers are compared across threads
  // too.
  const std::vector<const char*> texts = {kGerman, kRussian, "The weather was lovely yesterday.", "",
                                          "日本語の文章です"};
  std::vector<std::string> serial;
  // Answers computed on this thread first serve as the expected values.
  for (const char* text : texts) serial.push_back(Answer(text, LEXVARN_SET_ALL, 4));
  // The four answer lists are sized before any thread starts. Each thread appends only to its own
  // list, and no list moves while they run.
  std::vector<std::vector<std::string>> answers(4);
  std::vector<std::thread> threads;
  for (auto& answer : answers) {
    threads.emplace_back([&] {
      for (int round = 0; round < 10; ++round) {
        for (const char* text : texts) answer.push_back(Answer(text, LEXVARN_SET_ALL, 4));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& answer : answers) {
    ASSERT_EQ(answer.size(), texts.size() * 10);
    // Each thread ran the texts in order ten times, so entry i is compared with text i modulo the
    // number of texts.
    for (std::size_t i = 0; i < answer.size(); ++i) EXPECT_EQ(answer[i], serial[i % texts.size()]);
  }
}

}  // namespace
