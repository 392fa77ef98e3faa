// The colour themes on the real main window: the stored theme clamped and
// written back, the eight parts of the window in the theme's colours (as
// drawn), and the theme submenu.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include "foundation/config_file.h"
#include "shell/appearance_themes.h"
#include "shell/form_main.h"
#include "shell/text_area.h"
#include "tests/shell/shell_fixture.h"
#include "widgets/wide_button.h"
#include "widgets/wide_label.h"
#include "widgets/wide_panel.h"

using namespace lexvarn;

namespace {

// Grabs the widget as it is drawn, children included, so the check sees the colour that actually
// paints rather than only the palette entry.
QRgb PixelOf(QWidget* widget, QPoint at) { return widget->grab().toImage().pixel(at); }

// QColor built from a QRgb drops the alpha, and name() gives "#rrggbb", so comparisons ignore
// alpha and a failure prints readable hex.
QString Hex(QRgb c) { return QColor(c).name(); }

// Both sides go through name(), so the expected value may be a QColor or a QRgb.
#define COMPARE_COLOR(actual, expected) QCOMPARE(Hex(actual), QColor(expected).name())

// Every part of the window in the colours of theme (0-based).
void VerifyTheme(TFormMain* form, int theme) {
  // Maps a column constant to the colour of the 0-based theme captured here.
  const auto c = [theme](int column) { return ThemeColor(theme, column); };
  // Backgrounds as they are drawn.
  COMPARE_COLOR(PixelOf(form, QPoint(1, form->height() - 2)), c(tcWindow));
  // Sampled at the centre, well inside whatever frame the text area draws at its edges.
  COMPARE_COLOR(PixelOf(form->TextArea, form->TextArea->rect().center()), c(tcTextArea));
  COMPARE_COLOR(PixelOf(form->ResultLabel, QPoint(2, 2)), c(tcResult));
  COMPARE_COLOR(PixelOf(form->TextSizeLabel, QPoint(1, 1)), c(tcResult));
  // Middle of the header's top row.
  COMPARE_COLOR(PixelOf(form->HeaderPanel, QPoint(form->HeaderPanel->width() / 2, 1)), c(tcHeader));
  // Sampled near the right end, clear of the menu titles, which sit on the left.
  COMPARE_COLOR(PixelOf(form->MenuBar, QPoint(form->MenuBar->width() - 3, form->MenuBar->height() / 2)), c(tcMenuBar));
  // Text colours: the theme's own wherever they can be read on their background.
  const auto text = [&](int background, int column) { return ReadableTextColor(c(background), c(column)); };
  // Text colours are checked in the palette, not in pixels: the expected value is the theme's text
  // column only when ReadableTextColor accepts it on that background.
  COMPARE_COLOR(form->palette().color(QPalette::WindowText).rgb(), text(tcWindow, tcWindowText));
  // The menu bar's titles use ButtonText, fed from the window-text column over the menu-bar
  // background.
  COMPARE_COLOR(form->MenuBar->palette().color(QPalette::ButtonText).rgb(), text(tcMenuBar, tcWindowText));
  // The casts give the braced list one element type, since the labels are of different classes.
  for (QWidget* label : {static_cast<QWidget*>(form->ResultLabel), static_cast<QWidget*>(form->TextSizeLabel)})
    COMPARE_COLOR(label->palette().color(QPalette::WindowText).rgb(), text(tcResult, tcResultText));
  // The header panel and its two labels share the header's text colour.
  for (QWidget* label : {static_cast<QWidget*>(form->LogoLabel), static_cast<QWidget*>(form->CopyrightLabel),
                         static_cast<QWidget*>(form->HeaderPanel)})
    COMPARE_COLOR(label->palette().color(QPalette::WindowText).rgb(), text(tcHeader, tcHeaderText));
}

// A desktop palette with light text on dark backgrounds.
QPalette DarkPalette() {
  // Only these roles are set; every other role keeps the default of a fresh QPalette.
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x2D2D2D));
  p.setColor(QPalette::WindowText, QColor(0xEEEEEE));
  p.setColor(QPalette::Base, QColor(0x1E1E1E));
  p.setColor(QPalette::Text, QColor(0xF0F0F0));
  p.setColor(QPalette::Button, QColor(0x353535));
  p.setColor(QPalette::ButtonText, QColor(0xEEEEEE));
  p.setColor(QPalette::Dark, QColor(0x232323));
  p.setColor(QPalette::HighlightedText, QColor(0xFFFFFF));
  return p;
}

}  // namespace

// Each data-driven slot has a matching _data slot that builds its rows before it runs.
class AppearanceThemesTest : public QObject {
  Q_OBJECT

 private slots:
  void tableRowsMatchTheDesignedColours_data();
  void tableRowsMatchTheDesignedColours();
  void storedThemeIsClampedAndWrittenBack_data();
  void storedThemeIsClampedAndWrittenBack();
  void themeColoursReachTheEightParts_data();
  void themeColoursReachTheEightParts();
  void themeMenuMarksAndChoosesThemes();
  void everyTextStandsOutFromItsBackground_data();
  void everyTextStandsOutFromItsBackground();
  void themesLookAlikeUnderEveryDesktopPalette_data();
  void themesLookAlikeUnderEveryDesktopPalette();
};

void AppearanceThemesTest::tableRowsMatchTheDesignedColours_data() {
  QTest::addColumn<int>("theme");
  QTest::addColumn<int>("column");
  QTest::addColumn<QColor>("expected");
  // Theme 1 takes the desktop's colours of the named kinds: button face,
  // window text, window, button shadow, caption text, window, window text,
  // button face (as the application's palette names them).
  const QPalette system = QApplication::palette();
  // One role per column, in column order; the array bound makes the compiler reject a table that
  // does not match kThemeColumnCount.
  const QPalette::ColorRole roles[kThemeColumnCount] = {QPalette::Button,     QPalette::WindowText,      QPalette::Base,
                                                        QPalette::Dark,       QPalette::HighlightedText, QPalette::Base,
                                                        QPalette::WindowText, QPalette::Button};
  for (int column = 0; column < kThemeColumnCount; ++column)
    QTest::addRow("theme 1, column %d", column + 1) << 0 << column << system.color(QPalette::Active, roles[column]);
  // Rows for themes 2 to 12 (indices 1 to 11), each with one hex colour per column.
  const char* const rows[kColorThemeCount - 1][kThemeColumnCount] = {
      {"#4AA3C6", "#000000", "#DDEEF4", "#318AAD", "#FFFFFF", "#318AAD", "#FFFFFF", "#DDEEF4"},
      {"#B6D0E4", "#000000", "#AEEDEF", "#5FDFE4", "#000066", "#09D2D9", "#000000", "#AEEDEF"},
      {"#DDD8B9", "#000000", "#FDF8D9", "#F9EC97", "#222222", "#F1CF00", "#333333", "#FDF8D9"},
      {"#7777DD", "#000000", "#DDDDFF", "#6666FF", "#FFFFFF", "#3333CC", "#FFFFFF", "#DDDDFF"},
      {"#DD88DD", "#000000", "#FFDDFF", "#CC66CC", "#FFFFFF", "#993399", "#FFFFFF", "#FFDDFF"},
      {"#DDD8B9", "#000000", "#A9F6A7", "#0DF907", "#000000", "#09C305", "#000000", "#A9F6A7"},
      {"#99AA99", "#000000", "#DDFFDD", "#669966", "#FFFFFF", "#336633", "#FFFFFF", "#DDFFDD"},
      {"#999999", "#000000", "#DDDDDD", "#666666", "#FFFFFF", "#666666", "#FFFFFF", "#DDDDDD"},
      {"#90F1E2", "#000000", "#07FBD6", "#08DCBC", "#663333", "#07BEA2", "#000000", "#07FBD6"},
      {"#FFFFFF", "#000000", "#DDDDDD", "#29B329", "#FFFFFF", "#5F95D7", "#FFFFFF", "#DDDDDD"},
      {"#E9E9E9", "#000000", "#FFFFFF", "#DDDDDD", "#000000", "#CCCCCC", "#000000", "#FFFFFF"},
  };
  // Theme index 1 reads rows[0], so the row index is theme - 1.
  for (int theme = 1; theme < kColorThemeCount; ++theme)
    for (int column = 0; column < kThemeColumnCount; ++column)
      QTest::addRow("theme %d, column %d", theme + 1, column + 1)
          << theme << column << QColor(QString::fromLatin1(rows[theme - 1][column]));
}

void AppearanceThemesTest::tableRowsMatchTheDesignedColours() {
  QFETCH(int, theme);
  QFETCH(int, column);
  QFETCH(QColor, expected);
  // Comparing names ignores alpha and any difference in how the colour is stored.
  QCOMPARE(ThemeColor(theme, column).name(), expected.name());
}

void AppearanceThemesTest::storedThemeIsClampedAndWrittenBack_data() {
  QTest::addColumn<int>("stored");
  QTest::addColumn<int>("applied");
  // Too large clamps to the last theme, index 11; too small clamps to index 0.
  QTest::newRow("25 is theme 12") << 25 << 11;
  QTest::newRow("negative is theme 1") << -3 << 0;
  QTest::newRow("in range") << 6 << 6;
}

void AppearanceThemesTest::storedThemeIsClampedAndWrittenBack() {
  QFETCH(int, stored);
  QFETCH(int, applied);
  TShellFixture fixture;
  // Written before Start so the main window reads the value when it is created.
  fixture.Configure([&](TConfigFile& config) { config.WriteInteger("Color", stored); });
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // The main window applies the stored theme when it is created.
  VerifyTheme(form, applied);
  // Applying again returns the index already in force, the clamped one.
  QCOMPARE(ApplyColorTheme(*form), applied);
  fixture.Stop();
  // The default of -100 would show a missing key; the clamped index must have replaced the stored
  // value on shutdown.
  QCOMPARE(fixture.StoredInteger("Color", -100), applied);
}

void AppearanceThemesTest::themeColoursReachTheEightParts_data() {
  QTest::addColumn<int>("theme");
  // Theme 1, which follows the desktop, plus a spread of fixed themes.
  for (int theme : {0, 1, 4, 9, 10, 11}) QTest::addRow("theme %d", theme + 1) << theme;
}

void AppearanceThemesTest::themeColoursReachTheEightParts() {
  QFETCH(int, theme);
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // From another theme first, so nothing of it may stay behind.
  ApplyThemeColors(*form, theme == 2 ? 3 : 2);
  ApplyThemeColors(*form, theme);
  VerifyTheme(form, theme);
  // The text area keeps the desktop's text colour where it can be read.
  QCOMPARE(form->TextArea->palette().color(QPalette::Text),
           ReadableTextColor(ThemeColor(theme, tcTextArea), QApplication::palette().color(QPalette::Text)));
}

void AppearanceThemesTest::everyTextStandsOutFromItsBackground_data() {
  QTest::addColumn<bool>("dark");
  QTest::addColumn<int>("theme");
  // 24 rows: every theme under the application's palette and under DarkPalette.
  for (bool dark : {false, true})
    for (int theme = 0; theme < kColorThemeCount; ++theme)
      QTest::addRow("%s palette, theme %d", dark ? "dark" : "light", theme + 1) << dark << theme;
}

void AppearanceThemesTest::everyTextStandsOutFromItsBackground() {
  QFETCH(bool, dark);
  QFETCH(int, theme);
  // Saved so the application palette can be restored after the fixture, created inside the inner
  // scope, is gone.
  const QPalette desktop = QApplication::palette();
  if (dark) QApplication::setPalette(DarkPalette());
  {
    TShellFixture fixture;
    QVERIFY(fixture.Start());
    TFormMain* form = fixture.Form();
    ApplyThemeColors(*form, theme);
    const auto check = [](const char* part, QWidget* widget, QPalette::ColorRole text, const QColor& background) {
      // Each text must reach at least 4.5:1 against the theme's background for its part.
      const double ratio = ContrastRatio(widget->palette().color(text), background);
      QVERIFY2(ratio >= 4.5,
               qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                              .arg(QLatin1String(part), widget->palette().color(text).name(), background.name())
                              .arg(ratio, 0, 'f', 2)));
    };
    const auto c = [theme](int column) { return ThemeColor(theme, column); };
    check("window", form, QPalette::WindowText, c(tcWindow));
    check("menu bar", form->MenuBar, QPalette::ButtonText, c(tcMenuBar));
    // The text colour is checked on the editor inside the text area, where it is drawn.
    check("text area", form->TextArea->Editor(), QPalette::Text, c(tcTextArea));
    check("result", form->ResultLabel, QPalette::WindowText, c(tcResult));
    check("text size", form->TextSizeLabel, QPalette::WindowText, c(tcResult));
    check("header", form->LogoLabel, QPalette::WindowText, c(tcHeader));
  }
  QApplication::setPalette(desktop);
}

void AppearanceThemesTest::themesLookAlikeUnderEveryDesktopPalette_data() {
  QTest::addColumn<int>("theme");
  // Theme 1 is left out because it takes the desktop's colours and so differs between palettes by
  // design.
  for (int theme = 1; theme < kColorThemeCount; ++theme) QTest::addRow("theme %d", theme + 1) << theme;
}

// A theme other than the first sets every colour the window shows: buttons,
// the text area's box and scroll bar look the same on a light and a dark
// desktop.
void AppearanceThemesTest::themesLookAlikeUnderEveryDesktopPalette() {
  QFETCH(int, theme);
  const QPalette desktop = QApplication::palette();
  // The palette is set before the fixture starts, so the window is built under it; if Start fails
  // the list comes back empty, and the size check below fails.
  const auto shown = [theme](const QPalette& palette) {
    QApplication::setPalette(palette);
    std::vector<QImage> images;
    {
      TShellFixture fixture;
      if (!fixture.Start()) return images;
      TFormMain* form = fixture.Form();
      ApplyThemeColors(*form, theme);
      // A zero-width cursor keeps the caret out of the grabs, so a blink cannot make two of them
      // differ.
      form->TextArea->Editor()->setCursorWidth(0);
      // Seven parts, in the same order as names below.
      for (QWidget* part :
           std::initializer_list<QWidget*>{form->RecognizeButton, form->ClearButton, form->FontButton, form->TextArea,
                                           form->MenuBar, form->HeaderPanel, form->ResultLabel})
        images.push_back(part->grab().toImage());
    }
    return images;
  };
  const std::vector<QImage> light = shown(desktop);
  const std::vector<QImage> dark = shown(DarkPalette());
  // Restored before any comparison, so a failing check still leaves the application's palette as
  // it was.
  QApplication::setPalette(desktop);
  QCOMPARE(light.size(), std::size_t{7});
  QCOMPARE(dark.size(), light.size());
  const char* names[] = {"Recognize button", "Clear button", "Font button", "text area",
                         "menu bar",         "header",       "result"};
  // QImage equality needs the same size, format and pixels.
  for (std::size_t i = 0; i < light.size(); ++i) QVERIFY2(light[i] == dark[i], names[i]);
}

void AppearanceThemesTest::themeMenuMarksAndChoosesThemes() {
  TShellFixture fixture;
  // Stored 3 is the fourth theme, "Theme 4".
  fixture.Configure([](TConfigFile& config) { config.WriteInteger("Color", 3); });
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  QMenu menu;
  int chosen = -1;
  // Building twice checks that a rebuild replaces the items instead of adding twelve more.
  for (int round = 0; round < 2; ++round) {  // rebuilt at every opening
    BuildColorThemeMenu(&menu, [&](int theme) { chosen = theme; });
    const QList<QAction*> items = menu.actions();
    QCOMPARE(items.size(), 12);
    QCOMPARE(items[0]->text(), QStringLiteral("Theme 1"));
    QCOMPARE(items[11]->text(), QStringLiteral("Theme 12"));
    for (int i = 0; i < 12; ++i) {
      // Only the stored theme is marked, and the shared exclusive group lets one item at a time be
      // checked.
      QCOMPARE(items[i]->isChecked(), i == 3);
      QVERIFY(items[i]->actionGroup() && items[i]->actionGroup()->isExclusive());
    }
  }
  // The callback gets the 0-based index of the item triggered.
  menu.actions()[7]->trigger();
  QCOMPARE(chosen, 7);

  // Through the View menu of the window.
  emit form->MenuColor->aboutToShow();
  // Emitting aboutToShow builds the submenu the same way a real opening of the View menu would.
  QCOMPARE(form->MenuColor->actions().size(), 12);
  QVERIFY(form->MenuColor->actions()[3]->isChecked());
  form->MenuColor->actions()[7]->trigger();
  // A choice made from the window both stores the index and applies the theme at once.
  QCOMPARE(ConfigFile->ReadInteger("Color", -1), 7);
  VerifyTheme(form, 7);
  // A stored value outside the themes marks none.
  ConfigFile->WriteInteger("Color", 40);
  // With 40 stored, no index matches, so no item is checked; a null callback is accepted here.
  BuildColorThemeMenu(&menu, nullptr);
  for (QAction* item : menu.actions()) QVERIFY(!item->isChecked());
  fixture.Stop();
  // Shutdown leaves an out-of-range value written while running as it is: 40 is still stored.
  QCOMPARE(fixture.StoredInteger("Color", -1), 40);
}

QTEST_MAIN(AppearanceThemesTest)
#include "appearance_themes_test.moc"
