// TKaApp: what every window shares — the user-interface scale and the two
// shared fonts. The separator texts (EllipsisText, ColonText, ColonSpaceText)
// come with foundation/separators.h.
#pragma once

#include <QFont>
#include <QFontDatabase>
#include <cstdint>

#include "foundation/separators.h"

namespace lexvarn {

class TKaApp {
 public:
  TKaApp();

  // The user-interface scale ScaleM / ScaleD.
  int ScaleM = 1;
  int ScaleD = 1;
  // The proportional font of all windows, hints and labels ("Arial", 10 pt).
  QFont TextFont;
  // The fixed-pitch font of line lists ("Lucida Console" when installed, else
  // "Courier New"; 10 pt).
  QFont FixedFont;
  // Base spacing in design pixels.
  int Spacing = 10;
  // The Windows character-set code of both fonts (204, Cyrillic, at start).
  int Charset = 204;

  // n × ScaleM / ScaleD, rounded to the nearest integer, halves away from zero.
  int Scale(int n) const;
  // The gap between and around controls: Scale(Spacing).
  int Margin() const;
  // Both fonts get the character height of `points` at 96 pixels per inch
  // (points × 96 / 72 pixels, rounded), whatever the display.
  void SetFontSize(int points);
  // Both fonts take the character set. Qt fonts carry no character set and
  // fall back to fonts with the needed glyphs by themselves, so the code is
  // kept in Charset (CharsetWritingSystem names its writing system).
  void SetCharset(int code);
};

// The one instance, made by InitializeKaApp (after the Qt application object
// exists, before any window) and released by FinalizeKaApp.
extern TKaApp* KaApp;
void InitializeKaApp();
void FinalizeKaApp();

// The writing system of a Windows character-set code (Any when it names none).
QFontDatabase::WritingSystem CharsetWritingSystem(int code);

// Matches TCharsetHook of foundation/separators.h: SetCharset on KaApp. The
// start-up installs it with SetCharsetHook(KaAppCharsetHook, nullptr).
void KaAppCharsetHook(void* context, std::uint8_t charset);

}  // namespace lexvarn
