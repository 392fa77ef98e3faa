// The application settings object: scaling, font sizes and character sets.
#include <QApplication>
#include <QTest>

#include "widgets/ka_app.h"

using namespace lexvarn;

class KaAppTest : public QObject {
  Q_OBJECT

 private slots:
  // init and cleanup run around every test function, and every data row, so each starts from a
  // freshly set up KaApp and scale changes do not carry over.
  void init() { InitializeKaApp(); }
  void cleanup() { FinalizeKaApp(); }

  void initialValues() {
    QCOMPARE(KaApp->ScaleM, 1);
    QCOMPARE(KaApp->ScaleD, 1);
    QCOMPARE(KaApp->Spacing, 10);
    QCOMPARE(KaApp->Charset, 204);
    QCOMPARE(KaApp->TextFont.family(), QString("Arial"));
    QCOMPARE(KaApp->TextFont.pixelSize(), 13);
    QCOMPARE(KaApp->FixedFont.pixelSize(), 13);
    QVERIFY(KaApp->FixedFont.fixedPitch());
    // Either family is accepted; the one used depends on what is installed.
    QVERIFY(KaApp->FixedFont.family() == "Lucida Console" || KaApp->FixedFont.family() == "Courier New");
    QCOMPARE(EllipsisText, std::u16string(u"..."));
  }

  void scale_data() {
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("scaled");
    // Scale gives n × m / d rounded half away from zero: 25 × 140 / 100 = 35, 2/3 → 1, 1/3 → 0,
    // 5/2 → 3, −5/2 → −3. With d = 0 it returns n. The product 20000000 × 180 = 3.6e9 exceeds
    // int32, yet the expected result is exact.
    QTest::newRow("140% of 25") << 140 << 100 << 25 << 35;
    QTest::newRow("140% of 10") << 140 << 100 << 10 << 14;
    QTest::newRow("a third of 1") << 1 << 3 << 1 << 0;
    QTest::newRow("a third of 2 rounds up") << 1 << 3 << 2 << 1;
    QTest::newRow("a third of -2") << 1 << 3 << -2 << -1;
    QTest::newRow("half rounds away from zero") << 1 << 2 << 5 << 3;
    QTest::newRow("negative half") << 1 << 2 << -5 << -3;
    QTest::newRow("a zero denominator leaves the size") << 1 << 0 << 7 << 7;
    QTest::newRow("no 32-bit overflow") << 180 << 100 << 20000000 << 36000000;
  }
  void scale() {
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(int, n);
    QFETCH(int, scaled);
    KaApp->ScaleM = m;
    KaApp->ScaleD = d;
    QCOMPARE(KaApp->Scale(n), scaled);
  }

  void margin() {
    KaApp->ScaleM = 120;
    KaApp->ScaleD = 100;
    // 12 matches the Spacing of 10 scaled by 120/100.
    QCOMPARE(KaApp->Margin(), 12);
  }

  void fontSize_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pixels");
    // The pixels are points × 96 / 72 rounded to nearest: 10 → 13.33 → 13, 14 → 18.67 → 19, 16 →
    // 21.33 → 21. TextFont and FixedFont both follow.
    QTest::newRow("10 pt") << 10 << 13;
    QTest::newRow("12 pt") << 12 << 16;
    QTest::newRow("14 pt") << 14 << 19;
    QTest::newRow("16 pt") << 16 << 21;
    QTest::newRow("18 pt") << 18 << 24;
  }
  void fontSize() {
    QFETCH(int, points);
    QFETCH(int, pixels);
    KaApp->SetFontSize(points);
    QCOMPARE(KaApp->TextFont.pixelSize(), pixels);
    QCOMPARE(KaApp->FixedFont.pixelSize(), pixels);
  }

  void charsetThroughTheHook() {
    // Through the installed hook, ApplyCharsetHook sets KaApp's Charset and keeps FixedFont
    // fixed-pitch. The hook is then removed so it does not stay installed after this test.
    // CharsetWritingSystem maps 161, 204 and 178 to Greek, Cyrillic and Arabic, and an unlisted
    // code to Any.
    SetCharsetHook(KaAppCharsetHook, nullptr);
    ApplyCharsetHook(161);
    QCOMPARE(KaApp->Charset, 161);
    QVERIFY(KaApp->FixedFont.fixedPitch());
    SetCharsetHook(nullptr, nullptr);
    QCOMPARE(CharsetWritingSystem(161), QFontDatabase::Greek);
    QCOMPARE(CharsetWritingSystem(204), QFontDatabase::Cyrillic);
    QCOMPARE(CharsetWritingSystem(178), QFontDatabase::Arabic);
    QCOMPARE(CharsetWritingSystem(1), QFontDatabase::Any);
  }
};

QTEST_MAIN(KaAppTest)
#include "ka_app_test.moc"
