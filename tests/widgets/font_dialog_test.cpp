// The font dialog driven through its chooser without showing it: the faces
// and sizes its options offer, what OK and Cancel return, and the modified
// flags.
#include <QApplication>
#include <QFontDatabase>
#include <QTest>

#include "widgets/wide_font_dialog.h"

using namespace lexvarn;

namespace {

// Runs the dialog with a runner that does what `drive` does and answers
// `result`.
bool Run(TWideFontDialog& dialog, const std::function<void(TFontChooser&)>& drive, int result) {
  // The runner stands in for showing the dialog: Execute hands it the chooser and takes its return
  // value as the dialog's result. The captures by reference outlive Execute, and the runner is
  // reset afterwards so later tests do not inherit it. In these tests Accepted makes Execute
  // return true and Rejected false.
  SetFontDialogRunner([&](TFontChooser& chooser) {
    if (drive) drive(chooser);
    return result;
  });
  const bool ok = dialog.Execute();
  SetFontDialogRunner(nullptr);
  return ok;
}

// Sets a pixel size, not a point size; effectsOfferColoursAndApply checks that a pixel-sized font
// stays one.
QFont Font(const QString& face, int pixels) {
  QFont font(face);
  font.setPixelSize(pixels);
  return font;
}

// The option set used for text-area fonts. It lacks fdEffects, so no colours, effects or Apply are
// offered with it.
constexpr std::uint32_t kTextAreaOptions = FontOption(fdTrueTypeOnly) | FontOption(fdForceFontExist) |
                                           FontOption(fdNoOEMFonts) | FontOption(fdLimitSize) |
                                           FontOption(fdScalableOnly);

}  // namespace

// faceA_ and faceB_ are chosen once in initTestCase and shared by every test.
class AppearanceFontDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void offersScalableFacesAndOneSizeWhenLimitsMeet();
  void sizeLimits_data();
  void sizeLimits();
  void effectsOfferColoursAndApply();
  void cancelLeavesEverythingAsItWas();
  void newFaceTakesItsCharsetButSizeAloneDoesNot();

 private:
  QString faceA_;
  QString faceB_;
};

// QFontDatabase::families() lists each family once, so taking the first and last of two or more
// matches gives two different faces. QSKIP in initTestCase skips the whole class.
void AppearanceFontDialogTest::initTestCase() {
  // Two outline faces of the machine (the DejaVu family at least).
  QStringList faces;
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isSmoothlyScalable(family) && !QFontDatabase::isPrivateFamily(family) &&
        QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin))
      faces << family;
  if (faces.size() < 2) QSKIP("fewer than two outline fonts installed");
  faceA_ = faces.first();
  faceB_ = faces.last();
}

// 13 px at 96 dpi is 13 × 72 / 96 = 9.75 pt, which reads back as 10. With the minimum and maximum
// both 10, the only size offered is 10 and SelectSize(12) is refused.
void AppearanceFontDialogTest::offersScalableFacesAndOneSizeWhenLimitsMeet() {
  TWideFontDialog dialog;
  dialog.SetFont(Font(faceA_, 13));  // 10 pt at 96 pixels per inch
  dialog.Options = kTextAreaOptions;
  dialog.MinFontSize = dialog.MaxFontSize = dialog.FontPointSize();
  QCOMPARE(dialog.MinFontSize, 10);
  bool ran = false;
  Run(
      dialog,
      [&](TFontChooser& chooser) {
        ran = true;
        QVERIFY(!chooser.Faces().isEmpty());
        for (const QString& face : chooser.Faces())
          QVERIFY2(QFontDatabase::isSmoothlyScalable(face) && QFontDatabase::isScalable(face), qPrintable(face));
        QCOMPARE(chooser.Face(), faceA_);
        QCOMPARE(chooser.Sizes(), std::vector<int>{10});
        QVERIFY(!chooser.SelectSize(12));
        QVERIFY(!chooser.OffersColors());
        QVERIFY(!chooser.OffersEffects());
        QVERIFY(!chooser.OffersApply());
      },
      QDialog::Rejected);
  // ran proves that the runner was called at all, since the checks inside it would otherwise never
  // run.
  QVERIFY(ran);
}

void AppearanceFontDialogTest::sizeLimits_data() {
  QTest::addColumn<std::uint32_t>("options");
  QTest::addColumn<int>("min");
  QTest::addColumn<int>("max");
  QTest::addColumn<int>("initial");
  QTest::addColumn<int>("lowest");
  QTest::addColumn<int>("highest");
  QTest::addColumn<int>("chosen");
  const std::uint32_t limit = FontOption(fdLimitSize) | FontOption(fdScalableOnly);
  // With fdLimitSize, the sizes span min to max and an initial size below the range is raised to
  // the minimum (10 to 16). When max < min, or fdLimitSize is absent, the limits are ignored and
  // the full 6 to 72 list is offered.
  QTest::newRow("range") << limit << 9 << 14 << 12 << 9 << 14 << 12;
  QTest::newRow("initial below the range is raised") << limit << 16 << 20 << 10 << 16 << 20 << 16;
  QTest::newRow("maximum below minimum: no limit") << limit << 14 << 9 << 12 << 6 << 72 << 12;
  QTest::newRow("limits without fdLimitSize") << FontOption(fdScalableOnly) << 9 << 14 << 20 << 6 << 72 << 20;
}

void AppearanceFontDialogTest::sizeLimits() {
  QFETCH(std::uint32_t, options);
  QFETCH(int, min);
  QFETCH(int, max);
  QFETCH(int, initial);
  QFETCH(int, lowest);
  QFETCH(int, highest);
  QFETCH(int, chosen);
  TWideFontDialog dialog;
  QFont font(faceA_);
  font.setPointSize(initial);
  dialog.SetFont(font);
  dialog.Options = options;
  dialog.MinFontSize = min;
  dialog.MaxFontSize = max;
  QVERIFY(Run(
      dialog,
      [&](TFontChooser& chooser) {
        const std::vector<int> sizes = chooser.Sizes();
        QVERIFY(!sizes.empty());
        QCOMPARE(sizes.front(), lowest);
        QCOMPARE(sizes.back(), highest);
        QCOMPARE(chooser.Size(), chosen);
      },
      QDialog::Accepted));
  // On Accepted the dialog's font takes the chooser's size.
  QCOMPARE(dialog.Font.pointSize(), chosen);
}

// fdEffects alone brings colours, effects and Apply. Only a colour from the offered list can be
// selected: (0x80,0,0) is taken and (1,2,3) is refused.
void AppearanceFontDialogTest::effectsOfferColoursAndApply() {
  TWideFontDialog dialog;
  dialog.SetFont(Font(faceA_, 16), 0, Qt::black);
  dialog.Options = FontOption(fdEffects);
  int applied = 0;
  QFont applied_font;
  dialog.OnApply = [&](void*) {
    ++applied;
    applied_font = dialog.Font;
  };
  QVERIFY(Run(
      dialog,
      [&](TFontChooser& chooser) {
        QVERIFY(chooser.OffersColors());
        QVERIFY(chooser.OffersEffects());
        QVERIFY(chooser.OffersApply());
        QVERIFY(chooser.SelectColor(QColor(0x80, 0, 0)));
        QVERIFY(!chooser.SelectColor(QColor(1, 2, 3)));
        chooser.SetUnderline(true);
        chooser.SetBold(true);
        chooser.Apply();
      },
      QDialog::Accepted));
  // Apply calls OnApply once, and Font already holds the underline at that point. Apply therefore
  // writes the chooser's state into the fields before the handler runs.
  QCOMPARE(applied, 1);
  QVERIFY(applied_font.underline());
  QVERIFY(dialog.FontColorModified);
  QVERIFY(!dialog.FontCharsetModified);
  QCOMPARE(dialog.FontColor, QColor(0x80, 0, 0));
  QVERIFY(dialog.Font.underline());
  QVERIFY(dialog.Font.bold());
  QCOMPARE(dialog.Font.pixelSize(), 16);  // a pixel-sized font stays one
  QCOMPARE(dialog.FontCharset, 0);
}

// Even though Apply wrote the new face, bold and red into the fields, Rejected restores the font,
// charset 204 and blue, and leaves both modified flags false.
void AppearanceFontDialogTest::cancelLeavesEverythingAsItWas() {
  TWideFontDialog dialog;
  const QFont font = Font(faceA_, 13);
  dialog.SetFont(font, 204, Qt::blue);
  dialog.Options = FontOption(fdEffects) | FontOption(fdApplyButton);
  QVERIFY(!Run(
      dialog,
      [&](TFontChooser& chooser) {
        QVERIFY(chooser.SelectFace(faceB_));
        chooser.SetBold(true);
        QVERIFY(chooser.SelectColor(Qt::red));
        chooser.Apply();  // even after Apply, Cancel returns the fields unchanged
      },
      QDialog::Rejected));
  QCOMPARE(dialog.Font, font);
  QCOMPARE(dialog.FontCharset, 204);
  QCOMPARE(dialog.FontColor, QColor(Qt::blue));
  QVERIFY(!dialog.FontCharsetModified);
  QVERIFY(!dialog.FontColorModified);
}

// A size change alone keeps charset 77 and the colour and leaves FontCharsetModified false. A new
// face takes the first charset that face offers and sets the flag. Selecting a charset alone also
// sets it.
void AppearanceFontDialogTest::newFaceTakesItsCharsetButSizeAloneDoesNot() {
  // Only a size: the character set and colour stay.
  {
    TWideFontDialog dialog;
    QFont font(faceA_);
    font.setPointSize(10);
    dialog.SetFont(font, 77, Qt::green);
    dialog.Options = FontOption(fdScalableOnly);
    QVERIFY(Run(
        dialog, [&](TFontChooser& chooser) { QVERIFY(chooser.SelectSize(12)); }, QDialog::Accepted));
    QCOMPARE(dialog.Font.family(), faceA_);
    QCOMPARE(dialog.Font.pointSize(), 12);
    QVERIFY(!dialog.FontCharsetModified);
    QCOMPARE(dialog.FontCharset, 77);
    QCOMPARE(dialog.FontColor, QColor(Qt::green));
  }
  // Another face: its script is taken over.
  {
    TWideFontDialog dialog;
    dialog.SetFont(Font(faceA_, 13), 77);
    dialog.Options = kTextAreaOptions;
    std::vector<int> offered;
    QVERIFY(Run(
        dialog,
        [&](TFontChooser& chooser) {
          QVERIFY(chooser.SelectFace(faceB_));
          offered = chooser.Charsets();
        },
        QDialog::Accepted));
    QCOMPARE(dialog.Font.family(), faceB_);
    QVERIFY(dialog.FontCharsetModified);
    QVERIFY(!offered.empty());
    QCOMPARE(dialog.FontCharset, offered.front());
  }
  // A chosen script alone counts as modified.
  {
    TWideFontDialog dialog;
    dialog.SetFont(Font(faceA_, 13), 0);
    std::vector<int> offered;
    QVERIFY(Run(
        dialog,
        [&](TFontChooser& chooser) {
          offered = chooser.Charsets();
          QVERIFY(chooser.SelectCharset(offered.back()));
        },
        QDialog::Accepted));
    QVERIFY(dialog.FontCharsetModified);
    QCOMPARE(dialog.FontCharset, offered.back());
  }
}

QTEST_MAIN(AppearanceFontDialogTest)
#include "font_dialog_test.moc"
