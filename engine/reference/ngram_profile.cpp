/*
 * Builds the n-gram profile of a framed word text. At each unit position it counts the unit itself
 * and the 2-, 3- and 4-grams that start there, stopping at the first blank. It then copies the
 * distinct codes from the counting map into the list.
 */
#include "engine/reference/ngram_profile.h"

namespace lexvarn {

namespace {

// Reads the little-endian 16-bit unit at unit index i; the caller keeps i below size / 2.
inline std::uint16_t UnitAt(std::string_view bytes, std::size_t i) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                    (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
}

inline void Count(intmap::TStringHashMap& codes, std::uint64_t x) {
  codes.Increment(static_cast<std::uint32_t>(NGramCode(x)));
}

}  // namespace

void BuildProfile(std::string_view framed, TIntegerList& profile) {
  intmap::TStringHashMap codes(kProfileBuckets);
  BuildProfile(framed, profile, codes);
}

void BuildProfile(std::string_view framed, TIntegerList& profile, intmap::TStringHashMap& codes) {
  const std::size_t n = framed.size() / 2;
  // A unit past the end reads as a blank, so a text without the final blank
  // of the framing cannot be read beyond its end.
  auto unit = [&](std::size_t i) -> std::uint16_t { return i < n ? UnitAt(framed, i) : 0x0020; };

  for (std::size_t i = 0; i < n; ++i) {
    const std::uint16_t a = UnitAt(framed, i);
    // A blank starts no gram, and a '$' frame marker is not counted as a 1-gram, though it still
    // starts the longer grams.
    if (a == 0x0020) continue;
    if (a != 0x0024) codes.Increment(a);
    const std::uint16_t b = unit(i + 1);
    if (b == 0x0020) continue;
    // x packs the units from high to low, e.g. a = 0x0024 and b = 0x0061 give 0x00240061; each
    // longer gram shifts in 16 more bits, so a 4-gram fills all 64.
    std::uint64_t x = (static_cast<std::uint64_t>(a) << 16) | b;
    Count(codes, x);
    const std::uint16_t c = unit(i + 2);
    if (c == 0x0020) continue;
    x = (x << 16) | c;
    Count(codes, x);
    const std::uint16_t d = unit(i + 3);
    if (d == 0x0020) continue;
    x = (x << 16) | d;
    Count(codes, x);
  }

  // The list is emptied and sized to the distinct count before the walk, and codes is cleared
  // afterwards so the same map can serve the next text.
  profile.SetCount(0);
  profile.SetCapacity(codes.Count());
  codes.ForEach([&profile](std::uint32_t key, std::int32_t&) {
    profile.Add(static_cast<std::int32_t>(key));
    return true;
  });
  codes.Clear();
}

}  // namespace lexvarn
