// build-database: makes the language database (resources/languages.lrdb) and
// its manifest (resources/languages.tsv) from the training corpora that
// tools/fetch-training-data puts into the cache. Same inputs, same bytes.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/build-database/code_swaps.h"
#include "tools/build-database/database_writer.h"
#include "tools/build-database/dev_set.h"
#include "tools/build-database/measure.h"
#include "tools/build-database/recipe.h"
#include "tools/build-database/record_table.h"
#include "tools/build-database/running_text.h"
#include "tools/build-database/subtitles.h"
#include "tools/build-database/training_corpus.h"
#include "tools/build-database/word_codes.h"

using namespace lexvarn::builddb;

namespace {

// Prints the option summary to standard output; only --help calls it, and main then returns 0
// without reading any other option.
void Usage() {
  std::printf(
      "Usage: build-database [options]\n"
      "  --recipe FILE        the options that FILE holds (blank-separated, # comments;\n"
      "                      relative table paths from FILE's folder); the committed\n"
      "                      database: --recipe tools/build-database/recipe.txt\n"
      "  --cache DIR          training corpora (default ~/.cache/lexvarn)\n"
      "  --records FILE       record table (default tools/build-database/records.tsv)\n"
      "  --output FILE        database to write\n"
      "  --manifest FILE      manifest to write\n"
      "  --holdout N          train without every N-th article of each declaration\n"
      "                      (and every N-th line of the ranked, web and CLDR lists)\n"
      "  --holdout-test FILE  write the held-out paragraphs as iso639_3<TAB>text\n"
      "  --dev-set DIR        with --holdout: write the development set into DIR\n"
      "  --dev-lines N        lines of words, pairs and sentences per language (40)\n"
      "  --token-weight X     weight of running words against distinct words (0..1)\n"
      "  --word-exponent X   a word seen n times counts n^X running words\n"
      "  --dictionary-weight X  weight of the spelling dictionaries' code rates\n"
      "  --stopword-weight X    weight of the stop words' code rates\n"
      "  --list-limit N      words taken from a word list at most\n"
      "  --ranked-weight X    weight of the ranked word lists' code rates\n"
      "  --rank-exponent X    a ranked word of rank r counts 1/(r+offset)^X\n"
      "  --rank-offset X      see --rank-exponent\n"
      "  --rank-limit N       ranks taken from a ranked list at most (0: all)\n"
      "  --no-word-lists     train on the declarations only\n"
      "  --no-ranked-lists   leave the ranked word lists out (the other lists stay)\n"
      "  --ranked-only R,R    use the ranked word lists of these records only\n"
      "                      (iso639_3_Script, comma-separated)\n"
      "  --no-web-lists      leave the web word lists out (the other lists stay)\n"
      "  --web-weight X       weight of the web word lists' code rates\n"
      "  --cldr R,R           use the CLDR word lists of these records (iso639_3_Script,\n"
      "                      comma-separated; \"all\": of every record; default none)\n"
      "  --cldr-weight X      weight of the CLDR word lists' code rates\n"
      "  --ud R,R             use the treebank sentences of these records (iso639_3_Script,\n"
      "                      comma-separated; \"all\": of every record; default none)\n"
      "  --ud-weight X        weight of the treebank sentences' code rates\n"
      "  --text R,R           use the news and Wikipedia sentences of these records\n"
      "                      (iso639_3_Script, comma-separated; \"all\": of every record;\n"
      "                      default none)\n"
      "  --text-weight X      weight of those sentences' code rates\n"
      "  --subtitles R,R      use the word lists of film subtitles of these records\n"
      "                      (iso639_3_Script, comma-separated; \"all\": of every record;\n"
      "                      default none); with --holdout and --dev-set their held-out\n"
      "                      words go to DIR/subs/subs-words.tsv and subs-pairs.tsv\n"
      "  --subtitles-weight X  weight of the subtitle lists' code rates\n"
      "  --subtitles-rank-exponent X  a subtitle word of rank r counts 1/r^X\n"
      "  --subtitles-script-letters R,R  the subtitle words of these records (scripts\n"
      "                      Hans, Hant, Jpan, Kore) may use every letter of their script,\n"
      "                      not only their declaration's\n"
      "  --minor-penalty X   share of the popular neighbours' highest rate taken off\n"
      "                      the codes of languages without a language identifier\n"
      "  --speakers FILE      speaker numbers (ISO 639-3 code, speakers) for the\n"
      "                      speaker terms below (records without a line: --speaker-default)\n"
      "  --speaker-default N  speakers of a record without a line (10000)\n"
      "  --speaker-popular-floor N  a widely used language counts at least N\n"
      "                      speakers (0)\n"
      "  --speaker-penalty X  share of a larger neighbour's rate taken off, times\n"
      "                      (S^e - s^e) / (S^e + s^e) for its speakers S and the\n"
      "                      record's s; the largest such product (0)\n"
      "  --speaker-exponent X  e of --speaker-penalty (1)\n"
      "  --speaker-overlap-exponent X  --speaker-penalty also times the neighbour's\n"
      "                      overlap (Dice) to the power X (0: not)\n"
      "  --speaker-popular-only  --speaker-penalty applies to the records of widely\n"
      "                      used languages only\n"
      "  --speaker-weighted-share  with --speakers: each neighbour counts\n"
      "                      2 S^e / (S^e + s^e) times in the --penalty mean\n"
      "  --penalty X          share of the neighbours' mean code rate (weighted by\n"
      "                      their overlap) taken off\n"
      "  --priors FILE        pair priors: record, more widely used relative, share\n"
      "                      (repeatable: the tables are read one after the other)\n"
      "  --letter-priors FILE  pair priors of the same format that apply to\n"
      "                      single-letter codes only (repeatable)\n"
      "  --neighbours N       number of most similar languages\n"
      "  --no-neighbour R,R   these records (iso639_3_Script, comma-separated) have\n"
      "                      neighbours but are nobody else's neighbour\n"
      "  --letter-floor N     the records of --letter-floor-records keep at least N\n"
      "                      single-letter codes, the best by value (0)\n"
      "  --letter-floor-records R,R  records (iso639_3_Script, comma-separated) whose\n"
      "                      letters are words (Han characters, kana)\n"
      "  --max-codes N        codes per language (at most 1024)\n"
      "  --swap-passes N      after the selection, N passes that swap codes where the\n"
      "                      recogniser then answers more training pieces right (0)\n"
      "  --swap-pieces N      pieces of 1, 2 and 5-20 words per record for them (40)\n"
      "  --swap-rival-losses N  a change may turn at most N pieces of other languages\n"
      "                      wrong (default: any number)\n"
      "  --swap-own-losses N  a change may turn at most N pieces of the record's own\n"
      "                      language wrong (default: any number)\n"
      "  --swap-language-loss X  share of its pieces a language may end with fewer\n"
      "                      right than before the passes (default 1: no limit)\n"
      "  --swap-min-gain G    a change must turn at least G more pieces right than\n"
      "                      wrong (1)\n"
      "  --swap-fresh-pieces  each pass draws pieces of its own (seeded by the record\n"
      "                      and the pass); default: the same pieces in every pass\n"
      "  --measure-each-pass  with --measure and --swap-passes: measure after each pass\n"
      "  --measure FILE       print the accuracy of the new lists on a TSV (repeatable)\n"
      "  --per-label          with --measure: accuracy per label too\n");
}

}  // namespace

// Expands recipes, parses the options, reads the record table and the declarations, builds each
// record's code statistics from its training text while setting aside held-out lines, selects
// codes with SelectCodes, optionally improves them with swap passes, and writes the held-out test
// file, the development set, the database and the manifest, then measures accuracy. Option errors
// exit with 2, failures while reading or writing data exit with 1, and success exits with 0.
int main(int argc, char** argv) {
  const char* home = std::getenv("HOME");
  // Without HOME the cache is looked for under ./.cache/lexvarn, relative to the working folder.
  std::string cache = std::string(home ? home : ".") + "/.cache/lexvarn";
  // LEXVARN_SOURCE_DIR must expand to a string literal, because it is joined to the path by
  // literal concatenation at compile time.
  std::string recordsPath = LEXVARN_SOURCE_DIR "/tools/build-database/records.tsv";
  std::string output, manifest, holdoutTest, devSet, speakersPath;
  double speakerDefault = 10000;
  double speakerPopularFloor = 0;
  std::vector<std::string> priorsPaths, letterPriorsPaths;
  RankWeights rankWeights;
  std::vector<std::string> measures;
  int holdout = 0;
  int devLines = 40;
  std::size_t listLimit = 200000;
  bool useLists = true;
  // Holds list kind names ("ranked", "web") that ReadListSources leaves out.
  std::set<std::string> leftOutLists;
  std::set<std::string> rankedOnly;       // empty: every record's ranked list
  std::set<std::string> cldrRecords;      // "all": every record's CLDR list
  std::set<std::string> udRecords;        // "all": every record's treebank sentences
  std::set<std::string> textRecords;      // "all": every record's news and Wikipedia sentences
  std::set<std::string> subtitleRecords;  // "all": every record's subtitle word list
  RankWeights subtitleWeights;
  std::set<std::string> subtitleScriptLetters;
  std::set<std::string> noNeighbour;
  std::set<std::string> letterFloorRecords;
  double exponent = 1.0;
  bool perLabel = false;
  SwapOptions swapOptions;
  // Zero passes is set here, so the swap passes run only when --swap-passes asks for them,
  // whatever SwapOptions defaults to.
  swapOptions.Passes = 0;
  std::size_t swapPieces = 40;
  bool measureEachPass = false;
  SelectionOptions options;
  // The arguments are copied into a vector so ExpandRecipes can rewrite them before parsing.
  std::vector<std::string> args(argv + 1, argv + argc);
  // Recipe files are expanded before the loop below, which does not know --recipe and would reject
  // it as an unknown option.
  if (std::string error; !ExpandRecipes(&args, &error)) {
    std::fprintf(stderr, "build-database: %s\n", error.c_str());
    return 2;
  }
  // Options are applied in order: a later scalar option overwrites an earlier one, while the comma
  // lists, --priors, --letter-priors and --measure accumulate.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string arg = args[i];
    // Consumes the next argument by advancing i, whatever it looks like, so "--holdout --dev-set"
    // takes "--dev-set" as the holdout value; a missing last value exits with 2.
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "build-database: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return args[++i];
    };
    // Numbers are read with atoi, atof and strtoul, which give 0 for text that is not a number, so
    // "--holdout x" turns holding out off.
    if (arg == "--cache")
      cache = value();
    else if (arg == "--records")
      recordsPath = value();
    else if (arg == "--output")
      output = value();
    else if (arg == "--manifest")
      manifest = value();
    else if (arg == "--holdout")
      holdout = std::atoi(value().c_str());
    else if (arg == "--holdout-test")
      holdoutTest = value();
    else if (arg == "--dev-set")
      devSet = value();
    else if (arg == "--dev-lines")
      devLines = std::atoi(value().c_str());
    else if (arg == "--ranked-weight")
      options.RankedWeight = std::atof(value().c_str());
    else if (arg == "--rank-exponent")
      rankWeights.Exponent = std::atof(value().c_str());
    else if (arg == "--rank-offset")
      rankWeights.Offset = std::atof(value().c_str());
    else if (arg == "--rank-limit")
      rankWeights.Limit = std::strtoul(value().c_str(), nullptr, 10);
    else if (arg == "--token-weight")
      options.TokenWeight = std::atof(value().c_str());
    else if (arg == "--word-exponent")
      exponent = std::atof(value().c_str());
    else if (arg == "--dictionary-weight")
      options.DictionaryWeight = std::atof(value().c_str());
    else if (arg == "--stopword-weight")
      options.StopWordWeight = std::atof(value().c_str());
    else if (arg == "--list-limit")
      listLimit = std::strtoul(value().c_str(), nullptr, 10);
    else if (arg == "--no-word-lists")
      useLists = false;
    else if (arg == "--no-ranked-lists")
      leftOutLists.insert("ranked");
    else if (arg == "--ranked-only") {
      // Repeated --ranked-only options add to the same set; a non-empty set keeps the ranked lists
      // of these keys only.
      for (const std::string& r : SplitFields(value(), ',')) rankedOnly.insert(r);
    } else if (arg == "--no-web-lists")
      leftOutLists.insert("web");
    else if (arg == "--web-weight")
      options.WebWeight = std::atof(value().c_str());
    else if (arg == "--cldr") {
      // The word "all" is stored as a key like any record key; KeepListsOf receives it unchanged.
      for (const std::string& r : SplitFields(value(), ',')) cldrRecords.insert(r);
    } else if (arg == "--cldr-weight")
      options.CldrWeight = std::atof(value().c_str());
    else if (arg == "--ud") {
      for (const std::string& r : SplitFields(value(), ',')) udRecords.insert(r);
    } else if (arg == "--ud-weight")
      options.RunningTextWeight = std::atof(value().c_str());
    else if (arg == "--text") {
      for (const std::string& r : SplitFields(value(), ',')) textRecords.insert(r);
    } else if (arg == "--text-weight")
      options.OtherRunningTextWeight = std::atof(value().c_str());
    else if (arg == "--subtitles") {
      for (const std::string& r : SplitFields(value(), ',')) subtitleRecords.insert(r);
    } else if (arg == "--subtitles-weight")
      options.SubtitleWeight = std::atof(value().c_str());
    else if (arg == "--subtitles-rank-exponent")
      subtitleWeights.Exponent = std::atof(value().c_str());
    else if (arg == "--subtitles-script-letters") {
      for (const std::string& r : SplitFields(value(), ',')) subtitleScriptLetters.insert(r);
    } else if (arg == "--minor-penalty")
      options.MinorPenalty = std::atof(value().c_str());
    else if (arg == "--speakers")
      speakersPath = value();
    else if (arg == "--speaker-default")
      speakerDefault = std::atof(value().c_str());
    else if (arg == "--speaker-popular-floor")
      speakerPopularFloor = std::atof(value().c_str());
    else if (arg == "--speaker-penalty")
      options.SpeakerPenalty = std::atof(value().c_str());
    else if (arg == "--speaker-exponent")
      options.SpeakerExponent = std::atof(value().c_str());
    else if (arg == "--speaker-overlap-exponent")
      options.SpeakerOverlapExponent = std::atof(value().c_str());
    else if (arg == "--speaker-popular-only")
      options.SpeakerPopularOnly = true;
    else if (arg == "--speaker-weighted-share")
      options.SpeakerWeightedShare = true;
    else if (arg == "--penalty")
      options.Penalty = std::atof(value().c_str());
    else if (arg == "--priors")
      priorsPaths.push_back(value());
    else if (arg == "--letter-priors")
      letterPriorsPaths.push_back(value());
    else if (arg == "--no-neighbour") {
      for (const std::string& r : SplitFields(value(), ',')) noNeighbour.insert(r);
    } else if (arg == "--letter-floor")
      options.LetterFloor = std::strtoul(value().c_str(), nullptr, 10);
    else if (arg == "--letter-floor-records") {
      for (const std::string& r : SplitFields(value(), ',')) letterFloorRecords.insert(r);
    } else if (arg == "--neighbours")
      options.Neighbours = std::strtoul(value().c_str(), nullptr, 10);
    else if (arg == "--max-codes")
      options.MaxCodes = std::strtoul(value().c_str(), nullptr, 10);
    else if (arg == "--swap-passes")
      swapOptions.Passes = std::atoi(value().c_str());
    else if (arg == "--swap-pieces")
      swapPieces = std::strtoul(value().c_str(), nullptr, 10);
    else if (arg == "--swap-rival-losses")
      swapOptions.MaxRivalLosses = std::strtoul(value().c_str(), nullptr, 10);
    else if (arg == "--swap-own-losses")
      swapOptions.MaxOwnLosses = std::strtoul(value().c_str(), nullptr, 10);
    else if (arg == "--swap-language-loss")
      swapOptions.MaxLanguageLoss = std::atof(value().c_str());
    else if (arg == "--swap-min-gain")
      swapOptions.MinGain = std::atol(value().c_str());
    else if (arg == "--swap-fresh-pieces")
      swapOptions.FreshPieces = true;
    else if (arg == "--measure-each-pass")
      measureEachPass = true;
    else if (arg == "--measure")
      measures.push_back(value());
    else if (arg == "--per-label")
      perLabel = true;
    else if (arg == "--help") {
      // --help stops parsing at once, so options after it are never checked.
      Usage();
      return 0;
    } else {
      // Parsing stops at the first unknown option, and nothing is read or written.
      std::fprintf(stderr, "build-database: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  // Checked even when no --dev-set is given, since the value is validated before any output is
  // decided.
  if (devLines <= 0) {
    std::fprintf(stderr, "build-database: --dev-lines must be positive\n");
    return 2;
  }
  // Covers the SelectionOptions default as well as a value given on the command line, because the
  // check runs after parsing.
  if (options.MaxCodes == 0 || options.MaxCodes > 1024) {
    std::fprintf(stderr, "build-database: --max-codes must be 1..1024\n");
    return 2;
  }

  std::string error;
  std::vector<RecordEntry> entries;
  Declarations declarations;
  // The declarations are read only after the record table succeeds; both calls report through the
  // same error string.
  if (!ReadRecordTable(recordsPath, &entries, &error) ||
      !ReadDeclarations(cache + "/udhr/udhr.tsv", &declarations, &error)) {
    std::fprintf(stderr, "build-database: %s\n", error.c_str());
    return 1;
  }

  // Word lists of tools/fetch-training-data: record -> (kind, package).
  ListSources listSources;
  // With --no-word-lists listSources stays empty, so every later filter has nothing to keep and
  // each record trains on its declarations only.
  if (useLists) listSources = ReadListSources(cache + "/words/sources.tsv", leftOutLists);
  // Ranked lists are filtered only when --ranked-only was given; unlike the four filters below, an
  // empty set here means every record keeps its list.
  if (!rankedOnly.empty()) KeepListsOf("ranked", rankedOnly, listSources);
  // Called even with an empty set: then no record keeps a CLDR list, which makes "none" the
  // default.
  KeepListsOf("cldr", cldrRecords, listSources);
  KeepListsOf("ud", udRecords, listSources);
  KeepListsOf("text", textRecords, listSources);
  KeepListsOf("subtitles", subtitleRecords, listSources);

  std::vector<LanguageStatistics> stats;
  std::vector<BuiltRecord> records;
  std::vector<std::string> isoCodes;
  std::string heldOut;
  std::vector<HeldOutText> devTexts;
  std::vector<HeldOutText> textDevTexts;           // development split of the news and Wikipedia sentences
  std::vector<HeldOutSubtitles> subtitleDevWords;  // held-out ranks of the subtitle lists
  // Indexed like entries, as are records, stats, isoCodes and devTexts; each record pushes one
  // element to each, and any failure returns, so the indices stay aligned.
  std::vector<std::vector<std::string>> swapText;  // each record's training text, for the swap passes
  for (const RecordEntry& entry : entries) {
    std::vector<Paragraph> training;
    BuiltRecord record;
    record.Entry = &entry;
    // One HeldOutText per record, pushed even when nothing is held out.
    HeldOutText dev{entry.Iso, {}, {}, {}, {}, {}};
    // The trailing colon marks that no declaration code has been added yet; codes A and B give
    // "udhr:A,B".
    record.Sources = entry.Declarations.empty() ? "" : "udhr:";
    for (const std::string& code : entry.Declarations) {
      auto it = declarations.find(code);
      if (it == declarations.end()) {
        std::fprintf(stderr, "build-database: declaration %s of %s is missing\n", code.c_str(), entry.Iso.c_str());
        return 1;
      }
      // Sources is at least "udhr:" inside this loop, so back() always has a character to read.
      if (record.Sources.back() != ':') record.Sources += ',';
      record.Sources += code;
      // Reset per declaration, so the first paragraph of each declaration counts as a heading.
      int lastArticle = -1;
      for (const Paragraph& p : it->second) {
        // With holdout 5, articles 5, 10, 15 and so on are held out; article 0 and any article
        // when holdout is 0 always train.
        const bool test = holdout > 0 && p.Article > 0 && p.Article % holdout == 0;
        // A paragraph is a heading when its article number differs from the previous paragraph's
        // article number, that is, the first paragraph of each run of one article.
        const bool heading = p.Article != lastArticle;
        lastArticle = p.Article;
        // The heading of a held-out article goes neither to training nor to the test text; an
        // article 10 of a heading and two paragraphs gives two held-out lines.
        if (!test) {
          training.push_back(p);
        } else if (!heading) {
          heldOut += entry.Iso + '\t' + p.Text + '\n';
          dev.Paragraphs.push_back(p.Text);
        }
      }
    }
    // Counts codes over the training paragraphs only; the word lists added below extend this same
    // LanguageStatistics through stats.back().
    stats.push_back(CountCodes(training, exponent));
    swapText.emplace_back();
    // The swap passes start from the same training paragraphs that CountCodes saw.
    for (const Paragraph& p : training) swapText.back().push_back(p.Text);
    // The key format iso639_3_Script is shared by the list files, the comma lists of options and
    // indexOf.
    const std::string listKey = entry.Iso + '_' + entry.Script;
    auto [first, last] = listSources.equal_range(listKey);
    // Word lists keep the words made of the declaration's letters; a record
    // without a declaration takes the letters of its script in its lists.
    std::map<std::string, std::vector<std::string>> lists;
    // A first pass reads every list before any is added, because a record without a declaration
    // needs all its lists to find its letters.
    for (auto source = first; source != last; ++source) {
      const std::string& kind = source->second.first;
      std::vector<Paragraph> lines;
      // Each list lives at cache/words/<key>.<kind>.txt; a source whose file cannot be read stops
      // the build.
      if (!ReadPlainText(cache + "/words/" + listKey + "." + kind + ".txt", &lines, &error)) {
        std::fprintf(stderr, "build-database: %s\n", error.c_str());
        return 1;
      }
      std::vector<std::string>& words = lists[kind];
      for (Paragraph& p : lines) words.push_back(std::move(p.Text));
      // The CLDR strings are sorted; every holdout-th one goes to the development set.
      if (kind == "cldr") HoldOutLines(words, holdout, &dev.Phrases);
    }
    Letters letters;
    if (!entry.Declarations.empty()) {
      // Taken from the declaration's counts before any list is added to stats.back(), so the
      // letters are those of the declaration alone.
      letters = RunningTextLetters(stats.back());
    } else {
      for (const auto& [kind, words] : lists) {
        // Unites the letters of the record's script found in every kind of list it has.
        for (char16_t c : ScriptLetters(words, entry.Script)) letters.insert(c);
      }
      if (letters.empty()) {
        std::fprintf(stderr, "build-database: %s has neither a declaration nor word lists in a known script\n",
                     listKey.c_str());
        return 1;
      }
    }
    // A second pass adds each list with the letters fixed above and records its package in
    // Sources.
    for (auto source = first; source != last; ++source) {
      const std::string& kind = source->second.first;
      const std::vector<std::string>& words = lists[kind];
      if (kind == "ranked") {
        // Ranked and web lists hold out their own lines with the same holdout, into dev.Words and
        // dev.WebWords.
        AddRankedList(words, letters, rankWeights, holdout, &dev.Words, stats.back());
      } else if (kind == "web") {
        AddWebList(words, letters, holdout, &dev.WebWords, stats.back());
      } else if (kind == "ud") {
        // Treebank and news/Wikipedia sentences are running text, so they also join the swap
        // passes' training text.
        AddRunningText(words, letters, stats.back());
        swapText.back().insert(swapText.back().end(), words.begin(), words.end());
      } else if (kind == "text") {
        AddOtherRunningText(words, letters, stats.back());
        swapText.back().insert(swapText.back().end(), words.begin(), words.end());
      } else if (kind == "subtitles") {
        // A copy, so the whole-script letters widen only the subtitle list and not the record's
        // other lists.
        Letters subtitleLetters = letters;
        if (subtitleScriptLetters.contains(listKey)) {
          const Letters script = WholeScriptLetters(entry.Script);
          if (script.empty()) {
            std::fprintf(stderr, "build-database: --subtitles-script-letters: no letters for the script of %s\n",
                         listKey.c_str());
            return 1;
          }
          subtitleLetters.insert(script.begin(), script.end());
        }
        // The entry is pushed before AddSubtitleList fills its Words, one per subtitle source,
        // even when holdout is 0.
        subtitleDevWords.push_back(HeldOutSubtitles{entry.Iso, {}});
        AddSubtitleList(words, subtitleLetters, subtitleWeights, holdout, &subtitleDevWords.back().Words, stats.back());
      } else {
        // Any kind other than "stopwords" and "cldr" (and those handled above) is treated as a
        // spelling dictionary.
        const WordListKind listKind = kind == "stopwords" ? WordListKind::StopWords
                                      : kind == "cldr"    ? WordListKind::Cldr
                                                          : WordListKind::Dictionary;
        // listLimit applies to these lists only; the ranked, web, running-text and subtitle lists
        // ignore it.
        AddWordList(listKind, words, letters, listLimit, stats.back());
      }
      // Packages are joined with ";": a record with declarations gives "udhr:A;pkg1;pkg2", and one
      // without gives "pkg1;pkg2".
      if (!record.Sources.empty()) record.Sources += ";";
      record.Sources += source->second.second;
    }
    // A record without running text gives its lists' lines to the swap passes.
    if (swapText.back().empty()) {
      for (const auto& [kind, words] : lists) swapText.back().insert(swapText.back().end(), words.begin(), words.end());
    }
    // Fails when neither the declarations nor any list produced codes or list entries.
    if (stats.back().Codes.empty() && stats.back().Lists.empty()) {
      std::fprintf(stderr, "build-database: %s has no training text\n", listKey.c_str());
      return 1;
    }
    // The treebanks' development sentences (tools/fetch-training-data --ud)
    // are never trained on; they go into the development set's ud-* files.
    const std::string devSentences = cache + "/ud/" + listKey + ".dev.txt";
    // Read only when a development set is written; a record without such a file simply contributes
    // no ud sentences.
    if (!devSet.empty() && std::filesystem::exists(devSentences)) {
      std::vector<Paragraph> lines;
      if (!ReadPlainText(devSentences, &lines, &error)) {
        std::fprintf(stderr, "build-database: %s\n", error.c_str());
        return 1;
      }
      for (Paragraph& p : lines) dev.Sentences.push_back(std::move(p.Text));
    }
    // Pushed for every record, so devTexts has one entry per record in record order.
    devTexts.push_back(std::move(dev));
    // So are the development lines of the news and Wikipedia sentences
    // (DIR/text/ud-*.tsv).
    const std::string textSentences = cache + "/text/" + listKey + ".dev.txt";
    // Unlike devTexts, textDevTexts gets an entry only for records that have this file.
    if (!devSet.empty() && std::filesystem::exists(textSentences)) {
      std::vector<Paragraph> lines;
      if (!ReadPlainText(textSentences, &lines, &error)) {
        std::fprintf(stderr, "build-database: %s\n", error.c_str());
        return 1;
      }
      // Only Sentences is filled, so only the ud-* files of DIR/text get lines.
      HeldOutText text{entry.Iso, {}, {}, {}, {}, {}};
      for (Paragraph& p : lines) text.Sentences.push_back(std::move(p.Text));
      textDevTexts.push_back(std::move(text));
    }
    // Only the training paragraphs feed the profile check, not the word lists.
    std::vector<std::u16string> words;
    for (const Paragraph& p : training) {
      for (std::u16string& w : NormalizedWords(p.Text)) words.push_back(std::move(w));
    }
    // A record whose normalized words fail MatchesEngineProfile stops the whole build rather than
    // being skipped.
    if (!MatchesEngineProfile(words)) {
      std::fprintf(stderr, "build-database: the codes of %s differ from the engine's profile\n", entry.Iso.c_str());
      return 1;
    }
    records.push_back(std::move(record));
    isoCodes.push_back(entry.Iso);
  }

  std::vector<bool> popular;
  // Widely used languages: those with a Windows language identifier or an
  // ISO 639-1 code.
  for (const RecordEntry& entry : entries) popular.push_back(entry.LangId != 0 || !entry.Iso6391.empty());
  // The record of a key iso639_3_Script, or -1.
  auto indexOf = [&](const std::string& key) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].Iso + '_' + entries[i].Script == key) return static_cast<std::int64_t>(i);
    }
    return std::int64_t{-1};
  };
  // Resets priors to one empty list per record, then appends (more widely used record index,
  // share) pairs from each file in order; an unknown key in any file stops the build.
  auto readPriors = [&](const std::vector<std::string>& paths, PairPriors* priors) {
    priors->assign(entries.size(), {});
    for (const std::string& priorsPath : paths) {
      std::vector<PairPrior> table;
      if (!ReadPairPriors(priorsPath, &table, &error)) {
        std::fprintf(stderr, "build-database: %s\n", error.c_str());
        return false;
      }
      for (const PairPrior& p : table) {
        const std::int64_t i = indexOf(p.Record), j = indexOf(p.Over);
        if (i < 0 || j < 0) {
          std::fprintf(stderr, "build-database: %s: no record %s\n", priorsPath.c_str(),
                       (i < 0 ? p.Record : p.Over).c_str());
          return false;
        }
        (*priors)[static_cast<std::size_t>(i)].emplace_back(static_cast<std::uint32_t>(j), p.Share);
      }
    }
    return true;
  };
  PairPriors priors, letterPriors;
  // The letter priors are not read when the pair priors fail.
  if (!readPriors(priorsPaths, &priors) || !readPriors(letterPriorsPaths, &letterPriors)) return 1;
  std::vector<bool> notNeighbour(entries.size(), false);
  for (const std::string& key : noNeighbour) {
    const std::int64_t i = indexOf(key);
    if (i < 0) {
      std::fprintf(stderr, "build-database: --no-neighbour: no record %s\n", key.c_str());
      return 1;
    }
    // A key given twice just sets the same flag again.
    notNeighbour[static_cast<std::size_t>(i)] = true;
  }
  std::vector<bool> letterFloor(entries.size(), false);
  for (const std::string& key : letterFloorRecords) {
    const std::int64_t i = indexOf(key);
    if (i < 0) {
      std::fprintf(stderr, "build-database: --letter-floor-records: no record %s\n", key.c_str());
      return 1;
    }
    letterFloor[static_cast<std::size_t>(i)] = true;
  }
  // Speakers of each record's language; a language without a figure counts
  // as a small one.
  std::vector<double> speakers;
  // Without --speakers the vector stays empty, and SelectCodes receives no speaker figures.
  if (!speakersPath.empty()) {
    std::map<std::string, double> table;
    if (!ReadSpeakers(speakersPath, &table, &error)) {
      std::fprintf(stderr, "build-database: %s\n", error.c_str());
      return 1;
    }
    for (const RecordEntry& entry : entries) {
      auto it = table.find(entry.Iso);
      // A record missing from the table gets --speaker-default; with the defaults 10000 and floor
      // 0, a popular unlisted record counts 10000 speakers.
      speakers.push_back(it != table.end() ? it->second : speakerDefault);
      // The floor also raises listed figures: a popular language listed at 5000 with
      // --speaker-popular-floor 1000000 counts 1000000.
      if (popular[speakers.size() - 1]) speakers.back() = std::max(speakers.back(), speakerPopularFloor);
    }
  }
  // Returns one code list per record, indexed like entries.
  std::vector<std::vector<std::int32_t>> codes =
      SelectCodes(stats, popular, options, priors, notNeighbour, letterFloor, letterPriors, speakers);
  if (swapOptions.Passes > 0) {
    std::vector<std::string> keys;
    std::vector<std::uint32_t> labelOf;
    std::map<std::string, std::uint32_t> labels;
    // Each record gets a label by its ISO code, numbered in order of first appearance: a_Latn,
    // b_Latn, a_Cyrl give 0, 1, 0.
    for (const RecordEntry& entry : entries) {
      keys.push_back(entry.Iso + '_' + entry.Script);
      labelOf.push_back(labels.try_emplace(entry.Iso, static_cast<std::uint32_t>(labels.size())).first->second);
    }
    // The swaps use the same per-record limit as the selection.
    swapOptions.MaxCodes = options.MaxCodes;
    const auto start = std::chrono::steady_clock::now();
    // Builds the training pieces from each record's swapText, swapPieces per record, with the pass
    // number given to MakeSwapPieces.
    auto draw = [&](int pass) { return MakeSwapPieces(swapText, keys, swapPieces, pass); };
    // Called after each pass; the seconds logged are cumulative since the passes began.
    auto done = [&](int pass, const std::vector<std::vector<std::int32_t>>& lists) {
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::fprintf(stderr, "build-database: swap pass %d done; %.0f s\n", pass + 1, seconds);
      // The last pass is not measured here because the measuring after the database is written
      // covers the final lists.
      if (!measureEachPass || pass + 1 == swapOptions.Passes) return;
      for (const std::string& path : measures) {
        const MeasureResult m = MeasureAccuracy(lists, isoCodes, path, &error, perLabel);
        // Lines of 0 divide by 1 instead, so an empty test file prints 0 accuracy.
        std::printf("pass %d\t%s\tlines %zu\taccuracy %.2f\tmacro %.2f (%zu labels)\n", pass + 1, path.c_str(), m.Lines,
                    100.0 * double(m.Right) / double(m.Lines ? m.Lines : 1), 100 * m.MacroAccuracy, m.Labels);
      }
      std::fflush(stdout);
    };
    // SwapCodes receives codes; the lists copied into records below are read from codes only after
    // this call.
    const SwapReport report = SwapCodes(codes, labelOf, draw, swapOptions, done);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "build-database: swap passes: %zu training pieces, %zu right before", report.Pieces,
                 report.Right);
    for (std::size_t i = 0; i < report.RightAfterPass.size(); ++i) {
      // A "fresh" count shows the right answers of the newly drawn pieces before pass i, when the
      // report holds one for that pass.
      if (i > 0 && i < report.RightBeforePass.size())
        std::fprintf(stderr, ", (fresh %zu ->)", report.RightBeforePass[i]);
      std::fprintf(stderr, ", %zu", report.RightAfterPass[i]);
    }
    std::fprintf(stderr, " after; %zu swaps, %zu removals, %zu additions, %zu refused by a language's floor; %.0f s\n",
                 report.Swaps, report.Removals, report.Additions, report.Refused, seconds);
  }
  // Must come before DatabaseBytes and ManifestText, which read the codes from records.
  for (std::size_t i = 0; i < records.size(); ++i) records[i].Codes = codes[i];

  // Written whenever --holdout-test is given; with holdout 0 no line is held out, so the file is
  // empty.
  if (!holdoutTest.empty() && !WriteFile(holdoutTest, heldOut, &error)) {
    std::fprintf(stderr, "build-database: %s\n", error.c_str());
    return 1;
  }
  // The main development set holds one entry per record, including records with nothing held out.
  if (!devSet.empty() && !WriteDevelopmentSet(devTexts, devSet, &error, devLines)) {
    std::fprintf(stderr, "build-database: %s\n", error.c_str());
    return 1;
  }
  if (!devSet.empty() && !textDevTexts.empty()) {
    std::error_code made;
    // The error_code overload does not throw when the folder cannot be made.
    std::filesystem::create_directories(devSet + "/text", made);
    if (!WriteDevelopmentSet(textDevTexts, devSet + "/text", &error, devLines)) {
      std::fprintf(stderr, "build-database: %s\n", error.c_str());
      return 1;
    }
  }
  // Subtitle pieces are written only when something can have been held out, that is, when holdout
  // is above 0.
  if (!devSet.empty() && holdout > 0 && !subtitleDevWords.empty()) {
    std::error_code made;
    std::filesystem::create_directories(devSet + "/subs", made);
    if (!WriteSubtitlePieces(subtitleDevWords, devSet + "/subs", &error, devLines)) {
      std::fprintf(stderr, "build-database: %s\n", error.c_str());
      return 1;
    }
  }
  // The database and the manifest are built from the same records, so they list the same codes.
  if (!output.empty() && !WriteFile(output, DatabaseBytes(records), &error)) {
    std::fprintf(stderr, "build-database: %s\n", error.c_str());
    return 1;
  }
  if (!manifest.empty() && !WriteFile(manifest, ManifestText(records), &error)) {
    std::fprintf(stderr, "build-database: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& path : measures) {
    // Measures the final codes, after any swap passes, against each --measure file in order.
    const MeasureResult m = MeasureAccuracy(codes, isoCodes, path, &error, perLabel);
    if (!error.empty()) {
      std::fprintf(stderr, "build-database: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s\tlines %zu\taccuracy %.2f\tmacro %.2f (%zu labels)\tties %.2f\n", path.c_str(), m.Lines,
                100.0 * double(m.Right) / double(m.Lines ? m.Lines : 1), 100 * m.MacroAccuracy, m.Labels,
                100.0 * double(m.Ties) / double(m.Lines ? m.Lines : 1));
  }
  std::size_t full = 0;
  // Counts the records whose list reached the --max-codes limit, as a sign of how many the limit
  // cut short.
  for (const auto& c : codes) full += c.size() == options.MaxCodes ? 1 : 0;
  std::fprintf(stderr, "build-database: %zu records, %zu with %zu codes\n", records.size(), full, options.MaxCodes);
  return 0;
}
