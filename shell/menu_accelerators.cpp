/*
 * Gives menu captions unique underlined letters. AssignAccelerators works in two passes over one
 * menu's actions. First it collects the letters already marked with "&" together with the reserved
 * ones. Then it inserts "&" before the first free letter or digit of each caption that lacks one,
 * trying word starts first. KeepMenuAccelerators runs it on the menu bar's titles, reserving the
 * letters of Alt shortcuts, and on each popup menu both now and each time that menu is about to
 * show.
 */
#include "shell/menu_accelerators.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace lexvarn {

namespace {

// The accelerator of a caption: the character after a single "&", or none.
QChar AcceleratorOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    // A doubled "&&" is a literal ampersand, so both characters are skipped; "Save && Quit"
    // therefore yields no accelerator.
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text[i + 1].toUpper();
  }
  return QChar();
}

bool Skipped(const QAction* action) {
  // Paths and encoding names are shown as they stand.
  return action->isSeparator() || action->text().isEmpty() ||
         action->objectName().startsWith(QLatin1String("RecentFile")) ||
         action->objectName().startsWith(QLatin1String("Encoding"));
}

// The position in text of the character that becomes the accelerator, or -1.
qsizetype FreePosition(const QString& text, const QSet<QChar>& used) {
  const auto free = [&](qsizetype i) {
    const QChar c = text[i];
    return c.isLetterOrNumber() && !used.contains(c.toUpper());
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Example: in "Open file" with O already used, this pass takes the f at position 5; only when
    // no word start is free does the second loop take any letter, such as the p.
    const bool word_start = i == 0 || !text[i - 1].isLetterOrNumber();
    if (word_start && free(i)) return i;
  }
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (free(i)) return i;
  }
  return -1;
}

}  // namespace

void AssignAccelerators(const QList<QAction*>& actions, const QSet<QChar>& reserved) {
  QSet<QChar> used = reserved;
  for (const QAction* action : actions) {
    if (Skipped(action)) continue;
    const QChar key = AcceleratorOf(action->text());
    if (!key.isNull()) used.insert(key);
  }
  // The used set already holds every existing accelerator, so a newly chosen letter never collides
  // with one that appears later in the list.
  for (QAction* action : actions) {
    if (Skipped(action) || !AcceleratorOf(action->text()).isNull()) continue;
    QString text = action->text();
    const qsizetype at = FreePosition(text, used);
    if (at < 0) continue;
    used.insert(text[at].toUpper());
    text.insert(at, QLatin1Char('&'));
    action->setText(text);
  }
}

void KeepMenuAccelerators(QMenuBar* bar) {
  if (!bar) return;
  // Alt+letter shortcuts of the window's commands (Alt+X: Exit) are no menu
  // titles' accelerators.
  QSet<QChar> alt_keys;
  for (const QAction* action : bar->window()->findChildren<QAction*>()) {
    for (const QKeySequence& keys : action->shortcuts()) {
      const QKeyCombination combination = keys[0];
      if (keys.count() == 1 && combination.keyboardModifiers() == Qt::AltModifier && combination.key() >= Qt::Key_0 &&
          combination.key() <= Qt::Key_Z)
        alt_keys.insert(QChar(combination.key()));
    }
  }
  AssignAccelerators(bar->actions(), alt_keys);
  for (QMenu* menu : bar->findChildren<QMenu*>()) {
    AssignAccelerators(menu->actions());
    // The property marks menus that are already connected, so repeated calls don't add a second
    // aboutToShow handler.
    if (menu->property("lexvarnAccelerators").toBool()) continue;
    menu->setProperty("lexvarnAccelerators", true);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { AssignAccelerators(menu->actions()); });
  }
}

}  // namespace lexvarn
