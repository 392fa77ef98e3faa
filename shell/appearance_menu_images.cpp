/*
 * Turns the compiled image strip into two lists of 16 × 16 images, one blended over the button
 * face and one greyed and then blended, and serves them as menu icons and as the marks of check
 * and radio items. LoadMenuImages converts every strip pixel through BlendPixel, with GreyPixel
 * first for the grey set, and CutSet slices each set. MenuIcon pairs the same index from both
 * lists into one icon. TMenuImageStyle keeps references to the two lists, so they must outlive the
 * style.
 */
#include "shell/appearance_menu_images.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QStyleOptionMenuItem>

// The strip's resource lives in this library; naming its initialiser keeps the
// linker from dropping it.
static void InitMenuImageResource() { Q_INIT_RESOURCE(menu_images); }

namespace lexvarn {

// The same size keeps the images; any other size discards them, as a list holds images of one
// size.
void TImageList::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  images_.clear();
}

// The image is stored as given, whatever its size; the index is the count before adding.
int TImageList::Add(const QPixmap& image) {
  images_.push_back(image);
  return Count() - 1;
}

QPixmap TImageList::Get(int index) const {
  if (index < 0 || index >= Count()) return QPixmap();
  return images_[static_cast<size_t>(index)];
}

// Example: red 200 at alpha 128 over face 100 gives (200·128 + 100·127)/255 = 150, and green 0
// over 100 gives 49; the division rounds down.
QRgb BlendPixel(QRgb pixel, QRgb face) {
  const int a = qAlpha(pixel);
  const auto channel = [a](int p, int f) { return (p * a + f * (255 - a)) / 255; };
  return qRgb(channel(qRed(pixel), qRed(face)), channel(qGreen(pixel), qGreen(face)),
              channel(qBlue(pixel), qBlue(face)));
}

// The result stays in 128 … 255: black gives 128, and white gives 765/6 = 127, plus 128 = 255.
QRgb GreyPixel(QRgb pixel) {
  const int g = (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 6 + 128;
  return qRgba(g, g, g, qAlpha(pixel));
}

QImage MenuImageStrip() {
  InitMenuImageResource();
  QImage strip(QStringLiteral(":/MENUIMAGES"), "BMP");
  // The strip's alpha is straight, not premultiplied.
  if (!strip.isNull()) strip = strip.convertToFormat(QImage::Format_ARGB32);
  return strip;
}

namespace {

// Blends the set over face, then cuts it into images whose pixels of the
// set's top-left colour are transparent.
void CutSet(const QImage& set, TImageList& list) {
  // SetSize keeps the images when the list is already 16 × 16, so Clear is still needed to drop an
  // earlier load.
  list.SetSize(kMenuImageSize, kMenuImageSize);
  list.Clear();
  // Blending has made every pixel opaque, so the key is whatever the top-left pixel became; each
  // equal pixel becomes fully transparent.
  const QRgb transparent = set.pixel(0, 0);
  // A piece narrower than 16 pixels at the right end is dropped: a strip 360 wide gives 22 images.
  for (int left = 0; left + kMenuImageSize <= set.width(); left += kMenuImageSize) {
    QImage image = set.copy(left, 0, kMenuImageSize, kMenuImageSize).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < kMenuImageSize; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < kMenuImageSize; ++x)
        if (line[x] == transparent) line[x] = 0;
    }
    list.Add(QPixmap::fromImage(image));
  }
}

}  // namespace

bool LoadMenuImages(const QImage& strip, const QColor& face, TImageList& normal, TImageList& grey) {
  normal.Clear();
  grey.Clear();
  // Both lists are already empty here, so a failed load leaves MenuIcon nothing stale to return.
  if (strip.isNull() || strip.height() != kMenuImageSize) return false;
  const QImage source = strip.convertToFormat(QImage::Format_ARGB32);
  QImage normal_set(source.size(), QImage::Format_RGB32);
  QImage grey_set(source.size(), QImage::Format_RGB32);
  const QRgb face_rgb = face.rgb();
  for (int y = 0; y < source.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    auto* out_normal = reinterpret_cast<QRgb*>(normal_set.scanLine(y));
    auto* out_grey = reinterpret_cast<QRgb*>(grey_set.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      out_normal[x] = BlendPixel(in[x], face_rgb);
      // Greying comes before blending so that the pixel's kept alpha still decides how much face
      // shows through.
      out_grey[x] = BlendPixel(GreyPixel(in[x]), face_rgb);
    }
  }
  CutSet(normal_set, normal);
  CutSet(grey_set, grey);
  return true;
}

bool LoadMenuImages(const QColor& face, TImageList& normal, TImageList& grey) {
  return LoadMenuImages(MenuImageStrip(), face, normal, grey);
}

QIcon MenuIcon(const TImageList& normal, const TImageList& grey, int index) {
  const QPixmap image = normal.Get(index);
  if (image.isNull()) return QIcon();
  QIcon icon;
  icon.addPixmap(image, QIcon::Normal);
  const QPixmap disabled = grey.Get(index);
  if (!disabled.isNull()) icon.addPixmap(disabled, QIcon::Disabled);
  return icon;
}

void SetMenuImage(QAction* action, const TImageList& normal, const TImageList& grey, int index) {
  if (action) action->setIcon(MenuIcon(normal, grey, index));
}

void SetMenuImage(QMenu* submenu, const TImageList& normal, const TImageList& grey, int index) {
  if (submenu) SetMenuImage(submenu->menuAction(), normal, grey, index);
}

int MarkImageIndex(bool radio, bool marked) {
  if (radio) return marked ? miRadioMarked : miRadioUnmarked;
  return marked ? miCheckMarked : miCheckUnmarked;
}

TMenuImageStyle::TMenuImageStyle(const TImageList& normal, const TImageList& grey) : normal_(normal), grey_(grey) {}

void TMenuImageStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  // Index 21 is the last mark, so at least 22 normal images are needed; with fewer the style draws
  // its own marks.
  if (element == CE_MenuItem && item && item->checkType != QStyleOptionMenuItem::NotCheckable &&
      normal_.Count() > miRadioMarked) {
    // The copy is drawn as an uncheckable item whose icon is the mark, so the base style puts the
    // mark in the icon column and draws no mark of its own.
    QStyleOptionMenuItem marked(*item);
    const bool radio = item->checkType == QStyleOptionMenuItem::Exclusive;
    marked.icon = MenuIcon(normal_, grey_, MarkImageIndex(radio, item->checked));
    marked.checkType = QStyleOptionMenuItem::NotCheckable;
    marked.checked = false;
    QProxyStyle::drawControl(element, &marked, painter, widget);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

// Only menus that exist now get the style; root owns it, so it is deleted with root.
TMenuImageStyle* InstallMenuImageStyle(QWidget* root, const TImageList& normal, const TImageList& grey) {
  auto* style = new TMenuImageStyle(normal, grey);
  style->setParent(root);
  for (QMenu* menu : root->findChildren<QMenu*>()) menu->setStyle(style);
  if (auto* menu = qobject_cast<QMenu*>(root)) menu->setStyle(style);
  return style;
}

}  // namespace lexvarn
