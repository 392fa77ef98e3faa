// The background tints of the parts of a mixed-language text: a few hues far
// apart, each mixed into the text area's background so that its text stays
// readable, light tints on a light background and dark ones on a dark one.
#pragma once

#include <QColor>
#include <vector>

#include "engine/segments.h"

namespace lexvarn {

// The number of tints; a language after that many takes the first again.
inline constexpr int kTintCount = 8;

// The tint of every part: the languages numbered in the order they first
// appear, so that the same language always has the same tint and two
// neighbouring parts (always of different languages) different ones while
// there are no more than kTintCount languages.
std::vector<int> TintSlots(const std::vector<TTextSegment>& parts);

// Tint slot on background, where text is drawn in text: at least 4.5:1
// between the two.
QColor TintColor(int slot, const QColor& background, const QColor& text);

}  // namespace lexvarn
