// The open dialog, driven without showing it: filters, initial folder, the
// chosen file, cancelling, the close query and the remembered folder.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "foundation/config_file.h"
#include "widgets/wide_open_dialog.h"

using namespace lexvarn;

namespace {

// FromQ lets test data written as QString feed the UTF-16 API of the dialog and of
// PromptForFileName.
std::u16string FromQ(const QString& s) { return s.toStdU16String(); }

// Picks `file` the way a user would: select it and press Open.
TFileDialogRunner Choose(const QString& file, QString* seenDirectory = nullptr) {
  // The runner stands in for showing the dialog. It records the folder the dialog opened in,
  // selects the file and invokes accept synchronously through DirectConnection, so result() is
  // already set when it is returned as the outcome Execute sees.
  return [file, seenDirectory](QFileDialog& dialog) {
    if (seenDirectory) *seenDirectory = dialog.directory().absolutePath();
    dialog.selectFile(file);
    QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
    return dialog.result();
  };
}

}  // namespace

// QTest calls initTestCase once before all slots and cleanup after each test slot, so dir_ and
// file_ are shared by every test.
class OpenDialogTest : public QObject {
  Q_OBJECT

 private:
  // The temporary directory and everything in it are removed when the test object is destroyed;
  // isValid is checked first because a failed creation leaves no usable path.
  QTemporaryDir dir_;
  // file_ is the absolute path of a one-byte file inside a non-ASCII subfolder, so every path
  // compared below must survive the round trip through UTF-16.
  QString file_;

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("Ελληνικά")));
    file_ = dir_.path() + QStringLiteral("/Ελληνικά/Текст 中文.txt");
    QFile f(file_);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  // Clearing the runner after every test keeps a later test from invoking a lambda that captured
  // locals of a test that has already returned.
  void cleanup() { SetFileDialogRunner(nullptr); }

  // Each filter is description|pattern pairs. Patterns split on ';' are appended in parentheses:
  // "Texts|*.txt;*.text" gives "Texts (*.txt *.text)". A description already ending in its pattern
  // is not repeated, "*.*" becomes "*", an empty pattern gives "(*)", and a description with no
  // '|' gives nothing.
  void nameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("descriptions with patterns")
        << "Text files (*.txt)|*.txt|All files (*.*)|*.*" << QStringList{"Text files (*.txt)", "All files (*)"};
    QTest::newRow("several patterns") << "Texts|*.txt;*.text" << QStringList{"Texts (*.txt *.text)"};
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("no pattern") << "Odd|" << QStringList{"Odd (*)"};
    QTest::newRow("description alone") << "Lonely" << QStringList();
  }
  void nameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(FileDialogNameFilters(FromQ(filter)), expected);
  }

  // One trailing slash or backslash is dropped, except for a root ("/" or "C:\"), where dropping
  // it would change the meaning; empty input stays empty.
  void setInitialDir_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("dir");
    QTest::newRow("trailing slash") << "/home/texts/"
                                    << "/home/texts";
    QTest::newRow("trailing backslash") << "C:\\Texts\\"
                                        << "C:\\Texts";
    QTest::newRow("drive root") << "C:\\"
                                << "C:\\";
    QTest::newRow("root") << "/"
                          << "/";
    QTest::newRow("no separator") << "/home/texts"
                                  << "/home/texts";
    QTest::newRow("empty") << ""
                           << "";
  }
  void setInitialDir() {
    QFETCH(QString, path);
    QFETCH(QString, dir);
    TWideOpenDialog dialog;
    dialog.SetInitialDir(FromQ(path));
    QCOMPARE(QString::fromStdU16String(dialog.InitialDir), dir);
  }

  // Every property set here is expected on the QFileDialog before the runner runs. FilterIndex 2
  // selects the second filter, so it counts from 1. ofFileMustExist becomes ExistingFile, and the
  // initial folder arrives without its trailing slash.
  void executeReturnsTheChosenFile() {
    TWideOpenDialog dialog;
    dialog.Title = u"Відкрити";
    dialog.Filter = u"All files (*.*)|*.*|Text files (*.txt)|*.txt";
    dialog.FilterIndex = 2;
    dialog.DefaultExt = u"txt";
    dialog.SetInitialDir(FromQ(dir_.path() + "/"));
    dialog.Options |= OpenOption(ofFileMustExist);
    bool checked = false;
    SetFileDialogRunner([&](QFileDialog& qt) {
      checked = true;
      // QCOMPARE and QVERIFY return void on failure, which cannot compile inside the int-returning
      // runner; an immediately invoked void lambda gives them somewhere to return.
      [&] {
        QCOMPARE(qt.windowTitle(), QString("Відкрити"));
        QCOMPARE(qt.fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(qt.acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(qt.defaultSuffix(), QString("txt"));
        QCOMPARE(qt.selectedNameFilter(), QString("Text files (*.txt)"));
        QCOMPARE(qt.directory().absolutePath(), QDir(dir_.path()).absolutePath());
        // Readable columns: details, with the name taking the free room.
        QCOMPARE(qt.viewMode(), QFileDialog::Detail);
        auto* tree = qt.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(tree);
        QCOMPARE(tree->header()->sectionResizeMode(0), QHeaderView::Stretch);
        QVERIFY(qt.width() >= 64 * QFontMetrics(qt.font()).averageCharWidth());
      }();
      // After the checks the file is still chosen, so Execute returns even when a check has
      // failed.
      return Choose(file_)(qt);
    });
    QVERIFY(dialog.Execute());
    QVERIFY(checked);
    // On acceptance FileName, the single entry of Files and GetFileName all hold the same path,
    // and FilterIndex keeps the filter the dialog showed.
    QCOMPARE(QString::fromStdU16String(dialog.FileName), file_);
    QCOMPARE(dialog.Files.Count(), 1);
    QCOMPARE(QString::fromStdU16String(dialog.Files.Get(0)), file_);
    QCOMPARE(dialog.GetFileName(), dialog.FileName);
    QCOMPARE(dialog.FilterIndex, 2);
  }

  // A rejected dialog makes Execute return false without touching FileName, and it leaves Files
  // empty.
  void cancelLeavesTheFields() {
    TWideOpenDialog dialog;
    dialog.FileName = u"before";
    SetFileDialogRunner([](QFileDialog&) { return int(QDialog::Rejected); });
    QVERIFY(!dialog.Execute());
    QCOMPARE(dialog.FileName, std::u16string(u"before"));
    QCOMPARE(dialog.Files.Count(), 0);
  }

  // OnCanClose gets the dialog as sender with Files already filled in. Setting canClose to false
  // makes accept leave the QFileDialog open, so its result is not Accepted, Execute fails and
  // Files is emptied again.
  void closeQueryKeepsTheDialogOpen() {
    TWideOpenDialog dialog;
    dialog.Options |= OpenOption(ofFileMustExist);
    std::u16string asked;
    dialog.OnCanClose = [&](void* sender, bool& canClose) {
      auto* d = static_cast<TWideOpenDialog*>(sender);
      asked = d->Files.Count() == 1 ? d->Files.Get(0) : u"";
      canClose = false;
    };
    bool stillOpen = false;
    SetFileDialogRunner([&](QFileDialog& qt) {
      qt.selectFile(file_);
      QMetaObject::invokeMethod(&qt, "accept", Qt::DirectConnection);
      stillOpen = qt.result() != QDialog::Accepted;
      return qt.result();
    });
    QVERIFY(!dialog.Execute());
    QVERIFY(stillOpen);
    QCOMPARE(QString::fromStdU16String(asked), file_);
    QCOMPARE(dialog.Files.Count(), 0);
  }

  // PromptForFileName reads and writes the key "LastFolder" in the global ConfigFile. The first
  // call has nothing stored and opens the default folder; on success it stores the chosen file's
  // folder with a trailing separator, and the next call opens there.
  void promptRemembersTheFolder() {
    const QString cfg = dir_.path() + "/Lexvarn.cfg";
    // The global is deleted and set back to null further down, so no other code is left holding a
    // freed pointer.
    ConfigFile = new TConfigFile(FromQ(cfg));
    const QString defaultFolder = dir_.path();
    QString seen;
    SetFileDialogRunner(Choose(file_, &seen));
    std::u16string chosen;
    // The default folder is passed with a trailing slash but compared through absolutePath, which
    // has none.
    QVERIFY(PromptForFileName(u"Open", u"Texts|*.txt", u"txt", chosen, "LastFolder", FromQ(defaultFolder + "/")));
    QCOMPARE(seen, QDir(defaultFolder).absolutePath());
    QCOMPARE(QString::fromStdU16String(chosen), file_);
    const QString folder = dir_.path() + "/Ελληνικά/";
    QCOMPARE(QString::fromStdU16String(ConfigFile->ReadWideString("LastFolder", u"")), folder);
    // The next prompt starts in the remembered folder.
    QVERIFY(PromptForFileName(u"Open", u"Texts|*.txt", u"txt", chosen, "LastFolder", FromQ(defaultFolder)));
    QCOMPARE(seen, QDir(folder).absolutePath());
    // Cancelling changes nothing.
    SetFileDialogRunner([](QFileDialog&) { return int(QDialog::Rejected); });
    std::u16string untouched = u"keep";
    // On cancel the function returns false and leaves the caller's string as it was.
    QVERIFY(!PromptForFileName(u"Open", u"", u"", untouched, "LastFolder", FromQ(defaultFolder)));
    QCOMPARE(untouched, std::u16string(u"keep"));
    delete ConfigFile;
    ConfigFile = nullptr;
    // Without a configuration the default folder is used.
    SetFileDialogRunner(Choose(file_, &seen));
    QVERIFY(PromptForFileName(u"Open", u"", u"", chosen, "LastFolder", FromQ(defaultFolder)));
    QCOMPARE(seen, QDir(defaultFolder).absolutePath());
  }
};

QTEST_MAIN(OpenDialogTest)
#include "open_dialog_test.moc"
