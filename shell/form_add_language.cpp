/*
 * A dialog that adds a language built from a sample text. The sample starts as the main text
 * area's text and can be replaced from that area again or from chosen files. Each change of sample
 * or script builds a profile only to show its word and letter counts. On OK, AddLanguage checks
 * the names, the ISO code and then the sample against the known languages, warns and focuses the
 * field concerned at the first problem, and accepts the dialog only when AddLanguageFromSample
 * succeeds. ShowRemoveAddedLanguage lets the user pick one added language, asks for confirmation
 * and removes it.
 */
#include "shell/form_add_language.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

#include "engine/profile/language_profile.h"
#include "foundation/language_manager.h"
#include "foundation/platform_system.h"
#include "foundation/text_encoding.h"
#include "shell/added_languages.h"
#include "shell/text_file_input.h"

namespace lexvarn {

namespace {

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }
QString T(const char16_t* key) { return Q(Translate(key)); }

// The translation of key with each "%s" in turn replaced by a value.
std::u16string Fill(const char16_t* key, std::initializer_list<std::u16string> values) {
  std::u16string text = Translate(key);
  // The search resumes after each inserted value, so a value that itself contains "%s" is not
  // replaced, and values beyond the last placeholder are ignored; for example, "%s words, %s
  // letters" filled with {"12", "40"} gives "12 words, 40 letters".
  std::size_t from = 0;
  for (const std::u16string& value : values) {
    const std::size_t at = text.find(u"%s", from);
    if (at == std::u16string::npos) break;
    text.replace(at, 2, value);
    from = at + value.size();
  }
  return text;
}

std::u16string Number(std::size_t n) { return QString::number(static_cast<qulonglong>(n)).toStdU16String(); }

void Warn(const std::u16string& text) {
  ShowPlatformMessageBox(text, Translate(u"SAddLanguageCaption"), TMessageButtons::Ok, TMessageIcon::Warning);
}

}  // namespace

TFormAddLanguage::TFormAddLanguage(QWidget* owner, std::u16string text_area)
    : QDialog(owner), text_area_(std::move(text_area)) {
  setObjectName(QStringLiteral("FormAddLanguage"));
  setWindowTitle(T(u"SAddLanguageCaption"));
  NameEdit = new QLineEdit(this);
  NativeNameEdit = new QLineEdit(this);
  IsoEdit = new QLineEdit(this);
  // The ISO field takes at most three characters.
  IsoEdit->setMaxLength(3);
  ScriptCombo = new QComboBox(this);
  // The first item carries an empty string as its data, so ChosenScript returns "" while it is
  // selected.
  ScriptCombo->addItem(T(u"SAddLanguageScriptOfSample"), QString());
  for (const std::string& script : BaseScripts())
    ScriptCombo->addItem(QString::fromStdString(script), QString::fromStdString(script));
  FromTextButton = new QPushButton(T(u"SAddLanguageFromText"), this);
  FromFilesButton = new QPushButton(T(u"SAddLanguageFromFiles"), this);
  AmountLabel = new QLabel(this);
  AmountLabel->setWordWrap(true);

  auto* form = new QFormLayout;
  form->addRow(T(u"SAddLanguageName"), NameEdit);
  form->addRow(T(u"SAddLanguageNativeName"), NativeNameEdit);
  form->addRow(T(u"SAddLanguageIso"), IsoEdit);
  form->addRow(T(u"SAddLanguageScript"), ScriptCombo);
  auto* sources = new QHBoxLayout;
  sources->addWidget(FromTextButton);
  sources->addWidget(FromFilesButton);
  form->addRow(T(u"SAddLanguageSample"), sources);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(AmountLabel);
  layout->addWidget(buttons);

  connect(FromTextButton, &QPushButton::clicked, this, [this] { SetSample(text_area_); });
  connect(FromFilesButton, &QPushButton::clicked, this, [this] { ReadFiles(); });
  // A change of script recounts the current sample; SetSample receives a copy of sample_ and moves
  // it back into place.
  connect(ScriptCombo, &QComboBox::currentIndexChanged, this, [this] { SetSample(sample_); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { AddLanguage(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  SetSample(text_area_);
}

std::string TFormAddLanguage::ChosenScript() const { return ScriptCombo->currentData().toString().toStdString(); }

void TFormAddLanguage::SetSample(std::u16string text) {
  sample_ = std::move(text);
  const profile::TAddedProfileOptions options;
  // Counting here passes no known languages and the default options; only the word and letter
  // counts are used.
  const profile::TAddedProfile found = profile::BuildAddedProfile(sample_, ChosenScript(), {}, options);
  std::u16string shown = Fill(u"SAddLanguageAmount", {Number(found.Words), Number(found.Letters)});
  // The shortness note appears only when both counts are below their minimums, so enough of either
  // one is sufficient.
  if (found.Words < options.MinWords && found.Letters < options.MinLetters) {
    shown += u"\n" + Fill(u"SAddLanguageTooShort", {Number(options.MinWords), Number(options.MinLetters)});
  }
  AmountLabel->setText(Q(shown));
}

void TFormAddLanguage::ReadFiles() {
  const QStringList paths = QFileDialog::getOpenFileNames(this, T(u"SAddLanguageFromFiles"));
  // When the file dialog is cancelled, the current sample stays unchanged.
  if (paths.isEmpty()) return;
  std::u16string text;
  for (const QString& path : paths) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      Warn(Fill(u"SAddLanguageFileUnread", {path.toStdU16String()}));
      // One unreadable file ends the reading: the sample keeps its old text and nothing is kept
      // from the files already read.
      return;
    }
    const QByteArray bytes = file.readAll();
    text += DecodeFileText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), false).Text;
    // Each file ends with a newline, so the last word of one file and the first word of the next
    // stay separate.
    text += u'\n';
  }
  SetSample(std::move(text));
}

bool TFormAddLanguage::AddLanguage() {
  profile::TNewLanguage language;
  language.Name = NameEdit->text().trimmed().toStdString();
  language.NativeName = NativeNameEdit->text().trimmed().toStdString();
  language.Iso639_3 = IsoEdit->text().trimmed().toStdString();
  language.Script = ChosenScript();
  language.Sources = "sample text";
  if (language.Name.empty()) {
    Warn(Translate(u"SAddLanguageNoName"));
    NameEdit->setFocus();
    return false;
  }
  // The native name is checked for clashes only when it is given.
  if (LanguageNameTaken(language.Name) || (!language.NativeName.empty() && LanguageNameTaken(language.NativeName))) {
    Warn(Fill(u"SAddLanguageNameTaken", {NameEdit->text().trimmed().toStdU16String()}));
    NameEdit->setFocus();
    return false;
  }
  // An empty ISO code is allowed; only a non-empty one must be valid.
  if (!language.Iso639_3.empty() && !profile::IsIso639_3(language.Iso639_3)) {
    Warn(Translate(u"SAddLanguageBadIso"));
    IsoEdit->setFocus();
    return false;
  }
  const std::vector<profile::TKnownLanguage> known = KnownLanguages();
  // Unlike the counting in SetSample, this build gets the known languages, and its Problem decides
  // whether the language is added.
  const profile::TAddedProfile found = profile::BuildAddedProfile(sample_, language.Script, known);
  switch (found.Problem) {
    case profile::TSampleProblem::None:
      break;
    case profile::TSampleProblem::Empty:
      Warn(Translate(u"SAddLanguageEmpty"));
      return false;
    case profile::TSampleProblem::NoLetters:
      Warn(Translate(u"SAddLanguageNoLetters"));
      return false;
    case profile::TSampleProblem::TooShort: {
      const profile::TAddedProfileOptions options;
      Warn(Fill(u"SAddLanguageAmount", {Number(found.Words), Number(found.Letters)}) + u"\n" +
           Fill(u"SAddLanguageTooShort", {Number(options.MinWords), Number(options.MinLetters)}));
      return false;
    }
    case profile::TSampleProblem::OtherScript:
      Warn(Fill(u"SAddLanguageOtherScript", {Utf8ToUtf16(found.Script)}));
      return false;
    case profile::TSampleProblem::UnknownScript:
      Warn(Translate(u"SAddLanguageUnknownScript"));
      ScriptCombo->setFocus();
      return false;
  }
  std::string error;
  // On failure the dialog stays open with every field as entered.
  if (!AddLanguageFromSample(language, sample_, &error)) {
    Warn(Fill(u"SAddLanguageFailed", {Utf8ToUtf16(error)}));
    return false;
  }
  // The dialog is accepted only after the language has been added, so ShowAddLanguage returns true
  // only in that case.
  accept();
  return true;
}

bool ShowAddLanguage(QWidget* owner, std::u16string text_area) {
  TFormAddLanguage form(owner, std::move(text_area));
  return form.exec() == QDialog::Accepted;
}

bool ShowRemoveAddedLanguage(QWidget* owner) {
  QStringList names;
  for (const profile::TUserLanguage& language : AddedLanguages().Languages) {
    names << QString::fromStdString(language.Record.Name);
  }
  // With no added languages, no dialog is shown and false is returned.
  if (names.isEmpty()) return false;
  bool chosen = false;
  // The list is not editable, so only a listed name can be returned.
  const QString name = QInputDialog::getItem(owner, T(u"SRemoveAddedLanguageCaption"), T(u"SRemoveAddedLanguagePrompt"),
                                             names, 0, false, &chosen);
  if (!chosen || name.isEmpty()) return false;
  const std::u16string caption = Translate(u"SRemoveAddedLanguageCaption");
  if (ShowPlatformMessageBox(Fill(u"SRemoveAddedLanguageConfirm", {name.toStdU16String()}), caption,
                             TMessageButtons::YesNo, TMessageIcon::Question) != TMessageResult::Yes) {
    return false;
  }
  std::string error;
  // The language is removed by its record name, the same text that was shown in the list.
  if (!RemoveAddedLanguage(name.toStdString(), &error)) {
    ShowPlatformMessageBox(Fill(u"SRemoveAddedLanguageFailed", {Utf8ToUtf16(error)}), caption, TMessageButtons::Ok,
                           TMessageIcon::Error);
    return false;
  }
  return true;
}

}  // namespace lexvarn
