// A helper of the widget tests: where a control drew its text.
#pragma once

#include <QImage>
#include <QRect>

namespace lexvarn::testing {

// Bounding box of the pixels darker than mid-grey.
inline QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace lexvarn::testing
