// lexvarn_segments: the parts of mixed texts through the C interface, their
// offsets in UTF-8 bytes and in UTF-16 units, and its errors.
#include <gtest/gtest.h>

#include <lexvarn/lexvarn.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Two sentences of German, two of Russian (two bytes a letter), two of English.
const std::string kGerman =
    "Alle Menschen sind frei und gleich an Würde und Rechten geboren. Sie sind mit Vernunft und Gewissen begabt und "
    "sollen einander im Geist der Brüderlichkeit begegnen. ";
const std::string kRussian =
    "Все люди рождаются свободными и равными в своем достоинстве и правах. Они наделены разумом и совестью и должны "
    "поступать в отношении друг друга в духе братства. ";
const std::string kEnglish =
    "All human beings are born free and equal in dignity and rights. They are endowed with reason and conscience and "
    "should act towards one another in a spirit of brotherhood.";

class CApiSegmentsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(lexvarn_open_builtin(&db_), LEXVARN_OK); }
  void TearDown() override { lexvarn_close(db_); }
  // Maps a part to its ISO 639-3 code and writes "und" for a negative language index, because the
  // code lookup gives no string for an index out of range.
  std::string Iso(const lexvarn_segment& part) const {
    return part.language < 0 ? "und" : lexvarn_language_iso639_3(db_, part.language);
  }
  lexvarn_database* db_ = nullptr;
};

// The same text is run with and without a UTF-8 byte-order mark. The expected starts show that
// offsets count bytes of the whole input. With the mark, the first part still starts at 0 and
// takes the mark in, and the Russian starts at 3 plus the German byte length.
TEST_F(CApiSegmentsTest, MixedUtf8TextGivesItsPartsInBytes) {
  for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
    const std::string text = mark + kGerman + kRussian + kEnglish;
    lexvarn_segment* parts = nullptr;
    size_t count = 0;
    ASSERT_EQ(lexvarn_segments(db_, text.data(), text.size(), LEXVARN_SET_ALL, &parts, &count), LEXVARN_OK);
    ASSERT_EQ(count, 3u);
    const std::vector<std::string> isos = {"deu", "rus", "eng"};
    const std::vector<size_t> starts = {0, mark.size() + kGerman.size(),
                                        mark.size() + kGerman.size() + kRussian.size()};
    for (size_t p = 0; p < count; ++p) {
      EXPECT_EQ(Iso(parts[p]), isos[p]);
      EXPECT_EQ(parts[p].status, LEXVARN_STATUS_RECOGNIZED);
      EXPECT_GT(parts[p].accuracy, 0);
      EXPECT_EQ(parts[p].start, starts[p]);
    }
    // Only the end of the last part is pinned: it must reach the last byte of the input.
    EXPECT_EQ(parts[2].start + parts[2].length, text.size());
    lexvarn_segments_free(parts);
  }
}

// Here offsets count UTF-16 units, not bytes. The single part's length is text.size(), the number
// of char16_t units.
TEST_F(CApiSegmentsTest, Utf16OffsetsCountUnitsAndOneLanguageIsOnePart) {
  const std::u16string text =
      u"All human beings are born free and equal in dignity and rights. "
      u"\u0412\u0441\u0435 \u043b\u044e\u0434\u0438 \u0440\u043e\u0436\u0434\u0430\u044e\u0442\u0441\u044f.";
  lexvarn_segment* parts = nullptr;
  size_t count = 0;
  ASSERT_EQ(lexvarn_segments_utf16(db_, reinterpret_cast<const uint16_t*>(text.data()), text.size(), LEXVARN_SET_ALL,
                                   &parts, &count),
            LEXVARN_OK);
  ASSERT_EQ(count, 1u);  // the Russian words are too few to stand apart
  EXPECT_EQ(parts[0].start, 0u);
  EXPECT_EQ(parts[0].length, text.size());
  lexvarn_segments_free(parts);

  // For a text of one language, the single part must carry the same language and accuracy as a
  // recognition of the whole text.
  lexvarn_result* whole = nullptr;
  ASSERT_EQ(lexvarn_recognize_utf8(db_, kEnglish.data(), kEnglish.size(), LEXVARN_SET_ALL, 0, &whole), LEXVARN_OK);
  ASSERT_EQ(lexvarn_segments(db_, kEnglish.data(), kEnglish.size(), LEXVARN_SET_ALL, &parts, &count), LEXVARN_OK);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(parts[0].language, lexvarn_result_language(whole));
  EXPECT_EQ(parts[0].accuracy, lexvarn_result_accuracy(whole));
  lexvarn_segments_free(parts);
  lexvarn_result_free(whole);
}

// A recogniser's candidates: German and Russian only tell the parts apart
// (the English is answered German); a single candidate leaves the text whole.
TEST_F(CApiSegmentsTest, RecognizerCandidatesChooseTheLanguagesOfTheParts) {
  const std::string text = kGerman + kRussian + kEnglish;
  const std::u16string wide =
      u"Alle Menschen sind frei und gleich an W\u00FCrde und Rechten geboren. Sie sind mit "
      u"Vernunft und Gewissen begabt. \u0412\u0441\u0435 \u043b\u044e\u0434\u0438 "
      u"\u0440\u043e\u0436\u0434\u0430\u044e\u0442\u0441\u044f \u0441\u0432\u043e"
      u"\u0431\u043e\u0434\u043d\u044b\u043c\u0438.";
  const struct {
    std::vector<std::string> codes;
    std::vector<std::string> parts;
  } cases[] = {{{"de", "ru"}, {"deu", "rus", "deu"}}, {{"ru"}, {"rus"}}};
  for (const auto& c : cases) {
    std::vector<int32_t> chosen;
    for (const std::string& code : c.codes) {
      int32_t index = -1;
      // A capacity of 1 limits the lookup to one index, and the result must be exactly 1, so each
      // code names a language.
      ASSERT_EQ(lexvarn_language_find(db_, code.c_str(), &index, 1), 1) << code;
      chosen.push_back(index);
    }
    lexvarn_recognizer* recognizer = nullptr;
    // LEXVARN_SET_ALL is passed, yet only the chosen indexes are candidates, as the German answer
    // for the English part shows.
    ASSERT_EQ(
        lexvarn_recognizer_new(db_, LEXVARN_SET_ALL, chosen.data(), static_cast<int32_t>(chosen.size()), &recognizer),
        LEXVARN_OK);
    lexvarn_segment* parts = nullptr;
    size_t count = 0;
    ASSERT_EQ(lexvarn_recognizer_segments(recognizer, text.data(), text.size(), &parts, &count), LEXVARN_OK);
    std::vector<std::string> isos;
    for (size_t p = 0; p < count; ++p) isos.push_back(Iso(parts[p]));
    EXPECT_EQ(isos, c.parts) << c.codes[0];
    // The last part must end at the end of the text, whatever the number of parts; this needs at
    // least one part.
    EXPECT_EQ(parts[count - 1].start + parts[count - 1].length, text.size());
    lexvarn_segments_free(parts);
    // The short wide text stays one part for both candidate sets, with its Russian tail too short
    // to split off.
    ASSERT_EQ(lexvarn_recognizer_segments_utf16(recognizer, reinterpret_cast<const uint16_t*>(wide.data()), wide.size(),
                                                &parts, &count),
              LEXVARN_OK);
    EXPECT_EQ(count, 1u);
    lexvarn_segments_free(parts);
    // A null recognizer is an argument error, checked here while a real recognizer is still alive.
    EXPECT_EQ(lexvarn_recognizer_segments(nullptr, "abc", 3, &parts, &count), LEXVARN_ERROR_ARGUMENT);
    lexvarn_recognizer_free(recognizer);
  }
}

TEST_F(CApiSegmentsTest, EmptyTextAndErrors) {
  // A non-null pointer and a non-zero count show that the call writes both outputs even for empty
  // text. The pointer is then handed to the free function, so the library must have replaced it.
  lexvarn_segment* parts = reinterpret_cast<lexvarn_segment*>(1);
  size_t count = 7;
  EXPECT_EQ(lexvarn_segments(db_, "", 0, LEXVARN_SET_ALL, &parts, &count), LEXVARN_OK);
  EXPECT_EQ(count, 0u);
  lexvarn_segments_free(parts);
  // The byte 0xFF never occurs in UTF-8, so the error is reported at byte offset 2 and the output
  // pointer is reset to null.
  EXPECT_EQ(lexvarn_segments(db_, "ab\xFF", 3, LEXVARN_SET_ALL, &parts, &count), LEXVARN_ERROR_ENCODING);
  EXPECT_EQ(parts, nullptr);
  EXPECT_EQ(lexvarn_encoding_error_offset(), 2);
  const uint16_t lone[] = {'a', 'b', 'c', 0xDC00};
  // A low surrogate with no high one before it is unpaired; the offset counts UTF-16 units, so it
  // is 3.
  EXPECT_EQ(lexvarn_segments_utf16(db_, lone, 4, LEXVARN_SET_ALL, &parts, &count), LEXVARN_ERROR_ENCODING);
  EXPECT_EQ(lexvarn_encoding_error_offset(), 3);
  // A length no string can have is a memory error, not an abort.
  EXPECT_EQ(lexvarn_segments_utf16(db_, lone, SIZE_MAX / 2, LEXVARN_SET_ALL, &parts, &count), LEXVARN_ERROR_MEMORY);
  // Set value 9, a null database and a null output pointer are each argument errors.
  EXPECT_EQ(lexvarn_segments(db_, "abc", 3, 9, &parts, &count), LEXVARN_ERROR_ARGUMENT);
  EXPECT_EQ(lexvarn_segments(nullptr, "abc", 3, LEXVARN_SET_ALL, &parts, &count), LEXVARN_ERROR_ARGUMENT);
  EXPECT_EQ(lexvarn_segments(db_, "abc", 3, LEXVARN_SET_ALL, nullptr, &count), LEXVARN_ERROR_ARGUMENT);
  // Freeing null must be accepted and do nothing.
  lexvarn_segments_free(nullptr);
}

}  // namespace
