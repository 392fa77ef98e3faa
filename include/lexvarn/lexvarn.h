/* liblexvarn: tells which natural language a text is written in.
 *
 * A small C interface to the recognition engine of Lexvarn. Open a language
 * database (the one built into the library, or a database file), recognise
 * UTF-8 or UTF-16 texts against it, read the result, free the result, close
 * the database:
 *
 *   lexvarn_database* db;
 *   lexvarn_result* r;
 *   if (lexvarn_open_builtin(&db) == LEXVARN_OK) {
 *     if (lexvarn_recognize_utf8(db, "Guten Tag", 9, LEXVARN_SET_ALL, 0, &r) == LEXVARN_OK) {
 *       if (lexvarn_result_status(r) == LEXVARN_STATUS_RECOGNIZED)
 *         printf("%s\n", lexvarn_language_iso639_3(db, lexvarn_result_language(r)));
 *       lexvarn_result_free(r);
 *     }
 *     lexvarn_close(db);
 *   }
 *
 * Link with `pkg-config --cflags --libs lexvarn` (add --static for the static
 * library) or, in CMake, find_package(Lexvarn) and Lexvarn::lexvarn.
 *
 * Thread safety
 *   - An open database is never changed: any number of threads may recognise
 *     with one database at the same time and read its language names.
 *   - lexvarn_close must not run while another call uses that database, and
 *     no string obtained from the database may be used after it.
 *   - A result belongs to the caller. It is not changed after it is made, so
 *     several threads may read one result; lexvarn_result_free must not run
 *     while another thread reads it. A result does not refer to its database:
 *     it may outlive it (its language indexes then mean nothing).
 *   - Every other function may be called from any thread at any time.
 *
 * No C++ exception leaves the library: every failure is an error code.
 * On Windows define LEXVARN_STATIC when linking the static library.
 *
 * Strings are UTF-8 and NUL-terminated; those returned by the library are
 * owned by it. Language indexes count from 0 in database order.
 */
#ifndef LEXVARN_LEXVARN_H
#define LEXVARN_LEXVARN_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && defined(LEXVARN_STATIC)
#define LEXVARN_API
#elif defined(_WIN32) && defined(LEXVARN_BUILDING)
#define LEXVARN_API __declspec(dllexport)
#elif defined(_WIN32)
#define LEXVARN_API __declspec(dllimport)
#elif defined(__GNUC__)
#define LEXVARN_API __attribute__((visibility("default")))
#else
#define LEXVARN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The version of this header; lexvarn_version() tells the library's. The
 * soname changes with the major version only. */
#define LEXVARN_VERSION_MAJOR 0
#define LEXVARN_VERSION_MINOR 1
#define LEXVARN_VERSION_PATCH 0

/* Error codes: every function that can fail returns one. */
typedef enum lexvarn_error {
  LEXVARN_OK = 0,
  LEXVARN_ERROR_ARGUMENT = 1, /* a null pointer, an unknown set, an index out of range */
  LEXVARN_ERROR_MEMORY = 2,   /* out of memory */
  LEXVARN_ERROR_FILE = 3,     /* a database file could not be read */
  LEXVARN_ERROR_DATABASE = 4, /* a database (file or manifest) is damaged */
  LEXVARN_ERROR_ENCODING = 5, /* the text is not valid UTF-8 (or UTF-16: a lone surrogate) */
  LEXVARN_ERROR_INTERNAL = 6  /* an unexpected failure inside the library */
} lexvarn_error;

/* The candidate languages of a recognition. */
typedef enum lexvarn_language_set {
  LEXVARN_SET_ALL = 0,     /* every language of the database */
  LEXVARN_SET_POPULAR = 1, /* the widely used languages */
  LEXVARN_SET_CYRILLIC = 2 /* the widely used languages written in Cyrillic */
} lexvarn_language_set;

/* What a recognition found. */
typedef enum lexvarn_status {
  LEXVARN_STATUS_NOT_RECOGNIZED = 1, /* no language shares anything with the text */
  LEXVARN_STATUS_RECOGNIZED = 2,     /* a language was recognised */
  LEXVARN_STATUS_FAMILY = 3          /* only the script family: the best languages tie */
} lexvarn_status;

typedef struct lexvarn_database lexvarn_database;
typedef struct lexvarn_result lexvarn_result;
typedef struct lexvarn_recognizer lexvarn_recognizer;

/* The library's version, e.g. "0.1.0". */
LEXVARN_API const char* lexvarn_version(void);
/* An English sentence for an error code ("unknown error" for other values). */
LEXVARN_API const char* lexvarn_error_message(int error);

/* Opens the database built into the library. */
LEXVARN_API int lexvarn_open_builtin(lexvarn_database** database);
/* Opens a database file (.lrdb). Its manifest, the same name with the
 * extension .tsv, gives the ISO 639-3 codes when it is present. On failure
 * *database is NULL. */
LEXVARN_API int lexvarn_open_file(const char* path, lexvarn_database** database);
/* Opens the database built into the library with the languages a user added
 * (lexvarn-cli --add-language) after the built-in ones, whose indexes and
 * answers stay as they are. user_path names the user database file (its
 * manifest is the same name with the extension .tsv); NULL names
 * added-languages.lrdb in $XDG_DATA_HOME/lexvarn/ (by default
 * ~/.local/share/lexvarn/). A missing file adds nothing. A damaged or foreign
 * user database is left out: the built-in database opens all the same and
 * lexvarn_user_database_error tells what was wrong. */
LEXVARN_API int lexvarn_open_builtin_with_user(const char* user_path, lexvarn_database** database);
/* Why the user database of lexvarn_open_builtin_with_user was left out: its
 * file and the byte offset or line of the damage, in English; NULL when
 * nothing was left out. */
LEXVARN_API const char* lexvarn_user_database_error(const lexvarn_database* database);
/* 1 when the language at index was added by the user, else 0. */
LEXVARN_API int lexvarn_language_added(const lexvarn_database* database, int32_t index);
/* Closes a database; NULL is ignored. */
LEXVARN_API void lexvarn_close(lexvarn_database* database);

/* The number of languages, 0 for NULL. */
LEXVARN_API int32_t lexvarn_language_count(const lexvarn_database* database);
/* The English name of a language; NULL when index is out of range. */
LEXVARN_API const char* lexvarn_language_name(const lexvarn_database* database, int32_t index);
/* The ISO 639-3 code of a language, "" when the database's manifest has none;
 * NULL when index is out of range. */
LEXVARN_API const char* lexvarn_language_iso639_3(const lexvarn_database* database, int32_t index);
/* The BCP 47 tag of a language ("de", "sr-Latn", "zh-Hans"; unique in the
 * database), its ISO 639-1 code ("" when it has none) and its ISO 15924
 * script ("Latn"); "" when the database's manifest does not know them, NULL
 * when index is out of range. */
LEXVARN_API const char* lexvarn_language_tag(const lexvarn_database* database, int32_t index);
LEXVARN_API const char* lexvarn_language_iso639_1(const lexvarn_database* database, int32_t index);
LEXVARN_API const char* lexvarn_language_script(const lexvarn_database* database, int32_t index);
/* The languages a code names, in database order: a tag names one language,
 * an ISO 639-1 or 639-3 code every language of that code ("sr": Serbian in
 * Cyrillic and in Latin); letter case does not matter. Writes up to capacity
 * indexes to indexes (which may be NULL when capacity is 0) and returns how
 * many languages the code names: 0 for an unknown code or a NULL argument. */
LEXVARN_API int32_t lexvarn_language_find(const lexvarn_database* database, const char* code, int32_t* indexes,
                                          int32_t capacity);
/* 1 when the language belongs to set, 0 when not or out of range. */
LEXVARN_API int lexvarn_language_in_set(const lexvarn_database* database, int32_t index, int set);

/* Recognises length bytes of UTF-8 text (a byte-order mark is skipped) among
 * the languages of set. top > 0 also keeps the top best-scoring languages.
 * On success *result is a new result for lexvarn_result_free; on failure it
 * is NULL. An empty text gives LEXVARN_STATUS_NOT_RECOGNIZED. */
LEXVARN_API int lexvarn_recognize_utf8(const lexvarn_database* database, const char* text, size_t length, int set,
                                       int32_t top, lexvarn_result** result);
/* The same for length UTF-16 code units in the machine's byte order. */
LEXVARN_API int lexvarn_recognize_utf16(const lexvarn_database* database, const uint16_t* text, size_t length, int set,
                                        int32_t top, lexvarn_result** result);
/* After LEXVARN_ERROR_ENCODING: the offset of the first malformed sequence
 * (bytes of UTF-8 after any byte-order mark's 3, UTF-16 units for a lone
 * surrogate) in the text of the latest recognition or segmentation that failed so on the
 * calling thread; -1 before any such failure. */
LEXVARN_API int64_t lexvarn_encoding_error_offset(void);
/* A recogniser: the candidates of a database chosen by the caller, the
 * languages of set that are also in the list of count indexes (count 0:
 * every language of set). Scoring and decision are those of the database
 * over exactly these candidates. lexvarn_language_find turns tags and codes
 * into indexes. It refers to its database, which must stay open while it is
 * used; like a database it is never changed and serves many threads at once.
 * An index out of range is LEXVARN_ERROR_ARGUMENT. */
LEXVARN_API int lexvarn_recognizer_new(const lexvarn_database* database, int set, const int32_t* languages,
                                       int32_t count, lexvarn_recognizer** recognizer);
/* Frees a recogniser; NULL is ignored. */
LEXVARN_API void lexvarn_recognizer_free(lexvarn_recognizer* recognizer);
/* lexvarn_recognize_utf8 and lexvarn_recognize_utf16 over the recogniser's
 * candidates. */
LEXVARN_API int lexvarn_recognizer_utf8(const lexvarn_recognizer* recognizer, const char* text, size_t length,
                                        int32_t top, lexvarn_result** result);
LEXVARN_API int lexvarn_recognizer_utf16(const lexvarn_recognizer* recognizer, const uint16_t* text, size_t length,
                                         int32_t top, lexvarn_result** result);
/* Recognises count UTF-8 texts at once with the recogniser's candidates:
 * text i is the bytes text[offsets[i]] up to text[offsets[i + 1]] (offsets
 * holds count + 1 ascending values). threads > 1 shares the texts among that
 * many threads. For each text answers receives LEXVARN_ANSWER_FIELDS values,
 * text i's at answers[i * LEXVARN_ANSWER_FIELDS]:
 *   error     LEXVARN_OK or the text's own error (LEXVARN_ERROR_ENCODING, ...;
 *             the other fields are then 0 or -1)
 *   offset    with LEXVARN_ERROR_ENCODING: the offset of the first malformed
 *             byte in the text; else -1
 *   status    a lexvarn_status value
 *   language  RECOGNIZED: the language's index; FAMILY: the script family
 *             (lexvarn_family_name); else -1
 *   accuracy  as lexvarn_result_accuracy
 *   similar   the number of similar languages kept (at most 3), then 3
 *             indexes (-1 where unused): lexvarn_result_similar's first three
 * The call's own return value is an error of the arguments or of memory;
 * each text's error is in its answer. */
#define LEXVARN_ANSWER_FIELDS 9
LEXVARN_API int lexvarn_recognizer_utf8_batch(const lexvarn_recognizer* recognizer, const char* text,
                                              const size_t* offsets, size_t count, int32_t threads, int32_t* answers);
/* lexvarn_recognizer_utf8_batch with LEXVARN_CONFIDENCE_ANSWER_FIELDS values
 * for each text: the LEXVARN_ANSWER_FIELDS above, then
 *   confidence  lexvarn_result_confidence in thousandths (0 to 1000)
 *   reliable    lexvarn_result_reliable (1 or 0) */
#define LEXVARN_CONFIDENCE_ANSWER_FIELDS 11
LEXVARN_API int lexvarn_recognizer_utf8_batch_confidence(const lexvarn_recognizer* recognizer, const char* text,
                                                         const size_t* offsets, size_t count, int32_t threads,
                                                         int32_t* answers);
/* The English name of a script family as the batch answers give it ("Latin"),
 * NULL for an unknown value. */
LEXVARN_API const char* lexvarn_family_name(int32_t family);
/* Frees a result; NULL is ignored. */
LEXVARN_API void lexvarn_result_free(lexvarn_result* result);

/* A lexvarn_status value. */
LEXVARN_API int lexvarn_result_status(const lexvarn_result* result);
/* The recognised language's index; -1 unless the status is RECOGNIZED. */
LEXVARN_API int32_t lexvarn_result_language(const lexvarn_result* result);
/* The accuracy in percent (0 unless RECOGNIZED; may exceed 100 for very
 * clear texts). */
LEXVARN_API int32_t lexvarn_result_accuracy(const lexvarn_result* result);
/* How often answers like this one are right, from 0 to 1: the share of the
 * development texts of the same length and the same lead over the runner-up
 * that were answered right with all languages as candidates, measured with
 * the built-in database; 0 unless RECOGNIZED. */
LEXVARN_API double lexvarn_result_confidence(const lexvarn_result* result);
/* 1 when the confidence reaches the threshold at which nine answers in ten
 * were right on the development texts, else 0. */
LEXVARN_API int lexvarn_result_reliable(const lexvarn_result* result);
/* The English name of the script family ("Latin", "Cyrillic", ...) when the
 * status is FAMILY, else NULL. */
LEXVARN_API const char* lexvarn_result_family(const lexvarn_result* result);
/* The languages most similar to the answer (RECOGNIZED: up to three, best
 * first; FAMILY: every language that tied). */
LEXVARN_API int32_t lexvarn_result_similar_count(const lexvarn_result* result);
/* -1 when i is out of range. */
LEXVARN_API int32_t lexvarn_result_similar(const lexvarn_result* result, int32_t i);
/* The share (of 1,024) of n-gram codes the best language has in common with
 * the text, and the number of distinct n-gram codes of the text. */
LEXVARN_API int32_t lexvarn_result_best_percent(const lexvarn_result* result);
LEXVARN_API int32_t lexvarn_result_ngram_count(const lexvarn_result* result);
/* The best-scoring languages (at most the top asked for), best first: their
 * index, the number of n-gram codes they share with the text and that
 * number in percent of 1,024. -1 when i is out of range. */
LEXVARN_API int32_t lexvarn_result_top_count(const lexvarn_result* result);
LEXVARN_API int32_t lexvarn_result_top_language(const lexvarn_result* result, int32_t i);
LEXVARN_API int32_t lexvarn_result_top_shared(const lexvarn_result* result, int32_t i);
LEXVARN_API int32_t lexvarn_result_top_percent(const lexvarn_result* result, int32_t i);

/* The parts of a text that mixes languages: each part covers a stretch of
 * the text, the parts follow one another without gaps, and each is answered
 * as a text of its own (a text in one language is one part with the answer
 * lexvarn_recognize_* gives). start and length count the units of the text
 * as handed in: bytes for lexvarn_segments (a byte-order mark belongs to the
 * first part), UTF-16 code units for lexvarn_segments_utf16. language is the
 * language's index when status is RECOGNIZED, else -1; accuracy as
 * lexvarn_result_accuracy. */
typedef struct lexvarn_segment {
  size_t start;
  size_t length;
  int32_t status; /* a lexvarn_status value */
  int32_t language;
  int32_t accuracy;
} lexvarn_segment;

/* Cuts length bytes of UTF-8 text into its parts among the languages of set.
 * On success *parts is a new array of *count parts (none for an empty text)
 * for lexvarn_segments_free; on failure *parts is NULL and *count 0. */
LEXVARN_API int lexvarn_segments(const lexvarn_database* database, const char* text, size_t length, int set,
                                 lexvarn_segment** parts, size_t* count);
/* The same for length UTF-16 code units in the machine's byte order. */
LEXVARN_API int lexvarn_segments_utf16(const lexvarn_database* database, const uint16_t* text, size_t length, int set,
                                       lexvarn_segment** parts, size_t* count);
/* lexvarn_segments and lexvarn_segments_utf16 over the recogniser's set and
 * candidates: the parts are told apart among these languages only. */
LEXVARN_API int lexvarn_recognizer_segments(const lexvarn_recognizer* recognizer, const char* text, size_t length,
                                            lexvarn_segment** parts, size_t* count);
LEXVARN_API int lexvarn_recognizer_segments_utf16(const lexvarn_recognizer* recognizer, const uint16_t* text,
                                                  size_t length, lexvarn_segment** parts, size_t* count);
/* Frees the parts; NULL is ignored. */
LEXVARN_API void lexvarn_segments_free(lexvarn_segment* parts);

#ifdef __cplusplus
}
#endif

#endif /* LEXVARN_LEXVARN_H */
