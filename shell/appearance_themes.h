// The colour themes of the main window: twelve rows of eight colours, the
// first taken from the desktop's colours, applied to eight parts of the window.
#pragma once

#include <QColor>
#include <array>
#include <cstdint>
#include <functional>

class QMenu;

namespace lexvarn {

class TFormMain;

inline constexpr int kColorThemeCount = 12;
inline constexpr int kThemeColumnCount = 8;

// The parts of the main window that take a theme's colours, in column order.
enum TThemeColumn : int {
  tcWindow = 0,  // window background
  tcWindowText,  // window text and menu-bar text
  tcTextArea,    // text-area background
  tcResult,      // background of ResultLabel and TextSizeLabel
  tcResultText,  // text of ResultLabel and TextSizeLabel
  tcHeader,      // background of HeaderPanel
  tcHeaderText,  // text of HeaderPanel, LogoLabel and CopyrightLabel
  tcMenuBar,     // menu-bar background
};

// A colour of the table: #RRGGBB, or one of the desktop's colours.
inline constexpr std::uint32_t kSystemColor = 0x80000000u;
enum TSystemColor : std::uint32_t {
  clBtnFace = kSystemColor | 0,
  clWindowText = kSystemColor | 1,
  clWindow = kSystemColor | 2,
  clBtnShadow = kSystemColor | 3,
  clCaptionText = kSystemColor | 4,
};

extern const std::array<std::array<std::uint32_t, kThemeColumnCount>, kColorThemeCount> ColorThemes;

// A colour of the table as the display shows it (desktop colours resolved
// through the application's palette).
QColor ThemeColor(int theme, int column);

// The contrast ratio of two colours (1 … 21), from their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);
// The colour text on background is drawn in: preferred where it stands out by
// at least 4.5:1, else black or white, whichever stands out more.
QColor ReadableTextColor(const QColor& background, const QColor& preferred);

// The stored theme: integer "Color" (default 0) clamped to 0 … 11 and written
// back clamped.
int StoredColorTheme();

// Applies the stored theme to the main window; returns the theme applied.
int ApplyColorTheme(TFormMain& form);
// Gives the eight parts of the main window the colours of theme (0 … 11); every
// text colour is made readable on the background it is drawn on.
void ApplyThemeColors(TFormMain& form, int theme);

// Fills the theme submenu: twelve radio items "SColorTheme" + " " + number,
// the stored theme marked; choosing one runs on_choose with its index.
void BuildColorThemeMenu(QMenu* menu, const std::function<void(int theme)>& on_choose);
// A theme item was chosen: "Color" := theme, then ApplyColorTheme.
void ChooseColorTheme(TFormMain& form, int theme);

}  // namespace lexvarn
