// Languages added from sample text: Recognition > Add language... builds one
// into the user database, F9 finds it, a new window reads it again, Remove
// added language... takes it out; faulty input and a damaged file are
// reported and change nothing.
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "engine/languages.h"
#include "foundation/language_manager.h"
#include "foundation/platform_system.h"
#include "foundation/text_encoding.h"
#include "shell/added_languages.h"
#include "shell/form_add_language.h"
#include "shell/release_texts.h"
#include "shell/text_area.h"
#include "tests/shell/main_window_fixture.h"

using namespace lexvarn;
using namespace lexvarn::main_window;

namespace {

// Text of an invented language: words of two to four syllables picked by a
// fixed sequence, a full stop after every twelfth.
std::u16string InventedText(int words, uint32_t seed) {
  static const char16_t* const syllables[] = {u"kwa", u"lo",  u"mi", u"tsu", u"nex", u"rao",
                                              u"shi", u"pyo", u"vu", u"zet", u"qil", u"ju"};
  uint32_t state = seed;
  auto pick = [&](uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  std::u16string text;
  for (int w = 0; w < words; ++w) {
    if (w > 0) text += u' ';
    const uint32_t count = 2 + pick(3);
    for (uint32_t i = 0; i < count; ++i) text += syllables[pick(12)];
    if (w % 12 == 11) text += u'.';
  }
  return text;
}

// A name outside ASCII: shown as the user wrote it in every list.
const QString kName = QStringLiteral("Kwalomiañ");

void Recognize(TFormMain* form, const std::u16string& text) {
  form->TextArea->SetText(text);
  Action(form, "ActionRecognize")->trigger();
}

}  // namespace

class MainWindowAddedLanguagesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void addedLanguageIsRecognisedSurvivesARestartAndIsRemoved();
  void faultyInputIsRefusedWithAMessage_data();
  void faultyInputIsRefusedWithAMessage();
  void damagedUserDatabaseIsReportedAndLeftOut();

 private:
  QTemporaryDir dataHome_;
};

void MainWindowAddedLanguagesTest::initTestCase() {
  // Nothing reaches the real data folder, should a copy not count as portable.
  qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
}

void MainWindowAddedLanguagesTest::addedLanguageIsRecognisedSurvivesARestartAndIsRemoved() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  QAction* remove = Action(form, "ActionRemoveAddedLanguage");
  Open(Menu(form, "MenuRecognition"));
  QVERIFY(!remove->isEnabled());

  // Recognition > Add language... with the text area as the sample.
  form->TextArea->SetText(InventedText(3000, 1));
  QString amount;
  bool added = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TFormAddLanguage*>(QApplication::activeModalWidget());
    if (!dialog) return;
    amount = dialog->AmountLabel->text();
    dialog->NameEdit->setText(kName);
    dialog->IsoEdit->setText(QStringLiteral("qaa"));
    added = dialog->AddLanguage();
  });
  Action(form, "ActionAddLanguage")->trigger();
  QVERIFY(added);
  QVERIFY2(amount.contains(QStringLiteral("3000")), qPrintable(amount));
  QVERIFY(fixture.Messages().empty());
  QCOMPARE(Languages->Count(), 4);
  QCOMPARE(LanguageCountText(), std::u16string(u"4"));
  QVERIFY(Action(form, "ActionAllLanguages")->text().contains(QStringLiteral("4")));
  QVERIFY(QFile::exists(Q(Utf8ToUtf16(UserDatabasePath()))));
  QVERIFY(Q(Utf8ToUtf16(UserDatabasePath())).startsWith(fixture.FolderQ()));
  Recognize(form, InventedText(30, 2));
  QTRY_COMPARE(form->Result().Language, 3);
  QVERIFY2(ResultCaption(form).contains(kName), qPrintable(ResultCaption(form)));
  Recognize(form, kEnglishText);
  QTRY_COMPARE(form->Result().Language, kEnglish);

  // A new window reads the user database again.
  fixture.Stop();
  QCOMPARE(Languages->Count(), 3);
  QVERIFY(fixture.Start());
  form = fixture.Form();
  QCOMPARE(Languages->Count(), 4);
  Recognize(form, InventedText(30, 3));
  QTRY_COMPARE(form->Result().Language, 3);
  remove = Action(form, "ActionRemoveAddedLanguage");
  Open(Menu(form, "MenuRecognition"));
  QVERIFY(remove->isEnabled());

  // Remove: the list offers the added language, the question is answered Yes.
  QStringList offered;
  QTimer::singleShot(0, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* input = qobject_cast<QInputDialog*>(window); input && input->isVisible()) {
        offered = input->comboBoxItems();
        input->accept();
      }
    }
  });
  std::vector<std::u16string> questions;
  const TMessageBoxHook previous =
      SetMessageBoxHook([&](const std::u16string& text, const std::u16string&, TMessageButtons, TMessageIcon) {
        questions.push_back(text);
        return TMessageResult::Yes;
      });
  remove->trigger();
  SetMessageBoxHook(previous);
  QCOMPARE(offered, QStringList{kName});
  QCOMPARE(questions.size(), std::size_t{1});
  QVERIFY(Q(questions[0]).contains(kName));
  QCOMPARE(Languages->Count(), 3);
  QVERIFY(!QFile::exists(Q(Utf8ToUtf16(UserDatabasePath()))));
  QVERIFY(!remove->isEnabled());
  // The answer naming the removed language is gone.
  QCOMPARE(ResultCaption(form), Q(Translate(u"SEnterText")));
  Recognize(form, kEsperantoText);
  QTRY_COMPARE(form->Result().Language, kEsperanto);
}

void MainWindowAddedLanguagesTest::faultyInputIsRefusedWithAMessage_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("script");
  QTest::addColumn<QString>("sample");
  QTest::addColumn<QString>("key");
  const QString invented = Q(InventedText(3000, 1));
  QTest::newRow("no name") << QString() << QString() << invented << QStringLiteral("SAddLanguageNoName");
  QTest::newRow("name taken") << QStringLiteral("esperanto") << QString() << invented
                              << QStringLiteral("SAddLanguageNameTaken");
  QTest::newRow("empty sample") << QStringLiteral("Kwalomian") << QString() << QString()
                                << QStringLiteral("SAddLanguageEmpty");
  QTest::newRow("no letters") << QStringLiteral("Kwalomian") << QString() << QStringLiteral("12 34, 56! ").repeated(500)
                              << QStringLiteral("SAddLanguageNoLetters");
  QTest::newRow("too short") << QStringLiteral("Kwalomian") << QString() << Q(InventedText(300, 1))
                             << QStringLiteral("SAddLanguageTooShort");
  QTest::newRow("other script") << QStringLiteral("Kwalomian") << QStringLiteral("Cyrl") << invented
                                << QStringLiteral("SAddLanguageOtherScript");
}

void MainWindowAddedLanguagesTest::faultyInputIsRefusedWithAMessage() {
  QFETCH(QString, name);
  QFETCH(QString, script);
  QFETCH(QString, sample);
  QFETCH(QString, key);
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormAddLanguage dialog(fixture.Form(), sample.toStdU16String());
  dialog.NameEdit->setText(name);
  if (!script.isEmpty()) dialog.ScriptCombo->setCurrentIndex(dialog.ScriptCombo->findText(script));
  QVERIFY(!dialog.AddLanguage());
  QCOMPARE(fixture.Messages().size(), std::size_t{1});
  // The fixed part of the message, before any value put into it.
  const QString fixed = Q(Translate(key.toStdU16String())).section(QStringLiteral("%s"), 0, 0);
  QVERIFY2(Q(fixture.Messages()[0].Text).contains(fixed), qPrintable(Q(fixture.Messages()[0].Text)));
  QCOMPARE(Languages->Count(), 3);
  QVERIFY(!QFile::exists(Q(Utf8ToUtf16(UserDatabasePath()))));
}

void MainWindowAddedLanguagesTest::damagedUserDatabaseIsReportedAndLeftOut() {
  TShellFixture fixture;
  const QString path = fixture.FolderQ() + QStringLiteral("added-languages.lrdb");
  WriteFile(path, QByteArray("\x03\x00\x09", 3));
  QVERIFY(fixture.Start());
  QCOMPARE(fixture.Messages().size(), std::size_t{1});
  const QString text = Q(fixture.Messages()[0].Text);
  QVERIFY2(text.contains(path) && text.contains(QStringLiteral("offset")), qPrintable(text));
  QCOMPARE(Languages->Count(), 3);
  Recognize(fixture.Form(), kRussianText);
  QTRY_COMPARE(fixture.Form()->Result().Language, kRussian);
  // The damaged file stays for the user to look at.
  QVERIFY(QFile::exists(path));
}

QTEST_MAIN(MainWindowAddedLanguagesTest)
#include "main_window_added_languages_test.moc"
