/*
 * Finds the language parts of a text for the C interface and returns them as a calloc'd array of
 * lexvarn_segment. Segments builds a recognizer over the languages, narrows its candidates when
 * chosen is given, and runs RecognizeSegments. When UTF-8 source bytes are given, each part's
 * UTF-16 unit positions are mapped to byte positions through ByteOffsets before the array is
 * filled. A failed calloc and a thrown bad_alloc both come back as LEXVARN_ERROR_MEMORY.
 */
#include "lib/lexvarn_segments.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/language_recognizer.h"
#include "engine/segments.h"

namespace lexvarn::capi {

namespace {

// The UTF-8 byte offset of every unit of text (and of its end), text being
// the decoding of utf8 from byte skip on.
std::vector<std::size_t> ByteOffsets(std::u16string_view text, std::string_view utf8, std::size_t skip) {
  std::vector<std::size_t> offsets(text.size() + 1);
  std::size_t byte = skip;
  for (std::size_t i = 0; i < text.size(); ++i) {
    offsets[i] = byte;
    const auto lead = static_cast<unsigned char>(byte < utf8.size() ? utf8[byte] : 0);
    // The UTF-8 length comes from the lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0
    // three, otherwise four; a position past the end of utf8 reads as 0 and counts as one byte.
    const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (size == 4) {
      // A pair of units: the low one starts in the middle of the character.
      if (i + 1 < text.size()) offsets[++i] = byte;
    }
    byte += size;
  }
  // The end entry is the size of utf8 rather than the running byte count, so a part that reaches
  // the end of the text covers every remaining byte.
  offsets[text.size()] = utf8.size();
  return offsets;
}

}  // namespace

int Segments(const TLR_Languages& languages, std::u16string_view text, std::string_view utf8, std::size_t skip, int set,
             lexvarn_segment** parts, std::size_t* count, const std::vector<std::uint8_t>* chosen) {
  try {
    TLanguageRecognizer recognizer(languages);
    if (chosen != nullptr) recognizer.SetCandidates(*chosen);
    const std::vector<TTextSegment> found =
        RecognizeSegments(recognizer, languages, text, static_cast<LanguageSet>(set));
    std::vector<std::size_t> offsets;
    // Offsets are built only for UTF-8 input or a skipped mark; otherwise offsets stays empty and
    // positions stay in UTF-16 units.
    if (!utf8.empty() || skip > 0) offsets = ByteOffsets(text, utf8, skip);
    // At least one element is allocated, so a result with no parts still yields a pointer and a
    // null return means only that memory ran out.
    auto* out = static_cast<lexvarn_segment*>(std::calloc(found.empty() ? 1 : found.size(), sizeof(lexvarn_segment)));
    if (out == nullptr) return LEXVARN_ERROR_MEMORY;
    for (std::size_t p = 0; p < found.size(); ++p) {
      const TTextSegment& part = found[p];
      std::size_t start = part.Start;
      std::size_t end = part.Start + part.Length;
      if (!offsets.empty()) {
        // The first part always starts at byte 0, so it includes the skipped byte-order mark.
        start = p == 0 ? 0 : offsets[start];
        end = offsets[end];
      }
      // A part that is not recognised reports language -1 and accuracy 0, whatever its result
      // fields hold.
      const bool recognised = part.Result.Status == rsRecognized;
      out[p] = {start, end - start, part.Result.Status, recognised ? part.Result.Language : -1,
                recognised ? part.Result.Accuracy : 0};
    }
    *parts = out;
    *count = found.size();
    return LEXVARN_OK;
  } catch (const std::bad_alloc&) {
    return LEXVARN_ERROR_MEMORY;
  }
}

}  // namespace lexvarn::capi
