// The menu images: the blend over the button face, the grey set, the
// transparent colour, the compiled strip and the marks of check and radio
// items.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QTest>

#include "shell/appearance_menu_images.h"

using namespace lexvarn;

class AppearanceImagesTest : public QObject {
  Q_OBJECT

 private slots:
  void blendsAndGreysPixels_data();
  void blendsAndGreysPixels();
  void compiledStripGivesTwoSetsOf22();
  void topLeftColourIsTransparentInEachSet();
  void disabledItemsShowTheGreyImage();
  void marksOfCheckAndRadioItemsAreImages18To21();
};

void AppearanceImagesTest::blendsAndGreysPixels_data() {
  QTest::addColumn<uint>("pixel");
  QTest::addColumn<uint>("face");
  QTest::addColumn<uint>("blended");
  QTest::addColumn<uint>("grey");
  // (p × a + f × (255 − a)) / 255 per channel, integer division; grey
  // (R + G + B) / 6 + 128 before the blend.
  QTest::newRow("opaque") << uint(qRgba(10, 200, 30, 255)) << uint(qRgb(240, 240, 240)) << uint(qRgb(10, 200, 30))
                          << uint(qRgb(168, 168, 168));
  QTest::newRow("transparent") << uint(qRgba(10, 200, 30, 0)) << uint(qRgb(212, 208, 200)) << uint(qRgb(212, 208, 200))
                               << uint(qRgb(212, 208, 200));
  QTest::newRow("partial") << uint(qRgba(48, 48, 52, 163)) << uint(qRgb(240, 240, 240)) << uint(qRgb(117, 117, 119))
                           << uint(qRgb(183, 183, 183));
  QTest::newRow("partial over dark") << uint(qRgba(255, 0, 100, 128)) << uint(qRgb(0, 50, 255))
                                     << uint(qRgb(128, 24, 177)) << uint(qRgb(93, 118, 220));
  QTest::newRow("white grey limit") << uint(qRgba(255, 255, 255, 255)) << uint(qRgb(0, 0, 0))
                                    << uint(qRgb(255, 255, 255)) << uint(qRgb(255, 255, 255));
}

void AppearanceImagesTest::blendsAndGreysPixels() {
  QFETCH(uint, pixel);
  QFETCH(uint, face);
  QFETCH(uint, blended);
  QFETCH(uint, grey);
  QCOMPARE(BlendPixel(pixel, face), QRgb(blended));
  QCOMPARE(BlendPixel(GreyPixel(pixel), face), QRgb(grey));
  QCOMPARE(qAlpha(GreyPixel(pixel)), qAlpha(pixel));
}

void AppearanceImagesTest::compiledStripGivesTwoSetsOf22() {
  const QImage strip = MenuImageStrip();
  QCOMPARE(strip.size(), QSize(352, 16));
  // The straight alpha of the file is kept as it stands: an edge pixel of the
  // Reopen image.
  QCOMPARE(strip.pixel(17, 15), qRgba(48, 48, 52, 163));

  TImageList normal;
  TImageList grey;
  QVERIFY(LoadMenuImages(QColor(240, 240, 240), normal, grey));
  QCOMPARE(normal.Count(), kMenuImageCount);
  QCOMPARE(grey.Count(), kMenuImageCount);
  const QImage reopen = normal.Get(miReopenText).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage reopen_grey = grey.Get(miReopenText).toImage().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(reopen.size(), QSize(16, 16));
  QCOMPARE(reopen.pixel(1, 15), qRgb(117, 117, 119));
  QCOMPARE(reopen_grey.pixel(1, 15), qRgb(183, 183, 183));
  // Every image draws something, and the grey set holds greys only.
  for (int i = 0; i < kMenuImageCount; ++i) {
    const QImage image = grey.Get(i).toImage().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const QRgb p = image.pixel(x, y);
        if (qAlpha(p) == 0) continue;
        ++drawn;
        QVERIFY2(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p),
                 qPrintable(QStringLiteral("image %1 pixel %2,%3").arg(i).arg(x).arg(y)));
      }
    QVERIFY2(drawn > 10, qPrintable(QStringLiteral("image %1 is empty").arg(i)));
  }

  // A strip that is not 16 pixels high gives no images.
  QVERIFY(!LoadMenuImages(QImage(32, 8, QImage::Format_ARGB32), Qt::white, normal, grey));
  QCOMPARE(normal.Count(), 0);
  QCOMPARE(grey.Count(), 0);
}

void AppearanceImagesTest::topLeftColourIsTransparentInEachSet() {
  // Two images: the first with a transparent top-left pixel and one of the
  // face's colour elsewhere, the second red with a transparent corner.
  QImage strip(32, 16, QImage::Format_ARGB32);
  strip.fill(qRgba(255, 0, 0, 255));
  strip.setPixel(0, 0, qRgba(0, 0, 0, 0));
  strip.setPixel(5, 5, qRgba(100, 100, 100, 255));
  strip.setPixel(16, 0, qRgba(9, 9, 9, 0));
  TImageList normal;
  TImageList grey;
  QVERIFY(LoadMenuImages(strip, QColor(100, 100, 100), normal, grey));
  QCOMPARE(normal.Count(), 2);
  const QImage first = normal.Get(0).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage second = normal.Get(1).toImage().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(qAlpha(first.pixel(0, 0)), 0);
  QCOMPARE(qAlpha(first.pixel(5, 5)), 0);  // same colour as the set's top-left
  QCOMPARE(first.pixel(1, 0), qRgb(255, 0, 0));
  QCOMPARE(qAlpha(second.pixel(0, 0)), 0);
  // Grey set: red becomes 255 / 6 + 128 = 170; its transparent colour is its
  // own top-left pixel, the face.
  const QImage grey_first = grey.Get(0).toImage().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(grey_first.pixel(1, 0), qRgb(170, 170, 170));
  QCOMPARE(qAlpha(grey_first.pixel(0, 0)), 0);
}

void AppearanceImagesTest::disabledItemsShowTheGreyImage() {
  TImageList normal;
  TImageList grey;
  QVERIFY(LoadMenuImages(QColor(240, 240, 240), normal, grey));
  QAction action(QStringLiteral("Cut"));
  SetMenuImage(&action, normal, grey, miCut);
  const QImage shown_normal = action.icon().pixmap(16, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage shown_disabled =
      action.icon().pixmap(16, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(shown_normal, normal.Get(miCut).toImage().convertToFormat(QImage::Format_ARGB32));
  QCOMPARE(shown_disabled, grey.Get(miCut).toImage().convertToFormat(QImage::Format_ARGB32));
  QVERIFY(MenuIcon(normal, grey, kMenuImageCount).isNull());
}

namespace {

// One menu item drawn by style into an image.
QImage DrawItem(QStyle* style, QMenu& menu, QAction* action) {
  QStyleOptionMenuItem option;
  option.initFrom(&menu);
  option.rect = QRect(0, 0, 160, 24);
  option.text = action->text();
  option.menuItemType = QStyleOptionMenuItem::Normal;
  option.checkType = !action->isCheckable() ? QStyleOptionMenuItem::NotCheckable
                     : action->actionGroup() && action->actionGroup()->isExclusive()
                         ? QStyleOptionMenuItem::Exclusive
                         : QStyleOptionMenuItem::NonExclusive;
  option.checked = action->isChecked();
  option.icon = action->icon();
  option.maxIconWidth = 16;
  option.state |= QStyle::State_Enabled;
  QImage image(160, 24, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  style->drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
  return image;
}

}  // namespace

void AppearanceImagesTest::marksOfCheckAndRadioItemsAreImages18To21() {
  QCOMPARE(MarkImageIndex(true, true), 21);
  QCOMPARE(MarkImageIndex(true, false), 20);
  QCOMPARE(MarkImageIndex(false, true), 19);
  QCOMPARE(MarkImageIndex(false, false), 18);

  TImageList normal;
  TImageList grey;
  QVERIFY(LoadMenuImages(QColor(240, 240, 240), normal, grey));
  QMenu menu;
  TMenuImageStyle* style = InstallMenuImageStyle(&menu, normal, grey);
  QCOMPARE(menu.style(), style);
  QActionGroup group(&menu);
  QAction* radio = menu.addAction(QStringLiteral("120%"));
  radio->setCheckable(true);
  group.addAction(radio);
  QAction* check = menu.addAction(QStringLiteral("Option"));
  check->setCheckable(true);

  // Each markable item is drawn as a plain item showing its mark image.
  struct Case {
    QAction* action;
    bool checked;
    int image;
  };
  for (const Case& c : {Case{radio, true, 21}, Case{radio, false, 20}, Case{check, true, 19}, Case{check, false, 18}}) {
    c.action->setChecked(c.checked);
    QAction plain(c.action->text());
    plain.setIcon(MenuIcon(normal, grey, c.image));
    QCOMPARE(DrawItem(style, menu, c.action), DrawItem(style->baseStyle(), menu, &plain));
  }
  radio->setChecked(true);
  QVERIFY(DrawItem(style, menu, radio) != DrawItem(style->baseStyle(), menu, radio));
}

QTEST_MAIN(AppearanceImagesTest)
#include "appearance_images_test.moc"
