// The C interface of liblexvarn over the engine (include/lexvarn/lexvarn.h).
#include "lexvarn/lexvarn.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/database_manifest.h"
#include "engine/language_recognizer.h"
#include "engine/languages.h"
#include "engine/profile/user_database.h"
#include "engine/recognize.h"
#include "engine/result_confidence.h"
#include "engine/script_charsets.h"
#include "foundation/program_folders.h"
#include "foundation/text_encoding.h"
#include "lib/encoding_checks.h"
#include "lib/language_identity_strings.h"
#include "lib/lexvarn_segments.h"
#include "resources/builtin_database.h"
#include "resources/builtin_manifest.h"

#ifndef LEXVARN_VERSION
#define LEXVARN_VERSION "0"
#endif

// Owns one loaded database and every string the C getters hand out, so each returned pointer stays
// valid until lexvarn_close. The vectors are indexed by language index and hold one entry per
// language.
struct lexvarn_database {
  lexvarn::TLR_Languages languages;
  // Filled by Finish through Utf8Name, so each entry is valid UTF-8 even when the stored name is
  // not.
  std::vector<std::string> names;  // UTF-8
  std::vector<std::string> codes;  // ISO 639-3, "" when unknown
  TLanguageIdentityStrings identity;
  // Languages from the user database are appended after the built-in ones. Every index from this
  // one to Count()-1 is therefore a user language.
  std::int32_t firstAdded = -1;  // the first language the user added; -1: none
  std::string userError;         // why the user database was left out
};

// Holds a pointer to the database, not a copy, so the database must stay open for as long as the
// recognizer is used.
struct lexvarn_recognizer {
  const lexvarn_database* database = nullptr;
  int set = LEXVARN_SET_ALL;
  // Indexed by language index. A 1 marks the language as a candidate. lexvarn_recognizer_new sets
  // every flag to 1 when it is given no languages.
  std::vector<std::uint8_t> chosen;  // one flag per language
};

struct lexvarn_result {
  lexvarn::TRecognizeResult result;
  // The ranked list from the engine, cut down to the caller's top count. It is empty when top was
  // 0.
  std::vector<lexvarn::TUniVectorItem> top;
};

namespace {

using lexvarn::TManifest;

// Per thread, so concurrent calls do not overwrite each other's offsets. It is written only when
// an encoding error occurs and is never reset, so after a successful call it still holds the
// offset of the last error on this thread.
thread_local std::int64_t encodingErrorOffset = -1;

// The error code of the exception being handled: memory for a failed
// allocation or a length no string can have, internal for anything else.
int CurrentExceptionCode() noexcept {
  // The bare throw rethrows the exception currently being handled. This function may therefore
  // only be called from inside a catch handler; with no active exception, std::terminate is
  // called.
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return LEXVARN_ERROR_MEMORY;
  } catch (const std::length_error&) {
    return LEXVARN_ERROR_MEMORY;
  } catch (...) {
    return LEXVARN_ERROR_INTERNAL;
  }
}

// Records where the bad text starts so that lexvarn_encoding_error_offset, called on the same
// thread, can report it. The offset is in bytes for UTF-8 and in code units for UTF-16.
int EncodingError(std::size_t offset) {
  encodingErrorOffset = static_cast<std::int64_t>(offset);
  return LEXVARN_ERROR_ENCODING;
}

// The stored names are 8-bit; anything that is not valid UTF-8 becomes "?".
std::string Utf8Name(const std::string& bytes) {
  std::u16string wide;
  std::string ignored;
  // The conversion is used only as a validity test. Valid bytes are returned unchanged.
  if (lexvarn::Utf8ToUtf16(bytes, wide, &ignored)) return bytes;
  std::string out;
  for (char ch : bytes) out += static_cast<unsigned char>(ch) < 0x80 ? ch : '?';
  return out;
}

// Completes a database that the open functions have already allocated: it fills the per-language
// name and code tables, hands the object to *out and always reports success. An empty manifest
// leaves every code, tag, ISO 639-1 entry and script as "".
int Finish(lexvarn_database* database, const TManifest& manifest, lexvarn_database** out) {
  const std::int32_t count = database->languages.Count();
  database->names.reserve(static_cast<std::size_t>(count));
  database->codes.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    database->names.push_back(Utf8Name(lexvarn::DecodeName(database->languages.Items(i).Name)));
    database->codes.push_back(manifest.Iso639_3(i).value_or(""));
  }
  database->identity = TLanguageIdentityStrings(manifest, count);
  *out = database;
  return LEXVARN_OK;
}

// The check shared by every per-index getter. A null database or an index outside 0..Count()-1
// fails.
bool ValidIndex(const lexvarn_database* database, int32_t index) {
  return database != nullptr && index >= 0 && index < database->languages.Count();
}

// The recognition of UTF-16 text through the engine's typed entry point (the
// answers and the text size of the main window's recognition).
int Recognize(const lexvarn_database* database, std::u16string_view text, int set, int32_t top, lexvarn_result** result,
              const std::vector<std::uint8_t>* chosen = nullptr) {
  // Allocated before the try block so that the catch can free it. *result is written only after
  // recognition succeeds, so on failure it keeps the null that ValidRecognition stored.
  lexvarn_result* made = new lexvarn_result();
  try {
    lexvarn::TLanguageRecognizer recognizer(database->languages);
    // Without a list of candidates, the engine's default candidates are kept. Only the recognizer
    // handles pass their flags.
    if (chosen != nullptr) recognizer.SetCandidates(*chosen);
    recognizer.SetRankedPlaces(top);
    std::vector<lexvarn::TUniVectorItem> ranked;
    made->result =
        lexvarn::Recognize(recognizer, text, static_cast<lexvarn::LanguageSet>(set), top > 0 ? &ranked : nullptr);
    if (top > 0) {
      // Cuts the list to at most top entries. For example, 10 ranked entries with top 3 leave 3;
      // with 2 ranked entries and top 5, both are kept.
      ranked.resize(std::min(ranked.size(), static_cast<std::size_t>(top)));
      made->top = std::move(ranked);
    }
  } catch (...) {
    delete made;
    // Rethrown so that the caller's catch turns the exception into an error code through
    // CurrentExceptionCode.
    throw;
  }
  *result = made;
  return LEXVARN_OK;
}

bool ValidRecognition(const lexvarn_database* database, int set, int32_t top, lexvarn_result** result) {
  // Clears the output before any check, so the caller sees a null result on every failure path.
  if (result != nullptr) *result = nullptr;
  // The valid sets are the contiguous range from LEXVARN_SET_ALL to LEXVARN_SET_CYRILLIC. The same
  // bounds are checked again in lexvarn_language_in_set, lexvarn_recognizer_new and IsSet.
  return database != nullptr && result != nullptr && set >= LEXVARN_SET_ALL && set <= LEXVARN_SET_CYRILLIC && top >= 0;
}

}  // namespace

extern "C" {

const char* lexvarn_version(void) { return LEXVARN_VERSION; }

// Returns string literals, which live for the whole program and must not be freed.
const char* lexvarn_error_message(int error) {
  switch (error) {
    case LEXVARN_OK:
      return "no error";
    case LEXVARN_ERROR_ARGUMENT:
      return "invalid argument";
    case LEXVARN_ERROR_MEMORY:
      return "out of memory";
    case LEXVARN_ERROR_FILE:
      return "the database file cannot be read";
    case LEXVARN_ERROR_DATABASE:
      return "the database is damaged";
    case LEXVARN_ERROR_ENCODING:
      return "the text is not valid UTF-8";
    case LEXVARN_ERROR_INTERNAL:
      return "internal error";
    default:
      return "unknown error";
  }
}

int lexvarn_open_builtin(lexvarn_database** database) {
  if (database == nullptr) return LEXVARN_ERROR_ARGUMENT;
  *database = nullptr;
  try {
    auto* made = new lexvarn_database();
    std::string error;
    TManifest manifest;
    // A damaged built-in database is reported as a database error, and no database is handed out.
    if (!made->languages.Load(lexvarn::BuiltinDatabase(), &error)) {
      delete made;
      return LEXVARN_ERROR_DATABASE;
    }
    // A built-in manifest that does not parse is replaced by an empty one. Opening still succeeds,
    // with every code empty. lexvarn_open_file treats the same failure as an error.
    if (!manifest.Parse(lexvarn::BuiltinManifest(), made->languages.Count(), &error)) manifest = TManifest();
    return Finish(made, manifest, database);
  } catch (...) {
    return CurrentExceptionCode();
  }
}

// A null user_path means the default file in the user data folder. When that folder is unknown,
// the path stays empty and only the built-in languages are loaded.
int lexvarn_open_builtin_with_user(const char* user_path, lexvarn_database** database) {
  if (database == nullptr) return LEXVARN_ERROR_ARGUMENT;
  *database = nullptr;
  lexvarn_database* made = nullptr;
  try {
    std::string path;
    if (user_path != nullptr) {
      path = user_path;
    } else {
      const std::u16string folder = lexvarn::UserDataHomeFolder();
      if (!folder.empty()) path = lexvarn::Utf16ToUtf8(folder) + lexvarn::profile::kUserDatabaseFileName;
    }
    made = new lexvarn_database();
    lexvarn::profile::TUserDatabase user;
    std::string error;
    // A user database that cannot be read does not stop the open. Its error text is kept for
    // lexvarn_user_database_error, and its languages are dropped so that only the built-in ones
    // load.
    if (!path.empty() && !lexvarn::profile::ReadUserDatabase(path, user, &error)) {
      made->userError = error;
      user.Languages.clear();
    }
    TManifest manifest;
    if (!lexvarn::profile::LoadWithUserLanguages(lexvarn::BuiltinDatabase(), lexvarn::BuiltinManifest(), user,
                                                 made->languages, manifest, &error)) {
      delete made;
      return LEXVARN_ERROR_DATABASE;
    }
    if (!user.Languages.empty()) {
      // The user languages come last. For example, 120 languages in total with 3 from the user
      // give 117, which marks indexes 117 to 119 as added.
      made->firstAdded = made->languages.Count() - static_cast<std::int32_t>(user.Languages.size());
    }
    return Finish(made, manifest, database);
  } catch (...) {
    delete made;
    return CurrentExceptionCode();
  }
}

const char* lexvarn_user_database_error(const lexvarn_database* database) {
  // Returns null when the user database was read without error or was never read. The text belongs
  // to the database.
  return database == nullptr || database->userError.empty() ? nullptr : database->userError.c_str();
}

int lexvarn_language_added(const lexvarn_database* database, int32_t index) {
  // Returns 0 for an invalid index and whenever no user language was added, since firstAdded then
  // stays -1.
  return ValidIndex(database, index) && database->firstAdded >= 0 && index >= database->firstAdded ? 1 : 0;
}

// Loads a database from a file. An optional manifest sits at the path that ManifestPathFor derives
// from it.
int lexvarn_open_file(const char* path, lexvarn_database** database) {
  if (database == nullptr) return LEXVARN_ERROR_ARGUMENT;
  *database = nullptr;
  if (path == nullptr) return LEXVARN_ERROR_ARGUMENT;
  lexvarn_database* made = nullptr;
  try {
    std::ifstream file(path, std::ios::binary);
    if (!file) return LEXVARN_ERROR_FILE;
    // Reads the whole file into memory before parsing.
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Checks bad() and not fail(), because reaching the end of the file sets failbit during a
    // complete read.
    if (file.bad()) return LEXVARN_ERROR_FILE;
    made = new lexvarn_database();
    std::string error;
    if (!made->languages.Load({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, &error)) {
      delete made;
      return LEXVARN_ERROR_DATABASE;
    }
    TManifest manifest;
    std::ifstream manifestFile(lexvarn::ManifestPathFor(path), std::ios::binary);
    // A missing manifest is allowed and leaves the codes empty. A manifest that is present but
    // cannot be parsed fails the whole open.
    if (manifestFile) {
      const std::string text{std::istreambuf_iterator<char>(manifestFile), std::istreambuf_iterator<char>()};
      if (!manifest.Parse(text, made->languages.Count(), &error)) {
        delete made;
        return LEXVARN_ERROR_DATABASE;
      }
    }
    return Finish(made, manifest, database);
  } catch (...) {
    delete made;
    return CurrentExceptionCode();
  }
}

// Deleting null does nothing. Recognizers made from this database must not be used after it is
// closed.
void lexvarn_close(lexvarn_database* database) { delete database; }

int32_t lexvarn_language_count(const lexvarn_database* database) {
  return database == nullptr ? 0 : database->languages.Count();
}

const char* lexvarn_language_name(const lexvarn_database* database, int32_t index) {
  return ValidIndex(database, index) ? database->names[static_cast<std::size_t>(index)].c_str() : nullptr;
}

const char* lexvarn_language_iso639_3(const lexvarn_database* database, int32_t index) {
  return ValidIndex(database, index) ? database->codes[static_cast<std::size_t>(index)].c_str() : nullptr;
}

const char* lexvarn_language_tag(const lexvarn_database* database, int32_t index) {
  return ValidIndex(database, index) ? database->identity.tags[static_cast<std::size_t>(index)].c_str() : nullptr;
}

const char* lexvarn_language_iso639_1(const lexvarn_database* database, int32_t index) {
  return ValidIndex(database, index) ? database->identity.iso639_1[static_cast<std::size_t>(index)].c_str() : nullptr;
}

const char* lexvarn_language_script(const lexvarn_database* database, int32_t index) {
  return ValidIndex(database, index) ? database->identity.scripts[static_cast<std::size_t>(index)].c_str() : nullptr;
}

// Returns the total number of matches but copies at most capacity indexes. A caller can pass
// capacity 0 to learn the size first. For example, with 5 matches and capacity 2, indexes receives
// 2 entries and the result is 5.
int32_t lexvarn_language_find(const lexvarn_database* database, const char* code, int32_t* indexes, int32_t capacity) {
  // All bad arguments and all exceptions give 0, the same answer as no match.
  if (database == nullptr || code == nullptr || capacity < 0 || (indexes == nullptr && capacity > 0)) return 0;
  try {
    const std::vector<std::int32_t> found = database->identity.manifest.Find(code);
    std::copy_n(found.begin(), std::min(found.size(), static_cast<std::size_t>(capacity)), indexes);
    return static_cast<int32_t>(found.size());
  } catch (...) {
    return 0;
  }
}

int lexvarn_language_in_set(const lexvarn_database* database, int32_t index, int set) {
  if (!ValidIndex(database, index) || set < LEXVARN_SET_ALL || set > LEXVARN_SET_CYRILLIC) return 0;
  return lexvarn::InLanguageSet(database->languages.Items(index), set) ? 1 : 0;
}

// Recognises length bytes of UTF-8 text. With top above 0, the result also keeps up to top ranked
// languages.
int lexvarn_recognize_utf8(const lexvarn_database* database, const char* text, size_t length, int set, int32_t top,
                           lexvarn_result** result) {
  // A null text is allowed only together with length 0, and is then treated as empty text.
  if (!ValidRecognition(database, set, top, result) || (text == nullptr && length > 0)) return LEXVARN_ERROR_ARGUMENT;
  try {
    std::string_view bytes(text == nullptr ? "" : text, length);
    // Skips a UTF-8 byte-order mark. The error offset below then counts from the first byte after
    // the mark, not from the start of the caller's bytes.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::u16string wide;
    std::string error;
    // The converter only reports failure, so FirstBadUtf8 scans the bytes again to find the offset
    // to report.
    if (!lexvarn::Utf8ToUtf16(bytes, wide, &error)) return EncodingError(lexvarn::capi::FirstBadUtf8(bytes));
    return Recognize(database, wide, set, top, result);
  } catch (...) {
    return CurrentExceptionCode();
  }
}

int lexvarn_recognize_utf16(const lexvarn_database* database, const uint16_t* text, size_t length, int set, int32_t top,
                            lexvarn_result** result) {
  if (!ValidRecognition(database, set, top, result) || (text == nullptr && length > 0)) return LEXVARN_ERROR_ARGUMENT;
  try {
    // Copies the units into a string the engine accepts and the surrogate check can scan. UTF-16
    // input gets no byte-order-mark handling.
    std::u16string wide(length, u'\0');
    std::copy_n(text, length, wide.begin());
    const std::size_t bad = lexvarn::capi::FirstLoneSurrogate(wide);
    if (bad != lexvarn::capi::kWellFormed) return EncodingError(bad);
    return Recognize(database, wide, set, top, result);
  } catch (...) {
    return CurrentExceptionCode();
  }
}

// Meaningful only right after a call on the same thread returned LEXVARN_ERROR_ENCODING. Before
// the first encoding error on a thread, it is -1.
int64_t lexvarn_encoding_error_offset(void) { return encodingErrorOffset; }

// Deleting null does nothing.
void lexvarn_result_free(lexvarn_result* result) { delete result; }

int lexvarn_result_status(const lexvarn_result* result) {
  // A null result reads as not recognized rather than as an error.
  return result == nullptr ? static_cast<int>(LEXVARN_STATUS_NOT_RECOGNIZED) : result->result.Status;
}

int32_t lexvarn_result_language(const lexvarn_result* result) {
  // Returns -1 unless the status is recognized. When the status is family, the family is exposed
  // through lexvarn_result_family instead.
  return result != nullptr && result->result.Status == lexvarn::rsRecognized ? result->result.Language : -1;
}

int32_t lexvarn_result_accuracy(const lexvarn_result* result) {
  return result != nullptr && result->result.Status == lexvarn::rsRecognized ? result->result.Accuracy : 0;
}

double lexvarn_result_confidence(const lexvarn_result* result) {
  return result == nullptr ? 0.0 : lexvarn::Confidence(result->result);
}

int lexvarn_result_reliable(const lexvarn_result* result) {
  return result != nullptr && lexvarn::IsReliable(result->result) ? 1 : 0;
}

// For a family status, the engine's Language field holds the script family index, and this
// function looks that index up.
const char* lexvarn_result_family(const lexvarn_result* result) {
  if (result == nullptr || result->result.Status != lexvarn::rsFamily) return nullptr;
  // The family names are string literals of the engine, terminated.
  return lexvarn::ScriptFamilyOf(result->result.Language).Family.data();
}

int32_t lexvarn_result_similar_count(const lexvarn_result* result) {
  return result == nullptr ? 0 : static_cast<int32_t>(result->result.Similar.size());
}

int32_t lexvarn_result_similar(const lexvarn_result* result, int32_t i) {
  // Returns -1 for a null result, because lexvarn_result_similar_count gives 0 for null and no
  // index passes the check.
  if (i < 0 || i >= lexvarn_result_similar_count(result)) return -1;
  return result->result.Similar[static_cast<std::size_t>(i)];
}

int32_t lexvarn_result_best_percent(const lexvarn_result* result) {
  return result == nullptr ? 0 : result->result.BestPercent;
}

int32_t lexvarn_result_ngram_count(const lexvarn_result* result) {
  return result == nullptr ? 0 : result->result.NGramCount;
}

int32_t lexvarn_result_top_count(const lexvarn_result* result) {
  return result == nullptr ? 0 : static_cast<int32_t>(result->top.size());
}

int32_t lexvarn_result_top_language(const lexvarn_result* result, int32_t i) {
  if (i < 0 || i >= lexvarn_result_top_count(result)) return -1;
  return result->top[static_cast<std::size_t>(i)].Language;
}

int32_t lexvarn_result_top_shared(const lexvarn_result* result, int32_t i) {
  if (i < 0 || i >= lexvarn_result_top_count(result)) return -1;
  // Integer division by 64, truncated. For example, a score of 1300 gives 20.
  return result->top[static_cast<std::size_t>(i)].Score / 64;
}

int32_t lexvarn_result_top_percent(const lexvarn_result* result, int32_t i) {
  const int32_t shared = lexvarn_result_top_shared(result, i);
  // The shared count as a truncated percentage of kMaxLanguageCodes. The -1 for an invalid index
  // or a null result is passed through.
  return shared < 0 ? -1 : shared * 100 / static_cast<int32_t>(lexvarn::kMaxLanguageCodes);
}

// Builds a reusable handle that fixes the language set and the candidate languages, for the
// lexvarn_recognizer_* calls.
int lexvarn_recognizer_new(const lexvarn_database* database, int set, const int32_t* languages, int32_t count,
                           lexvarn_recognizer** recognizer) {
  if (recognizer == nullptr) return LEXVARN_ERROR_ARGUMENT;
  *recognizer = nullptr;
  if (database == nullptr || set < LEXVARN_SET_ALL || set > LEXVARN_SET_CYRILLIC || count < 0 ||
      (languages == nullptr && count > 0)) {
    return LEXVARN_ERROR_ARGUMENT;
  }
  try {
    auto made = std::make_unique<lexvarn_recognizer>();
    made->database = database;
    made->set = set;
    // An empty list means every language is a candidate. Otherwise every flag starts at 0 and only
    // the listed languages are set to 1. Duplicate indexes are harmless.
    made->chosen.assign(static_cast<std::size_t>(database->languages.Count()), count == 0 ? 1 : 0);
    for (int32_t i = 0; i < count; ++i) {
      // One invalid index rejects the whole call. The unique_ptr frees the partial recognizer on
      // that early return.
      if (!ValidIndex(database, languages[i])) return LEXVARN_ERROR_ARGUMENT;
      made->chosen[static_cast<std::size_t>(languages[i])] = 1;
    }
    *recognizer = made.release();
    return LEXVARN_OK;
  } catch (...) {
    return CurrentExceptionCode();
  }
}

void lexvarn_recognizer_free(lexvarn_recognizer* recognizer) { delete recognizer; }

int lexvarn_recognizer_utf8(const lexvarn_recognizer* recognizer, const char* text, size_t length, int32_t top,
                            lexvarn_result** result) {
  if (result != nullptr) *result = nullptr;
  // The set is not checked here because lexvarn_recognizer_new already checked it.
  if (recognizer == nullptr || result == nullptr || top < 0 || (text == nullptr && length > 0)) {
    return LEXVARN_ERROR_ARGUMENT;
  }
  try {
    std::string_view bytes(text == nullptr ? "" : text, length);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::u16string wide;
    std::string error;
    if (!lexvarn::Utf8ToUtf16(bytes, wide, &error)) return EncodingError(lexvarn::capi::FirstBadUtf8(bytes));
    return Recognize(recognizer->database, wide, recognizer->set, top, result, &recognizer->chosen);
  } catch (...) {
    return CurrentExceptionCode();
  }
}

int lexvarn_recognizer_utf16(const lexvarn_recognizer* recognizer, const uint16_t* text, size_t length, int32_t top,
                             lexvarn_result** result) {
  if (result != nullptr) *result = nullptr;
  if (recognizer == nullptr || result == nullptr || top < 0 || (text == nullptr && length > 0)) {
    return LEXVARN_ERROR_ARGUMENT;
  }
  try {
    std::u16string wide(length, u'\0');
    std::copy_n(text, length, wide.begin());
    const std::size_t bad = lexvarn::capi::FirstLoneSurrogate(wide);
    if (bad != lexvarn::capi::kWellFormed) return EncodingError(bad);
    return Recognize(recognizer->database, wide, recognizer->set, top, result, &recognizer->chosen);
  } catch (...) {
    return CurrentExceptionCode();
  }
}

namespace {

// Recognises texts first..last of a batch with one engine recogniser.
// fields: LEXVARN_ANSWER_FIELDS, or LEXVARN_CONFIDENCE_ANSWER_FIELDS with the
// confidence and the reliable flag behind them.
void RecognizeBatchPart(const lexvarn_recognizer& recognizer, const char* text, const size_t* offsets, size_t first,
                        size_t last, size_t fields, int32_t* answers) {
  // Each call builds its own engine recognizer. Worker threads therefore share no engine state,
  // only the read-only database and flags.
  lexvarn::TLanguageRecognizer engine(recognizer.database->languages);
  engine.SetCandidates(recognizer.chosen);
  std::u16string wide;
  std::string error;
  for (size_t i = first; i < last; ++i) {
    // Each text has its own row of fields answers, so threads working on separate ranges write to
    // separate memory. The row holds: 0 error code, 1 encoding offset or -1, 2 status, 3 language
    // or family, 4 accuracy, 5 number of similar languages, 6 to 8 similar languages or -1, and
    // with confidence, 9 confidence in permille and 10 the reliable flag.
    int32_t* a = answers + i * fields;
    std::fill_n(a, fields, -1);
    // The confidence fields are set to 0, not -1, so that a text that fails with an encoding error
    // still reads as no confidence and not reliable.
    if (fields > LEXVARN_ANSWER_FIELDS) a[9] = a[10] = 0;
    a[0] = LEXVARN_OK;
    a[2] = LEXVARN_STATUS_NOT_RECOGNIZED;
    a[4] = 0;
    a[5] = 0;
    // Text i covers the bytes from offsets[i] to offsets[i+1], so offsets needs count+1 entries.
    std::string_view bytes(text + offsets[i], offsets[i + 1] - offsets[i]);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    wide.clear();
    if (!lexvarn::Utf8ToUtf16(bytes, wide, &error)) {
      a[0] = LEXVARN_ERROR_ENCODING;
      a[1] = static_cast<int32_t>(lexvarn::capi::FirstBadUtf8(bytes));
      // A bad text marks only its own row, and the batch goes on with the next text.
      continue;
    }
    const lexvarn::TRecognizeResult r =
        lexvarn::Recognize(engine, wide, static_cast<lexvarn::LanguageSet>(recognizer.set));
    a[2] = r.Status;
    a[3] = r.Status == lexvarn::rsRecognized || r.Status == lexvarn::rsFamily ? r.Language : -1;
    a[4] = r.Status == lexvarn::rsRecognized ? r.Accuracy : 0;
    // At most three similar languages fit in fields 6 to 8. Any further ones are dropped.
    const size_t similar = std::min<size_t>(r.Similar.size(), 3);
    a[5] = static_cast<int32_t>(similar);
    for (size_t k = 0; k < similar; ++k) a[6 + k] = r.Similar[k];
    if (fields > LEXVARN_ANSWER_FIELDS) {
      a[9] = lexvarn::ConfidencePermille(r);
      a[10] = lexvarn::IsReliable(r) ? 1 : 0;
    }
  }
}

int RecognizeBatch(const lexvarn_recognizer* recognizer, const char* text, const size_t* offsets, size_t count,
                   int32_t threads, size_t fields, int32_t* answers);

}  // namespace

int lexvarn_recognizer_utf8_batch(const lexvarn_recognizer* recognizer, const char* text, const size_t* offsets,
                                  size_t count, int32_t threads, int32_t* answers) {
  return RecognizeBatch(recognizer, text, offsets, count, threads, LEXVARN_ANSWER_FIELDS, answers);
}

int lexvarn_recognizer_utf8_batch_confidence(const lexvarn_recognizer* recognizer, const char* text,
                                             const size_t* offsets, size_t count, int32_t threads, int32_t* answers) {
  return RecognizeBatch(recognizer, text, offsets, count, threads, LEXVARN_CONFIDENCE_ANSWER_FIELDS, answers);
}

namespace {

// Checks the batch arguments, then runs RecognizeBatchPart either on the calling thread or split
// over worker threads. Per-text encoding errors go into the answers; other failures become the
// return code.
int RecognizeBatch(const lexvarn_recognizer* recognizer, const char* text, const size_t* offsets, size_t count,
                   int32_t threads, size_t fields, int32_t* answers) {
  if (recognizer == nullptr || offsets == nullptr || (answers == nullptr && count > 0)) return LEXVARN_ERROR_ARGUMENT;
  for (size_t i = 0; i < count; ++i) {
    // The offsets must never decrease. Otherwise the length offsets[i+1]-offsets[i] would wrap
    // around.
    if (offsets[i + 1] < offsets[i]) return LEXVARN_ERROR_ARGUMENT;
  }
  // A null text is accepted only when every text in the batch is empty.
  if (text == nullptr && count > 0 && offsets[count] > offsets[0]) return LEXVARN_ERROR_ARGUMENT;
  if (text == nullptr) text = "";
  try {
    const size_t workers =
        std::clamp<size_t>(threads < 1 ? 1 : static_cast<size_t>(threads), 1, std::max<size_t>(count, 1));
    if (workers == 1) {
      RecognizeBatchPart(*recognizer, text, offsets, 0, count, fields, answers);
      return LEXVARN_OK;
    }
    std::vector<std::thread> running;
    std::exception_ptr failure;
    std::mutex failureLock;
    try {
      for (size_t w = 0; w < workers; ++w) {
        // Splits the texts into near-equal ranges. For example, count 10 with 4 workers gives 0-2,
        // 2-5, 5-7 and 7-10.
        const size_t first = count * w / workers, last = count * (w + 1) / workers;
        // Captures by reference, which is safe only because every thread is joined before this
        // function returns.
        running.emplace_back([&, first, last] {
          try {
            RecognizeBatchPart(*recognizer, text, offsets, first, last, fields, answers);
          } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            // Only one exception is kept. When several workers fail, the last one to store its
            // exception wins.
            failure = std::current_exception();
          }
        });
      }
    } catch (...) {
      // A thread that cannot start: the started ones end before the error is reported.
      for (std::thread& t : running) t.join();
      throw;
    }
    for (std::thread& t : running) t.join();
    // Rethrown after all joins, so the outer catch maps it to an error code through
    // CurrentExceptionCode.
    if (failure) std::rethrow_exception(failure);
    return LEXVARN_OK;
  } catch (...) {
    return CurrentExceptionCode();
  }
}

}  // namespace

const char* lexvarn_family_name(int32_t family) {
  // Numbers outside 0 to 255 give null. Inside that range, the name comes from ScriptFamilyOf.
  if (family < 0 || family > 255) return nullptr;
  return lexvarn::ScriptFamilyOf(family).Family.data();
}

}  // extern "C"

// The parts of mixed-language texts (lib/lexvarn_segments.cpp).
namespace {

// The same set bounds that ValidRecognition and lexvarn_recognizer_new check.
bool IsSet(int set) { return set >= LEXVARN_SET_ALL && set <= LEXVARN_SET_CYRILLIC; }

// What every segmentation entry point does around its work: the outputs
// cleared first, the arguments checked, and no exception let out.
template <typename Unit, typename Work>
int GuardedSegments(const void* owner, const Unit* text, size_t length, bool setValid, lexvarn_segment** parts,
                    size_t* count, Work work) {
  // Clears the outputs before any check, so a caller that ignores the return code still sees no
  // parts and a count of 0.
  if (parts != nullptr) *parts = nullptr;
  if (count != nullptr) *count = 0;
  // owner is either the database or the recognizer. Recognizer callers pass setValid as true
  // because the set was checked when the recognizer was made.
  if (owner == nullptr || parts == nullptr || count == nullptr || !setValid || (text == nullptr && length > 0)) {
    return LEXVARN_ERROR_ARGUMENT;
  }
  try {
    return work();
  } catch (...) {
    return CurrentExceptionCode();
  }
}

}  // namespace

extern "C" {

namespace {

// The parts of length bytes of UTF-8 text (behind any byte-order mark), their
// offsets in those bytes.
int SegmentsUtf8(const lexvarn_database* database, const char* text, size_t length, int set,
                 const std::vector<std::uint8_t>* chosen, lexvarn_segment** parts, size_t* count) {
  // The view of the full input, byte-order mark included, is kept so that part offsets can refer
  // to the caller's own bytes.
  const std::string_view utf8(text == nullptr ? "" : text, length);
  std::string_view bytes = utf8;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::u16string wide;
  std::string error;
  if (!lexvarn::Utf8ToUtf16(bytes, wide, &error)) return EncodingError(lexvarn::capi::FirstBadUtf8(bytes));
  // utf8.size()-bytes.size() is the number of bytes skipped: 3 after a byte-order mark, otherwise
  // 0.
  return lexvarn::capi::Segments(database->languages, wide, utf8, utf8.size() - bytes.size(), set, parts, count,
                                 chosen);
}

// The same for length UTF-16 units, their offsets in units.
int SegmentsUtf16(const lexvarn_database* database, const uint16_t* text, size_t length, int set,
                  const std::vector<std::uint8_t>* chosen, lexvarn_segment** parts, size_t* count) {
  std::u16string wide(length, u'\0');
  std::copy_n(text, length, wide.begin());
  const std::size_t bad = lexvarn::capi::FirstLoneSurrogate(wide);
  if (bad != lexvarn::capi::kWellFormed) return EncodingError(bad);
  // No byte view and nothing skipped, so the offsets stay in UTF-16 units.
  return lexvarn::capi::Segments(database->languages, wide, {}, 0, set, parts, count, chosen);
}

}  // namespace

// Splits UTF-8 text into single-language parts, using all languages of the set. The engine's
// default candidates apply.
int lexvarn_segments(const lexvarn_database* database, const char* text, size_t length, int set,
                     lexvarn_segment** parts, size_t* count) {
  return GuardedSegments(database, text, length, IsSet(set), parts, count,
                         [&] { return SegmentsUtf8(database, text, length, set, nullptr, parts, count); });
}

int lexvarn_segments_utf16(const lexvarn_database* database, const uint16_t* text, size_t length, int set,
                           lexvarn_segment** parts, size_t* count) {
  return GuardedSegments(database, text, length, IsSet(set), parts, count,
                         [&] { return SegmentsUtf16(database, text, length, set, nullptr, parts, count); });
}

// The same split, restricted to the recognizer's set and candidate languages.
int lexvarn_recognizer_segments(const lexvarn_recognizer* recognizer, const char* text, size_t length,
                                lexvarn_segment** parts, size_t* count) {
  return GuardedSegments(recognizer, text, length, true, parts, count, [&] {
    return SegmentsUtf8(recognizer->database, text, length, recognizer->set, &recognizer->chosen, parts, count);
  });
}

int lexvarn_recognizer_segments_utf16(const lexvarn_recognizer* recognizer, const uint16_t* text, size_t length,
                                      lexvarn_segment** parts, size_t* count) {
  return GuardedSegments(recognizer, text, length, true, parts, count, [&] {
    return SegmentsUtf16(recognizer->database, text, length, recognizer->set, &recognizer->chosen, parts, count);
  });
}

// Releases with std::free. Only arrays returned by the segmentation calls may be passed, and null
// does nothing.
void lexvarn_segments_free(lexvarn_segment* parts) { std::free(parts); }

}  // extern "C"
