/*
 * Implements the shared TKaApp: scaling of design pixels by ScaleM/ScaleD with rounding, two fonts
 * sized in pixels, and the recorded character-set code with its Qt writing system;
 * KaAppCharsetHook forwards a change only while KaApp exists.
 */
#include "widgets/ka_app.h"

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>

namespace lexvarn {

TKaApp* KaApp = nullptr;

namespace {

int RoundDiv(std::int64_t a, std::int64_t b) {
  if (b == 0) return int(a);
  if (b < 0) {
    a = -a;
    b = -b;
  }
  // Negative b flips both signs first; then 5/2 gives 3, -5/2 gives -3, and b of 0 returns a
  // unchanged.
  const std::int64_t q = (std::llabs(a) * 2 + b) / (2 * b);  // halves away from zero
  return int(a < 0 ? -q : q);
}

}  // namespace

TKaApp::TKaApp() {
  TextFont = QFont(QStringLiteral("Arial"));
  TextFont.setStyleHint(QFont::SansSerif);
  QString fixed = QStringLiteral("Courier New");
  // The font list is consulted only while a GUI application is running.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
      QFontDatabase::families().contains(QStringLiteral("Lucida Console"), Qt::CaseInsensitive))
    fixed = QStringLiteral("Lucida Console");
  FixedFont = QFont(fixed);
  FixedFont.setStyleHint(QFont::TypeWriter);
  FixedFont.setFixedPitch(true);
  SetFontSize(10);
}

int TKaApp::Scale(int n) const { return RoundDiv(std::int64_t(n) * ScaleM, ScaleD); }

int TKaApp::Margin() const { return Scale(Spacing); }

void TKaApp::SetFontSize(int points) {
  // 10 pt gives 960/72 = 13.33, rounded to 13 pixels; a result of 0 or less leaves both fonts
  // unchanged.
  const int pixels = RoundDiv(std::int64_t(points) * 96, 72);
  if (pixels <= 0) return;
  TextFont.setPixelSize(pixels);
  FixedFont.setPixelSize(pixels);
}

void TKaApp::SetCharset(int code) {
  Charset = code;
  // Only the code is stored; the fixed font stays fixed-pitch.
  FixedFont.setFixedPitch(true);
}

void InitializeKaApp() {
  // A second call keeps the existing instance.
  if (!KaApp) KaApp = new TKaApp();
}

void FinalizeKaApp() {
  delete KaApp;
  KaApp = nullptr;
}

QFontDatabase::WritingSystem CharsetWritingSystem(int code) {
  switch (code) {
    case 0:    // ANSI
    case 162:  // Turkish
    case 186:  // Baltic
    case 238:  // Central European
      return QFontDatabase::Latin;
    case 2:
      return QFontDatabase::Symbol;
    case 128:
      return QFontDatabase::Japanese;
    case 129:
    case 130:
      return QFontDatabase::Korean;
    case 134:
      return QFontDatabase::SimplifiedChinese;
    case 136:
      return QFontDatabase::TraditionalChinese;
    case 161:
      return QFontDatabase::Greek;
    case 163:
      return QFontDatabase::Vietnamese;
    case 177:
      return QFontDatabase::Hebrew;
    case 178:
      return QFontDatabase::Arabic;
    case 204:
      return QFontDatabase::Cyrillic;
    case 222:
      return QFontDatabase::Thai;
    default:
      return QFontDatabase::Any;
  }
}

void KaAppCharsetHook(void*, std::uint8_t charset) {
  if (KaApp) KaApp->SetCharset(charset);
}

}  // namespace lexvarn
