/* The parts of a mixed-language text: one line per part with its byte
 * offsets, its language and the part itself.
 *
 *   cc segments.c $(pkg-config --cflags --libs lexvarn) -o segments
 *   ./segments "Guten Tag, wie geht es Ihnen heute? ... Hello, how are you today? ..."
 */
#include <lexvarn/lexvarn.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  lexvarn_database* db;
  lexvarn_segment* parts;
  size_t count;
  if (argc != 2) {
    fprintf(stderr, "usage: %s TEXT\n", argv[0]);
    return 2;
  }
  int error = lexvarn_open_builtin(&db);
  if (error == LEXVARN_OK) {
    error = lexvarn_segments(db, argv[1], strlen(argv[1]), LEXVARN_SET_ALL, &parts, &count);
    if (error == LEXVARN_OK) {
      for (size_t i = 0; i < count; ++i) {
        const char* iso = parts[i].language >= 0 ? lexvarn_language_iso639_3(db, parts[i].language) : "und";
        printf("%zu-%zu\t%s\t%d %%\t%.*s\n", parts[i].start, parts[i].start + parts[i].length, iso,
               (int)parts[i].accuracy, (int)parts[i].length, argv[1] + parts[i].start);
      }
      lexvarn_segments_free(parts);
    }
    lexvarn_close(db);
  }
  if (error != LEXVARN_OK) {
    fprintf(stderr, "%s\n", lexvarn_error_message(error));
    return 1;
  }
  return 0;
}
