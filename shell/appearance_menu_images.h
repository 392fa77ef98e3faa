// The menu images: the strip "MENUIMAGES" compiled into the program, blended
// over the button face into a normal and a grey set of 16 x 16 images, and the
// menu style that draws the marks of check and radio items from the strip.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProxyStyle>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace lexvarn {

// Positions of the images in the strip.
enum TMenuImage : int {
  miOpenText = 0,
  miReopenText = 1,
  miExit = 2,
  miUndo = 3,
  miCut = 4,
  miCopy = 5,
  miPaste = 6,
  miClear = 7,
  miLanguage = 8,
  miFont = 9,
  miContents = 10,
  miWebSite = 11,
  miSendMail = 12,
  miAbout = 13,
  miRecognize = 14,
  miRemoveObsolete = 15,
  miClearMRU = 16,
  miColor = 17,
  miCheckUnmarked = 18,
  miCheckMarked = 19,
  miRadioUnmarked = 20,
  miRadioMarked = 21,
};
inline constexpr int kMenuImageCount = 22;
inline constexpr int kMenuImageSize = 16;

// A list of images of one size.
class TImageList {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  // A new size empties the list.
  void SetSize(int width, int height);
  int Count() const { return static_cast<int>(images_.size()); }
  void Clear() { images_.clear(); }
  // Appends an image; returns its index.
  int Add(const QPixmap& image);
  // The image at index; a null pixmap outside the list.
  QPixmap Get(int index) const;

 private:
  int width_ = kMenuImageSize;
  int height_ = kMenuImageSize;
  std::vector<QPixmap> images_;
};

// One pixel (straight alpha) over the face colour: each channel becomes
// (pixel × alpha + face × (255 − alpha)) / 255; the result is opaque.
QRgb BlendPixel(QRgb pixel, QRgb face);
// The grey form of a pixel: each channel (R + G + B) / 6 + 128, alpha kept.
QRgb GreyPixel(QRgb pixel);

// The strip as compiled into the program (a null image when it is missing).
QImage MenuImageStrip();
// Blends the strip over face into the normal and the grey set and cuts both
// into 16 × 16 images; in each set the colour of its top-left pixel is
// transparent. False (both lists empty) when the strip is not 16 pixels high.
bool LoadMenuImages(const QImage& strip, const QColor& face, TImageList& normal, TImageList& grey);
// The same with the compiled strip.
bool LoadMenuImages(const QColor& face, TImageList& normal, TImageList& grey);

// The icon of a menu item: the normal image, and the grey one for a disabled
// item. A null icon when index is outside the lists.
QIcon MenuIcon(const TImageList& normal, const TImageList& grey, int index);
void SetMenuImage(QAction* action, const TImageList& normal, const TImageList& grey, int index);
void SetMenuImage(QMenu* submenu, const TImageList& normal, const TImageList& grey, int index);

// The index of the mark image of a markable item: a radio item shows 21 when
// marked and 20 when not, any other markable item 19 and 18.
int MarkImageIndex(bool radio, bool marked);

// Draws the marks of check and radio items as images 18–21 in the icon
// column, in place of the style's own marks.
class TMenuImageStyle : public QProxyStyle {
  Q_OBJECT

 public:
  TMenuImageStyle(const TImageList& normal, const TImageList& grey);
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;

 private:
  const TImageList& normal_;
  const TImageList& grey_;
};

// Gives every menu below root (a menu bar or a menu) the image style; the
// style belongs to root.
TMenuImageStyle* InstallMenuImageStyle(QWidget* root, const TImageList& normal, const TImageList& grey);

}  // namespace lexvarn
