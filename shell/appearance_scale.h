// The size steps of the main window (100 % to 180 %) and the face of the text
// area.
#pragma once

#include <QList>

class QAction;

namespace lexvarn {

class TFormMain;

// The five size steps: point sizes 10 … 18, stored "LastFont" 0 … 4.
inline constexpr int kFontScaleCount = 5;
inline constexpr int kFontScalePoints[kFontScaleCount] = {10, 12, 14, 16, 18};

// A size was chosen: the fonts take the point size, the main window is
// scaled to points/10 relative to its current scale, its minimum size is
// recomputed and "LastFont" := index.
void SetFontScale(TFormMain& form, int points, int index);
// The size submenu opens: the item of the stored "LastFont" (default 0) is
// marked, no item for any other value.
void MarkFontScaleItems(const QList<QAction*>& items);

// The Font button: the font dialog offers the faces for the text area at the
// window font's size (which cannot be changed). On OK the text area takes the
// chosen face, which becomes UnicodeFontName; cancelling changes nothing. The
// keyboard focus returns to the text area in every case.
void ChooseTextFont(TFormMain& form);

}  // namespace lexvarn
