/* Recognises the text given as the arguments and prints the language's
 * ISO 639-3 code, name and accuracy:
 *
 *   $ recognize Der schnelle braune Fuchs springt über den faulen Hund
 *   deu	German	87 %
 *
 * Exit status, as lexvarn-cli's: 0 recognised (a language or only the
 * script family), 1 not recognised, 2 an error.
 *
 * Build: cc recognize.c $(pkg-config --cflags --libs lexvarn) -o recognize
 */
#include <lexvarn/lexvarn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  size_t length = 0;
  for (int i = 1; i < argc; ++i) length += strlen(argv[i]) + 1;
  char* text = malloc(length + 1);
  if (text == NULL) return 2;
  text[0] = '\0';
  for (int i = 1; i < argc; ++i) {
    if (i > 1) strcat(text, " ");
    strcat(text, argv[i]);
  }

  lexvarn_database* database = NULL;
  lexvarn_result* result = NULL;
  int error = lexvarn_open_builtin(&database);
  if (error == LEXVARN_OK) error = lexvarn_recognize_utf8(database, text, strlen(text), LEXVARN_SET_ALL, 0, &result);
  free(text);
  if (error != LEXVARN_OK) {
    fprintf(stderr, "recognize: %s\n", lexvarn_error_message(error));
    lexvarn_close(database);
    return 2;
  }

  int status = 0;
  switch (lexvarn_result_status(result)) {
    case LEXVARN_STATUS_RECOGNIZED: {
      const int32_t language = lexvarn_result_language(result);
      printf("%s\t%s\t%d %%\n", lexvarn_language_iso639_3(database, language),
             lexvarn_language_name(database, language), (int)lexvarn_result_accuracy(result));
      break;
    }
    case LEXVARN_STATUS_FAMILY:
      printf("und\t%s script\n", lexvarn_result_family(result));
      break;
    default:
      printf("und\tnot recognised\n");
      status = 1;
  }
  lexvarn_result_free(result);
  lexvarn_close(database);
  return status;
}
