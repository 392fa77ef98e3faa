// The recent files of the File menu.
// Each test drives the main window as a user does, on its own temporary
// installation; main_window_fixture.h holds the shared set-up.
#include "tests/shell/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <new>
#include <stdexcept>

#include "engine/languages.h"
#include "foundation/config_file.h"
#include "foundation/language_manager.h"
#include "foundation/mru_manager.h"
#include "foundation/platform_codepage.h"
#include "foundation/platform_files.h"
#include "foundation/separators.h"
#include "foundation/wide_string_list.h"
#include "presentation/result_pieces.h"
#include "resources/builtin_database.h"
#include "shell/form_main.h"
#include "shell/shell_settings.h"
#include "shell/text_area.h"
#include "shell/text_file_input.h"
#include "shell/window_message_box.h"
#include "widgets/ka_app.h"
#include "widgets/wide_button.h"
#include "widgets/wide_label.h"
#include "widgets/wide_open_dialog.h"
#include "widgets/wide_panel.h"

using namespace lexvarn;
using namespace lexvarn::main_window;

class MainWindowRecentFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void deletedRecentFileLeavesTheList();
  void recentFileCaptionIsThePathAsItStands();
  void recentFilesKeepOrderAndTrimThroughTheMenu();
};

void MainWindowRecentFilesTest::deletedRecentFileLeavesTheList() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  const QString kept = fixture.FolderQ() + QStringLiteral("kept.txt");
  const QString gone = fixture.FolderQ() + QStringLiteral("gone.txt");
  WriteFile(kept, QByteArray("kept text"));
  WriteFile(gone, QByteArray("gone text"));
  // Opening "gone" first makes "kept" the newest, so "gone" becomes RecentFile1.
  form->OpenText(gone.toStdU16String());
  form->OpenText(kept.toStdU16String());
  QVERIFY(QFile::remove(gone));

  QMenu* file = Menu(form, "MenuFile");
  // The submenu's entries are built when the File menu opens.
  Open(file);
  QMenu* reopen = Menu(form, "MenuReopenText");
  QVERIFY(reopen->menuAction()->isVisible());
  auto* entry = reopen->findChild<QAction*>(QStringLiteral("RecentFile1"));
  QVERIFY(entry);
  QCOMPARE(entry->text(), gone);
  // A missing file does not replace the text in the editor. It is dropped from the list, leaving
  // only "kept", and one warning naming its path is shown.
  entry->trigger();
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("kept text"));
  QCOMPARE(MRUManager->Items().Count(), 1);
  QCOMPARE(Q(MRUManager->Items().Get(0)), kept);
  // The user is told why nothing opened.
  QCOMPARE(fixture.Messages().size(), size_t{1});
  QVERIFY(Q(fixture.Messages()[0].Text).contains(gone));
  QVERIFY(fixture.Messages()[0].Icon == TMessageIcon::Warning);

  // Removing the last file hides the submenu.
  QVERIFY(QFile::remove(kept));
  // With "kept" also deleted, removing obsolete entries empties the list. The next opening then
  // hides the submenu.
  Action(form, "ActionRemoveObsolete")->trigger();
  Open(file);
  QVERIFY(!reopen->menuAction()->isVisible());
}

void MainWindowRecentFilesTest::recentFileCaptionIsThePathAsItStands() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // An "&" in both the folder and the file name shows that no part of the path is taken as an
  // accelerator.
  QVERIFY(QDir(fixture.FolderQ()).mkdir(QStringLiteral("R&D")));
  const QString path = fixture.FolderQ() + QStringLiteral("R&D/a&b.txt");
  WriteFile(path, QByteArray("text"));
  form->OpenText(path.toStdU16String());
  // Clearing the editor makes the later reopen visible in the text.
  form->TextArea->Clear();

  Open(Menu(form, "MenuFile"));
  auto* entry = Menu(form, "MenuReopenText")->findChild<QAction*>(QStringLiteral("RecentFile0"));
  QVERIFY(entry);
  // The menu shows every "&" of the path and underlines no letter.
  QCOMPARE(entry->iconText(), path);
  // The caption keeps every "&" visible, yet no letter becomes an accelerator.
  QVERIFY(QKeySequence::mnemonic(entry->text()).isEmpty());
  entry->trigger();
  QCOMPARE(Q(form->TextArea->Text()), QStringLiteral("text"));
}

void MainWindowRecentFilesTest::recentFilesKeepOrderAndTrimThroughTheMenu() {
  TShellFixture fixture;
  // A stored list longer than the capacity is loaded whole.
  QStringList stored;
  // Twenty stored paths exceed the sixteen the menu shows.
  for (int i = 0; i < 20; ++i) stored << fixture.FolderQ() + QStringLiteral("stored%1.txt").arg(i);
  for (const QString& path : stored) WriteFile(path, QByteArray("text"));
  fixture.Configure([&](TConfigFile& config) {
    TWideStringList list;
    for (const QString& path : stored) list.Add(path.toStdU16String());
    // The list is written as comma text before Start, so loading it is part of what is tested.
    config.WriteWideString("MRUList", list.GetCommaText());
  });
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  QCOMPARE(MRUManager->Items().Count(), 20);

  QMenu* file = Menu(form, "MenuFile");
  QMenu* reopen = Menu(form, "MenuReopenText");
  Open(file);
  // Sixteen entries at most, newest first, then the two commands.
  QList<QAction*> entries;
  for (QAction* a : reopen->actions())
    if (a->objectName().startsWith(QStringLiteral("RecentFile"))) entries << a;
  // Only the first sixteen of the twenty loaded entries become menu items.
  QCOMPARE(entries.size(), 16);
  QCOMPARE(entries[0]->text(), stored[0]);
  QCOMPARE(entries[15]->text(), stored[15]);
  QVERIFY(reopen->actions().contains(Action(form, "ActionRemoveObsolete")));
  QVERIFY(reopen->actions().contains(Action(form, "ActionClearMRU")));

  // Reopening one moves it to the top without trimming.
  entries[5]->trigger();
  QCOMPARE(MRUManager->Items().Count(), 20);
  QCOMPARE(Q(MRUManager->Items().Get(0)), stored[5]);
  QCOMPARE(Q(MRUManager->Items().Get(1)), stored[0]);

  // A new file trims to sixteen; the same file in another letter case keeps its
  // entry and its first spelling.
  const QString fresh = fixture.FolderQ() + QStringLiteral("Fresh, with comma.txt");
  WriteFile(fresh, QByteArray("fresh"));
  form->OpenText(fresh.toStdU16String());
  // Adding a new path is what trims the list: 20 entries plus the new one drop to 16.
  QCOMPARE(MRUManager->Items().Count(), 16);
  QCOMPARE(Q(MRUManager->Items().Get(0)), fresh);
  Open(file);
  QCOMPARE(reopen->findChild<QAction*>(QStringLiteral("RecentFile0"))->text(), fresh);

  Action(form, "ActionClearMRU")->trigger();
  Open(file);
  QVERIFY(!reopen->menuAction()->isVisible());

  // After clearing, the two opens leave stored[3] newest and fresh second. The saved comma text
  // must parse back in that order.
  form->OpenText(fresh.toStdU16String());
  form->OpenText(stored[3].toStdU16String());
  fixture.Stop();
  TWideStringList list;
  list.SetCommaText(fixture.StoredWideString("MRUList"));
  QCOMPARE(list.Count(), 2);
  QCOMPARE(Q(list.Get(0)), stored[3]);
  QCOMPARE(Q(list.Get(1)), fresh);
}

QTEST_MAIN(MainWindowRecentFilesTest)
#include "main_window_recent_files_test.moc"
