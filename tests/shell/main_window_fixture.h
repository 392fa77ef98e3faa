// Shared set-up of the main window's tests: finding its actions and menus,
// reading its result and size lines, and writing files for it to open.
#pragma once

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QMenu>
#include <QString>
#include <QTest>
#include <string>

#include "shell/form_main.h"
#include "tests/shell/shell_fixture.h"
#include "widgets/wide_label.h"

namespace lexvarn::main_window {

inline QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

inline QAction* Action(TFormMain* form, const char* name) {
  auto* action = form->findChild<QAction*>(QString::fromLatin1(name));
  if (!action) qFatal("no action %s", name);
  return action;
}

inline QMenu* Menu(TFormMain* form, const char* name) {
  auto* menu = form->findChild<QMenu*>(QString::fromLatin1(name));
  if (!menu) qFatal("no menu %s", name);
  return menu;
}

// Runs the menu's opening step as the menu bar does before showing it.
inline void Open(QMenu* menu) { emit menu->aboutToShow(); }

inline QString ResultCaption(TFormMain* form) { return Q(form->ResultLabel->Caption()); }
inline QString SizeCaption(TFormMain* form) { return Q(form->TextSizeLabel->Caption()); }

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

inline QByteArray Utf16(const QString& text, bool big_endian) {
  QByteArray bytes;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (big_endian) {
      bytes.append(static_cast<char>(u >> 8));
      bytes.append(static_cast<char>(u & 0xFF));
    } else {
      bytes.append(static_cast<char>(u & 0xFF));
      bytes.append(static_cast<char>(u >> 8));
    }
  }
  return bytes;
}

}  // namespace lexvarn::main_window
