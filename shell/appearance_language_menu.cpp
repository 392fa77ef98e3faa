#include "shell/appearance_language_menu.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPixmap>

#include "foundation/language_manager.h"
#include "shell/appearance_menu_images.h"

namespace lexvarn {

namespace {

// The index of the item's image in the flag list (-1: none).
const char kImageIndexProperty[] = "ImageIndex";

}  // namespace

void BuildLanguageMenu(const std::u16string& folder, QMenu* menu, TImageList& flags) {
  if (!LanguageManager || !menu) return;
  if (flags.Count() == 0 || menu->actions().isEmpty()) {
    menu->clear();
    flags.Clear();
    for (int i = 0; i < LanguageManager->Count(); ++i) {
      const TLanguage& language = LanguageManager->Items(i);
      auto* item = new QAction(QString::fromStdU16String(language.Name), menu);
      item->setObjectName(QStringLiteral("UILanguage%1").arg(i));
      item->setData(i);
      // The item shows the flag it loaded: a missing or unreadable flag file
      // leaves it without an image and moves no other item's flag.
      int image_index = -1;
      const QString path = QString::fromStdU16String(folder + language.Flag);
      if (!language.Flag.empty() && QFileInfo(path).isFile()) {
        QImage flag(path);
        if (!flag.isNull()) {
          // The first flag gives the list its size; a flag of another size
          // is scaled to it, as changing the size would empty the list and
          // leave the images already given to items pointing at later flags.
          if (flags.Count() == 0)
            flags.SetSize(flag.width(), flag.height());
          else if (flag.size() != QSize(flags.Width(), flags.Height()))
            flag = flag.scaled(flags.Width(), flags.Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
          image_index = flags.Add(QPixmap::fromImage(flag));
        }
      }
      item->setProperty(kImageIndexProperty, image_index);
      QObject::connect(item, &QAction::triggered, item, [item] { TLanguageMenu::ItemClick(item); });
      menu->addAction(item);
    }
  }
  const int current = LanguageManager->CurrentIndex();
  menu->setDefaultAction(nullptr);
  for (QAction* item : menu->actions()) {
    const bool is_current = item->data().toInt() == current;
    QFont font = item->font();
    font.setBold(is_current);
    item->setFont(font);
    if (is_current) menu->setDefaultAction(item);
    const QPixmap flag = flags.Get(item->property(kImageIndexProperty).toInt());
    item->setIcon(flag.isNull() ? QIcon() : QIcon(flag));
    item->setIconVisibleInMenu(true);
  }
}

void TLanguageMenu::ItemClick(QAction* item) {
  if (!LanguageManager || !item) return;
  LanguageManager->SetCurrent(item->data().toInt());
}

}  // namespace lexvarn
