// TFormHelp: the Help window — the lines of the current translation's help
// file in a list, and a Close button.
#pragma once

#include <string>

#include "foundation/wide_string_list.h"
#include "shell/form_dialog.h"

namespace lexvarn {

class TVirtualStringTree;

class TFormHelp : public TDialogForm {
  Q_OBJECT

 public:
  ~TFormHelp() override;

  void UpdateTexts() override;
  void ArrangeControls() override;
  // Loads the lines of a UTF-16 text file (none when it does not exist) and
  // gives the list one row per line.
  void LoadLines(const std::u16string& fileName);

  TWideStringList* HelpLines = nullptr;
  TVirtualStringTree* HelpList = nullptr;

 protected:
  friend class TFormBase;
  explicit TFormHelp(QWidget* owner = nullptr);

  void Loaded() override;
  void FormCreate() override;
};

// Opens the Help window modally, captioned with the translation of
// captionKey, showing the lines of fileName.
void ShowHelp(const std::u16string& captionKey, const std::u16string& fileName);
// The help file of the current translation: its HELP value in the data
// folder (beside the executable, or <prefix>/share/lexvarn/ when installed),
// where its translation file lies too.
std::u16string CurrentHelpFile();

}  // namespace lexvarn
