// Keyboard accelerators of the menus: every menu title and item gets an
// underlined letter, unique within its menu, whatever the translation says.
#pragma once

#include <QChar>
#include <QList>
#include <QSet>

class QAction;
class QMenuBar;
class QWidget;

namespace lexvarn {

// Gives every action without an accelerator the first free letter or digit of
// its caption, the first letters of words first; an accelerator the caption
// already has ("&") is kept. Separators, menus' own actions of recent files
// and encodings (object names "RecentFile…", "Encoding…") and captions without
// a free letter are left alone, and so are the reserved letters (upper case).
void AssignAccelerators(const QList<QAction*>& actions, const QSet<QChar>& reserved = {});

// Assigns the accelerators of the menu bar's titles now, and of every popup
// menu below it each time that menu is about to show (after its own contents
// were rebuilt).
void KeepMenuAccelerators(QMenuBar* bar);

}  // namespace lexvarn
