/*
 * Turns the command-line arguments into TCliOptions and holds the usage text. ParseOptions walks
 * the arguments once, from left to right: plain words, "-" and everything after "--" become
 * inputs, and each option is matched by its name, with its value taken after "=" in a long form or
 * from the next argument. Small helpers check counts, code lists and iconv encoding names as they
 * arrive, and checks on how the language-adding options combine run after the walk. The first
 * error ends parsing with a message in *error, and whatever was set before it stays in options.
 */
#include "cli/options.h"

#include <iconv.h>

#include <charconv>

namespace lexvarn::cli {

namespace {

// Checked only after ParseCount has accepted the number, so "-j 300" gets a message that names
// this limit rather than the general one.
constexpr std::int32_t kMaxJobs = 256;

// Comma-separated codes, appended to codes; false for an empty one.
bool SplitCodes(const std::string& text, std::vector<std::string>& codes) {
  // Appends each piece as it goes: "de,fr" appends two codes, while "de,,fr", "de," and "" return
  // false once they reach an empty piece. Codes appended before that point stay in codes.
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // Without another comma the piece runs to the end of text.
    const std::string code = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (code.empty()) return false;
    codes.push_back(code);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// The whole text must be the number: from_chars takes no leading space or plus sign, so " 4", "+4"
// and "4x" are refused. "-1" parses but falls below low. A value beyond the int32 range gives an
// error code and is refused too. value is left as it was on any refusal.
bool ParseCount(const std::string& option, const std::string& text, std::int32_t low, std::int32_t& value,
                std::string* error) {
  std::int32_t parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size() || parsed < low) {
    *error = "option " + option + " needs a whole number of at least " + std::to_string(low) + ", not '" + text + "'";
    return false;
  }
  value = parsed;
  return true;
}

// Whether iconv knows name, before any input is read. Suffixes such as
// //IGNORE and //TRANSLIT are refused: the tool never drops or replaces what
// it cannot decode.
bool KnownEncoding(const std::string& name, std::string* error) {
  // Refuses every '/', which covers //IGNORE, //TRANSLIT and any other suffix iconv might accept.
  if (name.find('/') != std::string::npos) {
    *error =
        "option --encoding takes an encoding name without '/' suffixes (nothing that cannot be decoded is "
        "dropped or replaced), not '" +
        name + "'";
    return false;
  }
  // Opens a conversion into UTF-16LE only as a test that iconv knows the name; the descriptor is
  // closed at once and not kept.
  const iconv_t cd = iconv_open("UTF-16LE", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    *error = "option --encoding: unknown encoding '" + name + "'";
    return false;
  }
  iconv_close(cd);
  return true;
}

}  // namespace

// A repeated option overwrites the earlier value, except --only and --ignore, whose codes
// accumulate, and inputs, which keep their order.
bool ParseOptions(const std::vector<std::string>& args, TCliOptions& options, std::string* error) {
  bool optionsEnded = false;
  // i also advances inside takeValue, so an argument used as a value is never seen again as an
  // input or an option.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // rfind("-", 0) tests for a leading '-': an argument without one is an input, "-" is standard
    // input, and after "--" every argument is an input, even one such as "-q" or another "--".
    if (optionsEnded || arg == "-" || arg.rfind("-", 0) != 0) {
      options.inputs.push_back(arg);
      continue;
    }
    // Every argument after "--" becomes an input, so a file named like an option can still be
    // given.
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg;
    std::string value;
    bool hasValue = false;
    // Only long forms split at '=': "--top=3" gives the name "--top" and the value "3", while
    // "-j=3" keeps its whole text as the name and is an unknown option. "--format=" has an empty
    // value that still counts as given.
    if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasValue = true;
    }
    // Uses the value after '=' when there is one, otherwise consumes the next argument whatever it
    // looks like: "--top --lines" takes "--lines" as the value of --top, which ParseCount then
    // refuses. Fails when nothing is left.
    auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) {
        *error = "option " + name + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    // Options without a value refuse the '=' form: "--quiet=1" is an error, not a quiet run.
    auto noValue = [&]() -> bool {
      if (!hasValue) return true;
      *error = "option " + name + " takes no value";
      return false;
    };

    // Short names are matched whole, so combined flags such as "-qz" are not split and end as an
    // unknown option.
    if (name == "--help" || name == "-h") {
      if (!noValue()) return false;
      options.help = true;
    } else if (name == "-z" || name == "--null") {
      if (!noValue()) return false;
      options.nul = true;
      options.lines = true;
    } else if (name == "-q" || name == "--quiet") {
      if (!noValue()) return false;
      options.quiet = true;
    } else if (name == "-H" || name == "--with-filename") {
      if (!noValue()) return false;
      // -H and --no-filename set the same field to 1 and 0, so the later of the two on the command
      // line wins.
      options.withFilename = 1;
    } else if (name == "--no-filename") {
      if (!noValue()) return false;
      options.withFilename = 0;
    } else if (name == "--version" || name == "-V") {
      if (!noValue()) return false;
      options.version = true;
    } else if (name == "--list-languages") {
      if (!noValue()) return false;
      options.listLanguages = true;
    } else if (name == "--profile") {
      if (!noValue()) return false;
      options.profile = true;
    } else if (name == "--recursive" || name == "-r") {
      if (!noValue()) return false;
      options.recursive = true;
    } else if (name == "--summary") {
      if (!noValue()) return false;
      options.summary = true;
    } else if (name == "--segments") {
      if (!noValue()) return false;
      options.segments = true;
    } else if (name == "--lines") {
      if (!noValue()) return false;
      options.lines = true;
    } else if (name == "--format") {
      if (!takeValue()) return false;
      // Values are compared exactly: "JSON" or "Text" is an error.
      if (value == "text") {
        options.format = TOutputFormat::Text;
      } else if (value == "json") {
        options.format = TOutputFormat::Json;
      } else if (value == "tsv") {
        options.format = TOutputFormat::Tsv;
      } else {
        *error = "option --format takes json, tsv or text, not '" + value + "'";
        return false;
      }
    } else if (name == "--set") {
      if (!takeValue()) return false;
      // all, popular and cyrillic are stored as 0, 1 and 2 in that order; any other word,
      // including another case, is an error.
      if (value == "all") {
        options.set = 0;
      } else if (value == "popular") {
        options.set = 1;
      } else if (value == "cyrillic") {
        options.set = 2;
      } else {
        *error = "option --set takes all, popular or cyrillic, not '" + value + "'";
        return false;
      }
    } else if (name == "--jobs" || name == "-j") {
      // The lower bound of 1 refuses 0 and negative counts before the upper bound is checked.
      if (!takeValue() || !ParseCount(name, value, 1, options.jobs, error)) return false;
      // Each thread keeps a recogniser of about a megabyte.
      if (options.jobs > kMaxJobs) {
        *error = "option --jobs takes at most " + std::to_string(kMaxJobs) + " threads, not " + value;
        return false;
      }
    } else if (name == "--top") {
      // --top needs at least 1; no upper bound is checked here.
      if (!takeValue() || !ParseCount(name, value, 1, options.top, error)) return false;
    } else if (name == "--database") {
      if (!takeValue()) return false;
      // Refuses the empty value that "--database=" or an empty argument gives.
      if (value.empty()) {
        *error = "option --database needs a file name";
        return false;
      }
      options.database = value;
    } else if (name == "--add-language" || name == "--remove-language" || name == "--iso" || name == "--script" ||
               name == "--native-name" || name == "--user-database") {
      // One branch serves six options that each take a non-empty text; only the field that
      // receives the value differs.
      if (!takeValue()) return false;
      if (value.empty()) {
        *error = "option " + name + " needs a value";
        return false;
      }
      // The chain picks the field by name and its last alternative is userDatabase, so each name
      // listed in the branch's condition needs its own case here; a name added to the condition
      // alone would fill userDatabase.
      std::string& target = name == "--add-language"      ? options.addLanguage
                            : name == "--remove-language" ? options.removeLanguage
                            : name == "--iso"             ? options.iso
                            : name == "--script"          ? options.script
                            : name == "--native-name"     ? options.nativeName
                                                          : options.userDatabase;
      target = value;
    } else if (name == "--encoding") {
      if (!takeValue()) return false;
      if (value.empty()) {
        *error = "option --encoding needs an encoding name";
        return false;
      }
      // Testing the name with iconv now makes an unknown encoding fail before any input is opened,
      // instead of on the first input without a byte-order mark.
      if (!KnownEncoding(value, error)) return false;
      options.encoding = value;
    } else if (name == "--only" || name == "--ignore") {
      if (!takeValue()) return false;
      // Codes are appended, so "--only de --only fr" keeps both; a bad list leaves the codes
      // appended before the empty piece in place, but parsing ends at once.
      std::vector<std::string>& codes = name == "--only" ? options.only : options.ignore;
      if (!SplitCodes(value, codes)) {
        *error = "option " + name + " needs comma-separated language tags or codes, not '" + value + "'";
        return false;
      }
    } else if (name == "--ui-language") {
      if (!takeValue()) return false;
      if (value.empty()) {
        *error = "option --ui-language needs a language name";
        return false;
      }
      options.uiLanguage = value;
    } else {
      *error = "unknown option '" + arg + "'";
      return false;
    }
  }
  // These checks run only after every argument was parsed, so an error in a single option is
  // reported before them. Adding and removing a language in the same run are refused.
  if (!options.addLanguage.empty() && !options.removeLanguage.empty()) {
    *error = "options --add-language and --remove-language go in separate calls";
    return false;
  }
  // --iso, --script and --native-name describe a language being added; without --add-language they
  // are refused, even beside --remove-language.
  if (options.addLanguage.empty() && (!options.iso.empty() || !options.script.empty() || !options.nativeName.empty())) {
    *error = "options --iso, --script and --native-name go with --add-language";
    return false;
  }
  // The sample text of an added language comes from the inputs; "-" counts as one, so standard
  // input may supply it.
  if (!options.addLanguage.empty() && options.inputs.empty()) {
    *error = "option --add-language needs the files of the sample text";
    return false;
  }
  return true;
}

// Returns the fixed help text. The raw literal keeps its quotes, '$' and line breaks as written;
// the text begins at "Usage:" with no leading line break and ends with one.
std::string UsageText() {
  return R"(Usage: lexvarn-cli [OPTION]... [FILE]...
Tells which natural language each FILE (standard input when there is none,
or for "-") is written in.

Input: UTF-16 with a byte-order mark (little- or big-endian), UTF-8 with or
without a mark, or UTF-16 without a mark when the text shows it (its first
64 KiB decide). Other text is 8-bit text: it is read in the code page whose
decoding reads most like a language of the database (Windows-1250 to -1257,
KOI8-R, KOI8-U, DOS-866, ISO-8859-2, -5, -7, -8, -9, Windows-874), as the
window program reads it, and a note on standard error names the code page.
--encoding names the encoding of every input without a mark instead. Inputs are read a piece at a time: memory grows with a text's
distinct n-grams, not with its size. A line longer than 256 KiB is recognised
from its first 256 KiB (of UTF-16 with --encoding) and said so. Nothing that
cannot be decoded is recognised: the error names the byte offset. With
--lines (or -z) a line that cannot be decoded is reported with its number on
standard error and in its place in json and tsv (status 0), and the run goes
on with the next line; an input that cannot be read or decoded, the same.

Options:
  --format FORMAT     text (default: the main window's result and text size,
                      in the user-interface language), json or tsv (both
                      described under Output below)
  --ui-language NAME  the user-interface language of --format text, a NAME of
                      the translations in Languages/ beside the program
                      (English, Russian, ...); by default the one that
                      LANGUAGE, LC_ALL, LC_MESSAGES or LANG names
  --profile           print the text's n-gram codes, ascending, one per line,
                      instead of recognising
  --lines             one recognition per input line
  --segments          the parts of a text that mixes languages, each with its
                      language (see Segments below)
  -r, --recursive     recognise every file under a FILE that is a folder,
                      subfolders included, in the order of their paths
                      (sorted by name in each folder); symbolic links are
                      followed, except into a folder already walked; a
                      file that is not text (a zero byte outside UTF-16, or
                      many control characters in its first 4 KiB) is
                      skipped with a note on standard error. A progress bar
                      is drawn on standard error when it is a terminal.
                      Without -r a folder is an input that cannot be
                      read (an error naming it)
  --summary           after the answers, print to standard error the count
                      of files per language (count, iso639_3, name), then
                      those not recognised, unreadable or skipped
  -j, --jobs N        recognise with N threads; output keeps the input order
  -z, --null          input records end at NUL bytes instead of line breaks
                      (one recognition per record, as --lines; for text
                      joined by find -print0, xargs -0 and the like);
                      input without a byte-order mark is then UTF-8 or
                      8-bit text, never UTF-16
  -H, --with-filename TSV rows begin with the input and JSON names it in
                      "file" even for a single input
  --no-filename       never: not even with several inputs
  -q, --quiet         no notes on standard error (detected code pages, cut
                      lines); errors are still reported
  --set SET           candidates: all (default), popular or cyrillic
  --only CODES        candidates: only the languages of CODES, comma-separated
                      BCP 47 tags (sr-Latn) or ISO 639-1 or 639-3 codes (sr,
                      srp: every script of the language), within --set
  --ignore CODES      leave the languages of CODES out of the candidates
                      (the same codes as --only); an unknown code is an error
  --top N             also list the N best-scoring languages (text: a line
                      each; json: the key top; tsv: three columns each);
                      only these N places are ranked
  --database FILE     use a database file instead of the built-in one; its
                      manifest is FILE with the extension .tsv, when present
  --encoding NAME     decode inputs without a byte-order mark from NAME
                      (any name iconv knows, e.g. CP1251, ISO-8859-7, GB18030)
                      instead of detecting their encoding
  --list-languages    list the database's languages: index, iso639_3, name,
                      Russian name, language identifier, character set,
                      codes, tag, iso639_1, script, and "added" for the
                      languages the user added

Added languages: a language the database lacks can be added from sample
text; it is then a candidate like the others, after every built-in one.
  --add-language NAME build a profile of the language NAME from the FILEs
                      (UTF-8 or UTF-16, of one script; at least 2,000 words
                      or 5,000 letters)
                      and add it to the user database
  --iso CODE          with --add-language: its ISO 639-3 code (also its tag
                      when no other language has it; otherwise the tag is a
                      private-use x-... form)
  --script CODE       with --add-language: the ISO 15924 script (Latn, Cyrl,
                      Arab, ...) the sample must be written in; by default
                      the script of most of its letters
  --native-name NAME  with --add-language: the second display name
  --remove-language NAME
                      remove an added language
  --user-database FILE
                      the user database to read and change instead of
                      added-languages.lrdb in the user's data folder
                      ($XDG_DATA_HOME/lexvarn/, by default
                      ~/.local/share/lexvarn/; beside the program for a
                      portable copy); its manifest is FILE with the
                      extension .tsv. A damaged user database is reported
                      and left out; the built-in languages stay as they are
  -h, --help          show this help
  -V, --version       show the version

Output: one answer per FILE, or per line with --lines, in the order of the
input. In the text format an answer from the popular or the popular Cyrillic
languages ends in a line that names the set, and when no language of that set
shares a code with the text, the hint suggests all languages.
Its status is one of
  0  error: the line or input could not be read or decoded (json and tsv only;
     see error)
  1  not recognised: no candidate shares a code with the text
  2  recognised: the language is named
  3  only the script family is known: the best languages tie

tsv: one row per answer, fields separated by tabs, no header line:
  [file] iso639_3 status accuracy name [iso639_3 name percent]... encoding
  tag iso639_1 script confidence reliable error
  file                only with several FILEs: the input as named ("-" for
                      standard input)
  iso639_3            the language's ISO 639-3 code; "und" unless status 2
                      or when the database has no code for the language
  status, accuracy    as in json
  name                the language's English name; empty unless status 2
  iso639_3 name percent
                      with --top N, N times: code ("und" without one), name
                      and percent of the best-scoring languages, best first;
                      empty where fewer languages share a code with the text
  encoding            as in json
  tag iso639_1 script as in json; empty unless status 2 or where the
                      database does not know them
  confidence          as in json, three decimals
  reliable            1 or 0, as in json
  error               status 0: why the line or input was not answered;
                      otherwise empty. A status 0 row leaves every answer
                      column empty ("und", 0 for accuracy, 0.000, 0)

json: one object per answer, each on a line of its own (JSON Lines), with
these keys:
  file                only with several FILEs: the input as named ("-" for
                      standard input)
  line                only with --lines: the line's number, from 1
  status              0, 1, 2 or 3, as above; an object of status 0 holds
                      only file, line, status and error
  language            status 2: the language's index (as --list-languages
                      numbers them); status 3: the script family's character
                      set; otherwise null
  iso639_3            status 2: the language's ISO 639-3 code, null when the
                      database has none; otherwise null
  name                status 2: the language's English name; otherwise null
  russian_name        status 2: the language's Russian name; otherwise null
  accuracy            status 2: the lead of the language over the next one,
                      in percent, weighed by how alike the two are; may exceed
                      100; otherwise 0
  best_percent        the best-scoring language's codes found in the text,
                      in percent of 1,024 codes
  similar             indexes: status 2, the languages ranked second to
                      fourth; status 3, every language of the best score;
                      status 1, none
  similar_iso         the ISO 639-3 codes of similar, in the same order; null
                      where the database has none
  text_size           the size of the text in bytes as the engine takes it:
                      UTF-16 with its 2-byte mark
  ngram_count         the number of distinct n-gram codes of the text
  time_ms             the time of the recognition in milliseconds
  encoding            the encoding the input was read in: UTF-8, UTF-16 LE,
                      UTF-16 BE, the detected code page of 8-bit text
                      (Windows-1251, KOI8-R, ...) or the NAME of --encoding
  set                 the candidates, as --set names them: all, popular or
                      cyrillic
  family              only with status 3: the script family's name (Latin,
                      Cyrillic, Devanagari, ...)
  top                 only with --top N: the N best-scoring languages, best
                      first, each an object with the keys
    index             the language's index
    iso639_3          its ISO 639-3 code, null when the database has none
    name              its English name
    shared            the number of its codes found in the text
    percent           shared in percent of 1,024 codes
    tag               its BCP 47 tag, null when the database has none
  tag                 status 2: the language's BCP 47 tag (de, sr-Latn,
                      zh-Hans: the ISO 639-1 code, else the ISO 639-3 one,
                      and the script where the database has the language in
                      several); unique in the database; null otherwise or
                      when the database has none
  iso639_1            status 2: the language's ISO 639-1 code (that of its
                      macrolanguage for a standard form such as cmn: zh);
                      null otherwise or when it has none
  script              status 2: the ISO 15924 code of the language's script
                      (Latn, Cyrl, Hans, ...); null otherwise
  confidence          status 2: how often answers like this one are right,
                      from 0 to 1: the share of the development texts of the
                      same length and accuracy that were answered right with
                      all languages as candidates (measured with the
                      built-in database); otherwise 0
  reliable            true when confidence is at least the threshold at
                      which nine answers in ten were right on the
                      development texts; otherwise false
  error               only with status 0: why the line or input could not be
                      answered (as on standard error)

Segments: with --segments every input (every line with --lines) is cut into
parts that cover it without gaps, each answered as a text of its own; a text
in one language is one part with the answer it has without --segments, and
a text of fewer than 35 words is never cut.
Offsets count characters (code points) and UTF-8 bytes of the input's text
from 0, the end excluded. --only and --ignore choose the languages the parts
are told apart by; --top and --profile do not apply.
  text                a line per part: [input: ]start-end  name (iso639_3),
                      accuracy %  first words
  tsv                 a row per part: input start end byte_start byte_end
                      iso639_3 name accuracy first_words tag iso639_1
                      script (input: the file as named, with --lines
                      "file:line"; tag iso639_1 script as in the plain tsv)
  json                an object per input (JSON Lines): file (with several
                      FILEs), line (with --lines) and segments, an array of
                      objects with the keys start, end, byte_start, byte_end,
                      status, language, iso639_3, name, accuracy, family
                      (status 3), text (the first words), tag, iso639_1
                      and script

Exit status: 0 when every answer has status 2 or 3; 1 when some text was not
recognised (status 1) and nothing failed; 2 when an input or a line could not
be read or decoded (after every other input and line was answered), an option
is wrong or the database is damaged. With -r the same
holds for the files under a folder; files skipped as not text change nothing.
)";
}

}  // namespace lexvarn::cli
