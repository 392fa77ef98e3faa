#include "tools/build-database/code_swaps.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "tools/build-database/seeded_random.h"
#include "tools/build-database/word_codes.h"

namespace lexvarn::builddb {

namespace {

using Random = TSeededRandom;

std::vector<std::int32_t> TextCodes(const std::string& text) {
  std::vector<std::u16string> words = NormalizedWords(text);
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  std::vector<std::int32_t> codes, wordCodes;
  for (const auto& w : words) {
    WordCodes(w, wordCodes);
    codes.insert(codes.end(), wordCodes.begin(), wordCodes.end());
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

// The recogniser's decision on one piece, kept up to date while lists change.
struct PieceState {
  std::uint16_t Best = 0;    // the highest number of shared codes
  std::uint16_t Second = 0;  // the highest number below Best (0 when none)
  std::uint32_t BestCount = 0;
  std::uint32_t Top1 = 0, Top2 = 0;  // the first two records with Best, in record order
};

class Swapper {
 public:
  Swapper(std::vector<std::vector<std::int32_t>>& codes, const std::vector<std::uint32_t>& labelOf,
          const std::vector<SwapPiece>& pieces)
      : codes_(codes), labelOf_(labelOf), pieces_(pieces), records_(codes.size()), n_(pieces.size()) {
    // Dense ids of the codes that occur in pieces; the other codes of a list
    // change no piece's answer.
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      for (std::int32_t c : pieces[p].Codes) {
        auto [it, added] = idOf_.try_emplace(c, static_cast<std::uint32_t>(piecesOf_.size()));
        if (added) piecesOf_.emplace_back();
        piecesOf_[it->second].push_back(static_cast<std::uint32_t>(p));
      }
    }
    ownPieces_.resize(records_);
    for (std::size_t p = 0; p < pieces.size(); ++p)
      ownPieces_[pieces[p].Record].push_back(static_cast<std::uint32_t>(p));
    // One row of scores per record, so that the walks over one record's
    // pieces of a code read one row in ascending order.
    score_.assign(records_ * n_, 0);
    for (std::size_t r = 0; r < records_; ++r) {
      for (std::int32_t c : codes[r]) {
        auto it = idOf_.find(c);
        if (it == idOf_.end()) continue;
        for (std::uint32_t p : piecesOf_[it->second]) ++score_[r * n_ + p];
      }
    }
    state_.assign(n_, PieceState{});
    for (std::uint32_t r = 0; r < records_; ++r) {
      const std::uint16_t* row = &score_[r * n_];
      for (std::size_t p = 0; p < n_; ++p) Meet(state_[p], r, row[p]);
    }
    std::uint32_t labels = 0;
    for (std::uint32_t label : labelOf) labels = std::max(labels, label + 1);
    labelRight_.assign(labels, 0);
    labelDelta_.assign(labels, 0);
    for (std::size_t p = 0; p < pieces.size(); ++p) labelRight_[labelOf[pieces[p].Record]] += Right(p) ? 1 : 0;
    floor_.assign(labels, 0);
  }

  // Right pieces of each language now.
  const std::vector<long>& LabelRight() const { return labelRight_; }

  // Every language keeps at least its right pieces of baseline less share x
  // its pieces (rounded down); one below it may change only upwards.
  void SetFloors(double share, const std::vector<long>& baseline) {
    std::vector<long> labelPieces(labelRight_.size(), 0);
    for (const SwapPiece& piece : pieces_) ++labelPieces[labelOf_[piece.Record]];
    for (std::size_t l = 0; l < floor_.size(); ++l)
      floor_[l] = baseline[l] - static_cast<long>(share * static_cast<double>(labelPieces[l]));
  }

  std::size_t RightCount() const {
    std::size_t n = 0;
    for (std::size_t p = 0; p < pieces_.size(); ++p) n += Right(p) ? 1 : 0;
    return n;
  }

  // One walk over the records; returns the changes made.
  void Pass(const SwapOptions& options, SwapReport& report) {
    for (std::uint32_t r = 0; r < records_; ++r) ImproveRecord(r, options, report);
  }

 private:
  bool Right(std::size_t p) const {
    const PieceState& s = state_[p];
    return s.Best > 0 && s.BestCount == 1 && labelOf_[s.Top1] == labelOf_[pieces_[p].Record];
  }

  // Takes record r's score v into a piece's state; records come in order.
  static void Meet(PieceState& s, std::uint32_t r, std::uint16_t v) {
    if (v > s.Best) {
      s.Second = s.Best;
      s.Best = v;
      s.BestCount = 1;
      s.Top1 = r;
    } else if (v == s.Best && v > 0) {
      if (++s.BestCount == 2) s.Top2 = r;
    } else if (v > s.Second) {
      s.Second = v;
    }
  }

  void Recompute(std::size_t p) {
    PieceState s;
    for (std::uint32_t r = 0; r < records_; ++r) Meet(s, r, score_[r * n_ + p]);
    state_[p] = s;
  }

  // Whether piece p is right after record r's score changes by d (+1 or -1).
  bool RightAfter(std::size_t p, std::uint32_t r, int d) const {
    const PieceState& s = state_[p];
    const std::uint16_t v = score_[r * n_ + p];
    const std::uint32_t label = labelOf_[pieces_[p].Record];
    if (d > 0) {
      if (v == s.Best) return labelOf_[r] == label;  // r alone on top now
      if (v + 1 == s.Best) return false;             // a tie at the top
      return Right(p);
    }
    if (v != s.Best || s.Best == 0) return Right(p);
    if (s.BestCount == 1) {
      if (s.Second == s.Best - 1 || s.Best == 1) return false;  // a tie, or nothing shared
      return labelOf_[r] == label;
    }
    if (s.BestCount == 2) return labelOf_[s.Top1 == r ? s.Top2 : s.Top1] == label;
    return false;
  }

  bool Holds(std::size_t p, std::int32_t code) const {
    return std::binary_search(pieces_[p].Codes.begin(), pieces_[p].Codes.end(), code);
  }

  // Pieces turned right minus pieces turned wrong when r gains add (if set)
  // and loses remove (if set); rivalLosses and ownLosses (if set): the pieces
  // of other languages and of r's own turned wrong.
  // belowFloor (if set): whether the change leaves a language below its floor.
  long Delta(std::uint32_t r, const std::int32_t* add, const std::int32_t* remove, std::size_t* rivalLosses = nullptr,
             std::size_t* ownLosses = nullptr, bool* belowFloor = nullptr) const {
    long delta = 0;
    touched_.clear();
    if (rivalLosses != nullptr) *rivalLosses = 0;
    if (ownLosses != nullptr) *ownLosses = 0;
    auto walk = [&](std::int32_t code, int d, const std::int32_t* other) {
      auto it = idOf_.find(code);
      if (it == idOf_.end()) return;
      for (std::uint32_t p : piecesOf_[it->second]) {
        if (other != nullptr && Holds(p, *other)) continue;
        const bool before = Right(p), after = RightAfter(p, r, d);
        delta += long(after) - long(before);
        if (belowFloor != nullptr && before != after) {
          const std::uint32_t label = labelOf_[pieces_[p].Record];
          labelDelta_[label] += long(after) - long(before);
          touched_.push_back(label);
        }
        if (before && !after) {
          const bool own = labelOf_[pieces_[p].Record] == labelOf_[r];
          if (!own && rivalLosses != nullptr) ++*rivalLosses;
          if (own && ownLosses != nullptr) ++*ownLosses;
        }
      }
    };
    if (add != nullptr) walk(*add, +1, remove);
    if (remove != nullptr) walk(*remove, -1, add);
    if (belowFloor != nullptr) {
      *belowFloor = false;
      for (std::uint32_t label : touched_) {
        if (labelDelta_[label] < 0 && labelRight_[label] + labelDelta_[label] < floor_[label]) *belowFloor = true;
      }
      for (std::uint32_t label : touched_) labelDelta_[label] = 0;
    }
    return delta;
  }

  bool Worth(std::uint32_t r, const std::int32_t* add, const std::int32_t* remove, const SwapOptions& options,
             SwapReport& report) const {
    std::size_t rivalLosses = 0, ownLosses = 0;
    bool belowFloor = false;
    if (Delta(r, add, remove, &rivalLosses, &ownLosses, &belowFloor) < options.MinGain ||
        rivalLosses > options.MaxRivalLosses || ownLosses > options.MaxOwnLosses)
      return false;
    if (belowFloor) ++report.Refused;
    return !belowFloor;
  }

  void Apply(std::uint32_t r, std::int32_t code, int d) {
    auto it = idOf_.find(code);
    if (it != idOf_.end()) {
      for (std::uint32_t p : piecesOf_[it->second]) {
        const bool before = Right(p);
        score_[r * n_ + p] = static_cast<std::uint16_t>(score_[r * n_ + p] + d);
        Recompute(p);
        labelRight_[labelOf_[pieces_[p].Record]] += long(Right(p)) - long(before);
      }
    }
    std::vector<std::int32_t>& list = codes_[r];
    if (d > 0)
      list.insert(std::lower_bound(list.begin(), list.end(), code), code);
    else
      list.erase(std::lower_bound(list.begin(), list.end(), code));
  }

  void ImproveRecord(std::uint32_t r, const SwapOptions& options, SwapReport& report) {
    std::vector<std::int32_t>& list = codes_[r];
    // Codes to add: those of the record's own pieces that its list lacks.
    std::vector<std::int32_t> own;
    for (std::uint32_t p : ownPieces_[r]) {
      for (std::int32_t c : pieces_[p].Codes) {
        if (!std::binary_search(list.begin(), list.end(), c)) own.push_back(c);
      }
    }
    std::sort(own.begin(), own.end());
    own.erase(std::unique(own.begin(), own.end()), own.end());
    std::vector<std::pair<long, std::int32_t>> adds;
    for (std::int32_t c : own) {
      const long gain = Delta(r, &c, nullptr);
      if (gain >= options.MinGain) adds.emplace_back(gain, c);
    }
    if (adds.empty() && list.empty()) return;
    std::sort(adds.begin(), adds.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // Codes to give up: the least useful first (most pieces gained by the
    // removal, then fewest own pieces holding the code, then by code).
    std::vector<std::tuple<long, std::size_t, std::int32_t>> removes;
    for (std::int32_t c : list) {
      std::size_t ownPieces = 0;
      auto it = idOf_.find(c);
      if (it != idOf_.end()) {
        for (std::uint32_t p : piecesOf_[it->second]) ownPieces += pieces_[p].Record == r ? 1 : 0;
      }
      removes.emplace_back(Delta(r, nullptr, &c), ownPieces, c);
    }
    std::sort(removes.begin(), removes.end(), [](const auto& a, const auto& b) {
      if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) > std::get<0>(b);
      if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) < std::get<1>(b);
      return std::get<2>(a) < std::get<2>(b);
    });
    std::size_t changes = 0;
    std::size_t next = 0;  // next code to give up
    for (std::size_t k = 0; k < removes.size() && changes < options.SwapsPerRecord; ++k) {
      std::int32_t c = std::get<2>(removes[k]);
      if (std::get<0>(removes[k]) < options.MinGain) break;
      if (Worth(r, nullptr, &c, options, report)) {
        Apply(r, c, -1);
        ++report.Removals;
        ++changes;
        std::get<0>(removes[k]) = -1;  // used
      }
    }
    for (const auto& [gain, code] : adds) {
      if (changes >= options.SwapsPerRecord) break;
      std::int32_t add = code;
      if (list.size() < options.MaxCodes) {
        if (Worth(r, &add, nullptr, options, report)) {
          Apply(r, add, +1);
          ++report.Additions;
          ++changes;
        }
        continue;
      }
      while (next < removes.size() && (std::get<0>(removes[next]) < 0 ||
                                       !std::binary_search(list.begin(), list.end(), std::get<2>(removes[next]))))
        ++next;
      if (next == removes.size()) break;
      std::int32_t remove = std::get<2>(removes[next]);
      if (Worth(r, &add, &remove, options, report)) {
        Apply(r, remove, -1);
        Apply(r, add, +1);
        ++report.Swaps;
        ++changes;
        ++next;
      }
    }
  }

  std::vector<std::vector<std::int32_t>>& codes_;
  const std::vector<std::uint32_t>& labelOf_;
  const std::vector<SwapPiece>& pieces_;
  std::size_t records_;
  std::size_t n_;                                      // pieces
  std::vector<std::vector<std::uint32_t>> ownPieces_;  // each record's pieces
  std::unordered_map<std::int32_t, std::uint32_t> idOf_;
  std::vector<std::vector<std::uint32_t>> piecesOf_;
  std::vector<std::uint16_t> score_;  // records x pieces: shared codes
  std::vector<PieceState> state_;
  std::vector<long> labelRight_;                // right pieces of each language now
  std::vector<long> floor_;                     // right pieces each language keeps at least
  mutable std::vector<long> labelDelta_;        // scratch of Delta: change per language
  mutable std::vector<std::uint32_t> touched_;  // scratch of Delta: languages changed
};

}  // namespace

std::vector<SwapPiece> MakeSwapPieces(const std::vector<std::vector<std::string>>& textOf,
                                      const std::vector<std::string>& keyOf, std::size_t perLength, int draw) {
  std::vector<SwapPiece> pieces;
  for (std::size_t r = 0; r < textOf.size(); ++r) {
    std::vector<std::string> words;
    for (const std::string& line : textOf[r]) {
      std::istringstream in(line);
      std::string w;
      while (in >> w) words.push_back(w);
    }
    if (words.size() < 20) continue;
    Random random("swap" + keyOf[r] + (draw == 0 ? std::string() : "#" + std::to_string(draw)));
    for (int length = 0; length < 3; ++length) {
      for (std::size_t k = 0; k < perLength; ++k) {
        const std::size_t n = length == 0 ? 1 : length == 1 ? 2 : 5 + random.Below(16);
        const std::size_t start = random.Below(words.size() - n + 1);
        std::string text;
        for (std::size_t i = 0; i < n; ++i) text += (i ? " " : "") + words[start + i];
        SwapPiece piece{static_cast<std::uint32_t>(r), TextCodes(text)};
        if (!piece.Codes.empty()) pieces.push_back(std::move(piece));
      }
    }
  }
  return pieces;
}

SwapReport SwapCodes(std::vector<std::vector<std::int32_t>>& codes, const std::vector<std::uint32_t>& labelOf,
                     const std::vector<SwapPiece>& pieces, const SwapOptions& options) {
  return SwapCodes(codes, labelOf, [&](int) { return pieces; }, options, {});
}

SwapReport SwapCodes(std::vector<std::vector<std::int32_t>>& codes, const std::vector<std::uint32_t>& labelOf,
                     const SwapPieceDraw& draw, const SwapOptions& options, const SwapPassDone& done) {
  SwapReport report;
  const std::vector<std::vector<std::int32_t>> before =
      options.FreshPieces && options.Passes > 1 ? codes : std::vector<std::vector<std::int32_t>>{};
  std::vector<SwapPiece> pieces;
  std::optional<Swapper> swapper;
  for (int pass = 0; pass < options.Passes; ++pass) {
    if (pass == 0 || options.FreshPieces) {
      swapper.reset();
      pieces = draw(pass);
      std::vector<long> baseline;
      if (pass > 0 && options.MaxLanguageLoss < 1.0) {
        // The floor of a fresh draw: what the lists before the first pass
        // answer right on it.
        std::vector<std::vector<std::int32_t>> lists = before;
        baseline = Swapper(lists, labelOf, pieces).LabelRight();
      }
      swapper.emplace(codes, labelOf, pieces);
      if (pass == 0) {
        report.Pieces = pieces.size();
        report.Right = swapper->RightCount();
      }
      if (baseline.empty()) baseline = swapper->LabelRight();
      if (options.FreshPieces) report.RightBeforePass.push_back(swapper->RightCount());
      swapper->SetFloors(options.MaxLanguageLoss, baseline);
    }
    swapper->Pass(options, report);
    report.RightAfterPass.push_back(swapper->RightCount());
    if (done) done(pass, codes);
  }
  return report;
}

}  // namespace lexvarn::builddb
