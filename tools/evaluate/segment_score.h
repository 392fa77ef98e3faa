#pragma once
// Scoring of a labelling of mixed documents: every character (code point)
// carries the label of its language; a boundary is a place where the label
// changes. Shared by evaluate --segments and the peer's driver in bench/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lexvarn::evaluate {

// A boundary counts as found when one of the other side lies this close.
inline constexpr std::size_t kBoundarySlack = 20;

struct TSegmentScore {
  std::uint64_t Characters = 0;
  std::uint64_t Right = 0;
  std::uint64_t Predicted = 0;      // boundaries given
  std::uint64_t PredictedNear = 0;  // ... with a true one near
  std::uint64_t Gold = 0;           // true boundaries
  std::uint64_t GoldNear = 0;       // ... with a given one near
  std::uint64_t Documents = 0;

  void Add(const std::vector<std::string>& gold, const std::vector<std::string>& given) {
    ++Documents;
    const std::size_t n = gold.size();
    Characters += n;
    std::vector<std::size_t> g;
    std::vector<std::size_t> p;
    for (std::size_t i = 0; i < n; ++i) {
      if (i < given.size() && given[i] == gold[i]) ++Right;
      if (i > 0 && gold[i] != gold[i - 1]) g.push_back(i);
      if (i > 0 && i < given.size() && given[i] != given[i - 1]) p.push_back(i);
    }
    auto near = [](const std::vector<std::size_t>& in, std::size_t at) {
      for (std::size_t b : in) {
        if ((b > at ? b - at : at - b) <= kBoundarySlack) return true;
      }
      return false;
    };
    Gold += g.size();
    Predicted += p.size();
    for (std::size_t b : g) GoldNear += near(p, b);
    for (std::size_t b : p) PredictedNear += near(g, b);
  }
  double RightShare() const {
    return Characters ? 100.0 * static_cast<double>(Right) / static_cast<double>(Characters) : 0;
  }
  double Precision() const {
    return Predicted ? 100.0 * static_cast<double>(PredictedNear) / static_cast<double>(Predicted) : 0;
  }
  double Recall() const { return Gold ? 100.0 * static_cast<double>(GoldNear) / static_cast<double>(Gold) : 0; }
};

// The labels of a document line "table<TAB>iso:count,iso:count,...<TAB>text":
// count characters of each language in turn.
inline std::vector<std::string> GoldLabels(const std::string& spans) {
  std::vector<std::string> labels;
  std::size_t at = 0;
  while (at < spans.size()) {
    std::size_t comma = spans.find(',', at);
    if (comma == std::string::npos) comma = spans.size();
    const std::string span = spans.substr(at, comma - at);
    const std::size_t colon = span.find(':');
    if (colon != std::string::npos) {
      const std::size_t count = std::stoul(span.substr(colon + 1));
      labels.insert(labels.end(), count, span.substr(0, colon));
    }
    at = comma + 1;
  }
  return labels;
}

}  // namespace lexvarn::evaluate
