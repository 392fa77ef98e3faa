// The user-interface language submenu: one item per translation, with its
// flag, the current translation shown bold.
#pragma once

#include <string>

class QAction;
class QMenu;

namespace lexvarn {

class TImageList;

// Fills (when the flag list is empty or the menu has no items) and marks the
// language submenu: an item per translation in the manager's order, captioned
// with its NAME, its value the translation's index, its image the flag named
// by FLAG in folder (ending in the separator) when that file exists and
// loads (the first flag gives the list its size, a flag of another size is
// scaled to it); an item without a flag shows no image. The item of the current
// translation is the menu's default item (bold).
void BuildLanguageMenu(const std::u16string& folder, QMenu* menu, TImageList& flags);

// The handler of every item of the language submenu.
class TLanguageMenu {
 public:
  TLanguageMenu() = delete;
  // Selects the item's translation; every window re-applies its texts.
  static void ItemClick(QAction* item);
};

}  // namespace lexvarn
