#include "shell/segment_tints.h"

#include <algorithm>
#include <map>
#include <utility>

#include "shell/appearance_themes.h"

namespace lexvarn {

namespace {

// Hues (degrees) in an order that keeps neighbours far apart.
constexpr int kHues[kTintCount] = {210, 30, 120, 300, 55, 180, 0, 265};

QColor Mixed(const QColor& a, const QColor& b, double share) {
  const auto mix = [share](double x, double y) { return x + (y - x) * share; };
  return QColor::fromRgbF(static_cast<float>(mix(a.redF(), b.redF())), static_cast<float>(mix(a.greenF(), b.greenF())),
                          static_cast<float>(mix(a.blueF(), b.blueF())));
}

}  // namespace

std::vector<int> TintSlots(const std::vector<TTextSegment>& parts) {
  std::map<std::pair<int, int>, int> numbers;
  std::vector<int> tint_slots;
  tint_slots.reserve(parts.size());
  for (const TTextSegment& part : parts) {
    const std::pair<int, int> key{part.Result.Status, part.Result.Language};
    const auto it = numbers.emplace(key, static_cast<int>(numbers.size())).first;
    tint_slots.push_back(it->second % kTintCount);
  }
  return tint_slots;
}

QColor TintColor(int slot, const QColor& background, const QColor& text) {
  const int hue = kHues[((slot % kTintCount) + kTintCount) % kTintCount];
  // Dark: white stands out on it more than black.
  const bool dark = ContrastRatio(background, Qt::white) > ContrastRatio(background, Qt::black);
  // A full colour on a light background, a muted one on a dark background.
  const QColor pure = QColor::fromHsv(hue, dark ? 170 : 255, dark ? 210 : 255);
  for (double share = dark ? 0.35 : 0.3; share > 0.05; share -= 0.05) {
    const QColor tint = Mixed(background, pure, share);
    if (ContrastRatio(tint, text) >= 4.5) return tint;
  }
  return background;
}

}  // namespace lexvarn
