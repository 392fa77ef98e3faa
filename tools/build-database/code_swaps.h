#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lexvarn::builddb {

// A piece of training text of one record as the recogniser sees it: its
// distinct n-gram codes, sorted.
struct SwapPiece {
  std::uint32_t Record = 0;  // the record whose training text it comes from
  std::vector<std::int32_t> Codes;
};

// Cuts pieces out of each record's training text (UTF-8 lines): runs of
// 1, 2 and 5-20 consecutive words, perLength of each, drawn with a generator
// seeded by the record's key and the draw's number, so the same text gives
// the same pieces and each draw other ones. Pieces come in record order.
std::vector<SwapPiece> MakeSwapPieces(const std::vector<std::vector<std::string>>& textOf,
                                      const std::vector<std::string>& keyOf, std::size_t perLength, int draw = 0);

struct SwapOptions {
  int Passes = 1;                   // walks over every record
  std::size_t MaxCodes = 1024;      // a list never grows beyond it
  std::size_t SwapsPerRecord = 64;  // accepted changes of one record in one pass, at most
  // Pieces of other languages a change may turn wrong (a change that helps
  // one language must not take more than this from the others).
  std::size_t MaxRivalLosses = static_cast<std::size_t>(-1);
  // Pieces of the record's own language a change may turn wrong (a record
  // must not give up its own pieces to win more of its rivals').
  std::size_t MaxOwnLosses = static_cast<std::size_t>(-1);
  // Share of a language's own pieces it may end with fewer right than before
  // the first pass (counted over all passes; 1: no limit). A change that
  // would take any language below that floor is refused, so one language
  // cannot gain from another's losses, also within a cluster of relatives.
  double MaxLanguageLoss = 1.0;
  // Pieces a change must turn right beyond those it turns wrong, at least
  // (1: any net gain; more: a code must win several pieces, so that one
  // held by a single piece of the record's text is not learnt by heart).
  long MinGain = 1;
  // Each pass on pieces of its own draw instead of the same pieces in every
  // pass; a language's floor is then what the lists before the first pass
  // answer right on the pass's pieces, less its share.
  bool FreshPieces = false;
};

struct SwapReport {
  std::size_t Right = 0;  // pieces answered right before the first pass
  std::size_t Pieces = 0;
  std::vector<std::size_t> RightAfterPass;
  std::size_t Swaps = 0, Removals = 0, Additions = 0;
  std::size_t Refused = 0;  // changes worth it by count but refused by a language's floor
  // With fresh pieces: the right pieces of each pass's draw before the pass
  // (RightAfterPass holds them after it).
  std::vector<std::size_t> RightBeforePass;
};

// The pieces of one pass (0 for the first).
using SwapPieceDraw = std::function<std::vector<SwapPiece>(int pass)>;
// Called after each pass with the lists as they are then.
using SwapPassDone = std::function<void(int pass, const std::vector<std::vector<std::int32_t>>& codes)>;

// Improves the code lists against the recogniser's decision on the pieces:
// a piece is right when exactly one record shares the most codes with it and
// that record has the piece's label (labelOf: records of one language share
// a label; a tie, also between two records of one language, is wrong, as in
// the product). For each record in order, codes of its own pieces that it
// lacks are swapped in for codes of its list when the swap turns more pieces
// right than wrong (ties broken by code, so the result is deterministic); a
// code is dropped without replacement when that alone turns more right than
// wrong, and added to a list shorter than MaxCodes when that does; none of
// them when it would leave a language with fewer right pieces than its floor
// (MaxLanguageLoss). codes[i] stays sorted ascending.
SwapReport SwapCodes(std::vector<std::vector<std::int32_t>>& codes, const std::vector<std::uint32_t>& labelOf,
                     const std::vector<SwapPiece>& pieces, const SwapOptions& options);
// The same with pieces drawn by draw: once (pass 0) for every pass, or anew
// for each pass with FreshPieces; done (if set) is called after each pass.
SwapReport SwapCodes(std::vector<std::vector<std::int32_t>>& codes, const std::vector<std::uint32_t>& labelOf,
                     const SwapPieceDraw& draw, const SwapOptions& options, const SwapPassDone& done);

}  // namespace lexvarn::builddb
