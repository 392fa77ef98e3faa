#pragma once
// Recognition > Add language...: the name, native name, ISO 639-3 code and
// script of a language the database lacks, and its sample text (from the
// text area or from files). OK builds its profile into the user database.
// Recognition > Remove added language... lists the added ones.

#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace lexvarn {

class TFormAddLanguage : public QDialog {
  Q_OBJECT

 public:
  // text_area: the text of the main window's text area.
  TFormAddLanguage(QWidget* owner, std::u16string text_area);

  // Takes text as the sample and shows its amount.
  void SetSample(std::u16string text);
  // Checks the fields and the sample; when they do, adds the language and
  // closes the window. Each fault is shown in a message box.
  bool AddLanguage();

  QLineEdit* NameEdit = nullptr;
  QLineEdit* NativeNameEdit = nullptr;
  QLineEdit* IsoEdit = nullptr;
  QComboBox* ScriptCombo = nullptr;
  QPushButton* FromTextButton = nullptr;
  QPushButton* FromFilesButton = nullptr;
  QLabel* AmountLabel = nullptr;

 private:
  void ReadFiles();
  std::string ChosenScript() const;

  std::u16string text_area_;
  std::u16string sample_;
};

// Shows the window; true when a language was added.
bool ShowAddLanguage(QWidget* owner, std::u16string text_area);

// The added language chosen and confirmed for removal in a list; removes it.
// true when one was removed.
bool ShowRemoveAddedLanguage(QWidget* owner);

}  // namespace lexvarn
