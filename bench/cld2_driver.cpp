// A peer for speed comparisons: recognises every line of a UTF-8 file with
// Debian's libcld2 and prints one language code per line, as
// lexvarn-cli --lines --format tsv reads a file once and answers per line.
#include <cstdio>  // the library header uses FILE without including it
#include <cstdlib>
#include <string>

#include <cld2/public/compact_lang_det.h>

int main(int argc, char** argv) {
  std::FILE* in = argc > 1 ? std::fopen(argv[1], "rb") : stdin;
  if (in == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  std::string out;
  char* line = nullptr;
  std::size_t capacity = 0;
  ssize_t length;
  while ((length = getline(&line, &capacity, in)) > 0) {
    if (line[length - 1] == '\n') --length;
    bool reliable = false;
    const CLD2::Language language = CLD2::DetectLanguage(line, static_cast<int>(length), true, &reliable);
    out += CLD2::LanguageCode(language);
    out += reliable ? "\t1\n" : "\t0\n";
    if (out.size() > 65536) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::free(line);
  return 0;
}
