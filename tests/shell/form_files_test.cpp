// The window that recognises many files: rows for every file (binary,
// unreadable, empty, a link loop), sorting, the saved list, the list filling
// while the workers run, Cancel, and a double-click opening the file.
#include <unistd.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "foundation/config_file.h"
#include "foundation/language_manager.h"
#include "foundation/text_encoding.h"
#include "presentation/result_pieces.h"
#include "shell/form_files.h"
#include "shell/form_main.h"
#include "shell/text_area.h"
#include "tests/shell/shell_fixture.h"
#include "widgets/virtual_string_list.h"

using namespace lexvarn;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray Utf8(const char16_t* text) { return QString::fromStdU16String(text).toUtf8(); }

QByteArray Utf16Le(const char16_t* text) {
  const std::u16string s = text;
  QByteArray bytes("\xff\xfe", 2);
  for (const char16_t unit : s) {
    bytes.append(static_cast<char>(unit & 0xFF));
    bytes.append(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::u16string Name(int index) { return LanguageDisplayName(*Languages, *LanguageManager, index); }

// The row whose file ends in tail; -1 without one.
int RowOf(TFormFiles* form, const std::string& tail) {
  for (int r = 0; r < form->RowCount(); ++r) {
    const std::string& path = form->RowPath(r);
    if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0) return r;
  }
  return -1;
}

}  // namespace

class FormFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void rowsOfATree();
  void fillsWhileWorkingAndCancels();
};

void FormFilesTest::rowsOfATree() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  const QString root = fixture.FolderQ() + QStringLiteral("tree/");
  WriteFile(root + QStringLiteral("a/english.txt"), Utf8(kEnglishText));
  WriteFile(root + QStringLiteral("a/b/russian16.txt"), Utf16Le(kRussianText));
  WriteFile(root + QStringLiteral("esperanto.txt"), Utf8(kEsperantoText));
  WriteFile(root + QStringLiteral("empty.txt"), QByteArray());
  WriteFile(root + QStringLiteral("image.bin"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  QVERIFY(QFile::link(QStringLiteral("nowhere"), root + QStringLiteral("gone.txt")));
  QVERIFY(QFile::link(QStringLiteral(".."), root + QStringLiteral("a/b/loop")));

  // The menu item opens the window; a double-click opens a row's file in the main window.
  TFormMain* main = fixture.Form();
  main->findChild<QAction*>(QStringLiteral("ActionRecognizeFiles"))->trigger();
  TFormFiles* form = ShowFilesWindow();
  form->Recognize({root.toStdString()}, true);
  QTRY_VERIFY_WITH_TIMEOUT(!form->Running(), 30000);
  QCOMPARE(form->RowCount(), 6);

  struct Expected {
    const char* tail;
    std::u16string language;
    std::u16string error;
  };
  const Expected expected[] = {
      {"/a/english.txt", Name(kEnglish), u""},         {"/a/b/russian16.txt", Name(kRussian), u""},
      {"/esperanto.txt", Name(kEsperanto), u""},       {"/empty.txt", Translate(u"SFileNotRecognized"), u""},
      {"/image.bin", u"", Translate(u"SFileNotText")},
  };
  for (const Expected& e : expected) {
    const int row = RowOf(form, e.tail);
    QVERIFY2(row >= 0, e.tail);
    QCOMPARE(form->CellText(row, TFormFiles::fcLanguage), e.language);
    QCOMPARE(form->CellText(row, TFormFiles::fcError), e.error);
  }
  QCOMPARE(form->CellText(RowOf(form, "/a/b/russian16.txt"), TFormFiles::fcEncoding), u"UTF-16 LE");
  const int gone = RowOf(form, "/gone.txt");
  QVERIFY(gone >= 0);
  QVERIFY(form->CellText(gone, TFormFiles::fcError).find(u"No such file") != std::u16string::npos);
  // The paths' order: a folder's entries by name, the loop not entered.
  QVERIFY(form->RowPath(0).ends_with("/a/b/russian16.txt"));
  QVERIFY(form->SummaryText().find(Name(kEnglish) + u": 1") != std::u16string::npos);

  // Sorting by size, largest first, and back by path.
  form->SortBy(TFormFiles::fcSize, true);
  QVERIFY(form->CellText(0, TFormFiles::fcSize) != u"0");
  QCOMPARE(form->CellText(form->RowCount() - 1, TFormFiles::fcSize), u"0");
  form->List->header()->sectionClicked(TFormFiles::fcLanguage);
  QVERIFY(form->CellText(0, TFormFiles::fcLanguage).empty());  // rows without a language first

  // The list saved as shown, a header line first.
  const QString tsv = fixture.FolderQ() + QStringLiteral("list.tsv");
  const QString csv = fixture.FolderQ() + QStringLiteral("list.csv");
  QVERIFY(form->SaveList(tsv.toStdString(), false));
  QVERIFY(form->SaveList(csv.toStdString(), true));
  QFile saved(tsv);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = saved.readAll().split('\n');
  QCOMPARE(lines.size(), 8);  // header, six rows, the end
  QVERIFY(lines[0].startsWith(
      QString::fromStdU16String(Translate(u"SColumnFile") + u"\t" + Translate(u"SColumnLanguage") + u"\t").toUtf8()));
  QCOMPARE(lines[1].split('\t').size(), TFormFiles::fcCount);
  QVERIFY(lines[1].startsWith(QByteArray::fromStdString(form->RowPath(0))));
  QFile savedCsv(csv);
  QVERIFY(savedCsv.open(QIODevice::ReadOnly));
  QCOMPARE(savedCsv.readAll().count("\r\n"), 7);

  form->List->doubleClicked(form->List->model()->index(RowOf(form, "/esperanto.txt"), 0));
  QCOMPARE(main->TextArea->Text(), std::u16string(kEsperantoText));
  // Closed, the window goes and its position stays in the configuration.
  const QPointer<TFormFiles> guard(form);
  form->close();
  QTRY_VERIFY(guard.isNull());
  fixture.Stop();
  QVERIFY(fixture.StoredInteger("FormFiles.Width", 0) > 0);
}

void FormFilesTest::fillsWhileWorkingAndCancels() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  // One long file named many times: far more work than the test waits for.
  const QString path = fixture.FolderQ() + QStringLiteral("long.txt");
  WriteFile(path, Utf8(kEnglishText).repeated(200000 / static_cast<int>(std::u16string(kEnglishText).size()) + 1));
  const std::vector<std::string> inputs(100000, path.toStdString());
  std::unique_ptr<TFormFiles> form(TFormBase::Create<TFormFiles>());
  form->show();
  form->Recognize(inputs, false);
  QTRY_VERIFY_WITH_TIMEOUT(form->RowCount() > 0, 30000);
  QVERIFY(form->Running());
  QVERIFY(form->CancelButton->isEnabled());
  const int seen = form->RowCount();
  QTRY_VERIFY_WITH_TIMEOUT(form->RowCount() > seen, 30000);  // more rows come while it runs
  QTest::mouseClick(form->CancelButton, Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!form->Running(), 10000);
  QVERIFY(!form->CancelButton->isEnabled());
  QVERIFY(form->RowCount() < static_cast<int>(inputs.size()));
  QCOMPARE(form->CellText(0, TFormFiles::fcLanguage), Name(kEnglish));
  form.reset();
  fixture.Stop();
}

QTEST_MAIN(FormFilesTest)
#include "form_files_test.moc"
