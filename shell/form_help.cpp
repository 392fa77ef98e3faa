/*
 * Builds the modal Help window: a display-only list whose rows are pulled one by one from
 * HelpLines, and a Close button. Loaded makes the controls at design size with resizing off,
 * FormCreate scales the smallest size, and UpdateTexts sets the caption, fixed font and resizing
 * before laying out through ArrangeControls. LoadLines fills HelpLines and gives the list its row
 * count, after which OnGetText reads each shown row by index. ShowHelp creates, captions, loads
 * and shows the window, and its unique_ptr deletes the window when ShowModal returns.
 */
#include "shell/form_help.h"

#include <memory>

#include "foundation/language_manager.h"
#include "foundation/platform_files.h"
#include "shell/modal_window.h"
#include "shell/release_texts.h"
#include "shell/shell_settings.h"
#include "widgets/ka_app.h"
#include "widgets/virtual_string_list.h"
#include "widgets/wide_factories.h"

namespace lexvarn {

namespace {

constexpr int kClientWidth = 520;
constexpr int kClientHeight = 370;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 25;
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 240;

}  // namespace

TFormHelp::TFormHelp(QWidget* owner) : TDialogForm(owner) {}

TFormHelp::~TFormHelp() {
  delete HelpLines;
  HelpLines = nullptr;
}

void TFormHelp::Loaded() {
  SetResizable(false);
  SetPlacement(TPlacement::DesktopCenter);
  resize(kClientWidth, kClientHeight);
  setMinimumSize(kMinWidth, kMinHeight);

  HelpList = new TVirtualStringTree(this);
  HelpList->setObjectName(QStringLiteral("HelpList"));
  HelpList->SetDisplayOnly(true);
  HelpList->setHeaderHidden(true);
  // The list holds no text of its own; each row asks for its line when drawn, and the bound check
  // covers a list with rows but no lines yet.
  HelpList->OnGetText = [this](void*, int node, int, std::u16string& text) {
    if (HelpLines && node < HelpLines->Count()) text = HelpLines->Get(node);
  };

  CreateCloseButton(410, 340, kButtonWidth, kButtonHeight);

  TFormBase::Loaded();
}

void TFormHelp::FormCreate() {
  // The smallest size grows with the scale, as every design size does.
  setMinimumSize(KaApp->Scale(kMinWidth), KaApp->Scale(kMinHeight));
  TDialogForm::FormCreate();
}

void TFormHelp::UpdateTexts() {
  TFormBase::UpdateTexts();
  CloseButton->SetCaption(Translate(u"SButtonClose"));
  HelpList->setFont(KaApp->FixedFont);
  if (!HelpLines) HelpLines = new TWideStringList();
  // Loaded turned resizing off while the design size was set; it is turned on only once the texts
  // are in place.
  SetResizable(true);
  Rearrange();
}

void TFormHelp::ArrangeControls() {
  const int m = KaApp->Margin();
  const int w = width();
  const int h = height();
  const int bh = KaApp->Scale(kButtonHeight);
  const int bw = CloseButton->PreferredWidth(kButtonWidth);
  // The list takes everything above the button row: with a margin of 8, a height of 370 and a
  // button height of 25, it is 370 - 24 - 25 = 321 pixels high.
  HelpList->setGeometry(m, m, w - 2 * m, h - 3 * m - bh);
  CloseButton->setGeometry(w - m - bw, h - m - bh, bw, bh);
}

void TFormHelp::LoadLines(const std::u16string& fileName) {
  if (!HelpLines) HelpLines = new TWideStringList();
  HelpLines->Clear();
  if (!fileName.empty() && FileSystem().FileExists(fileName)) HelpLines->LoadFromFile(fileName);
  // Release placeholders in the lines are filled before the row count is taken.
  FillReleaseFields(*HelpLines);
  HelpList->SetRootNodeCount(HelpLines->Count());
}

std::u16string CurrentHelpFile() {
  // With no current translation, only the data folder is returned, with no file name in it.
  if (!LanguageManager || LanguageManager->CurrentIndex() < 0) return DataFolder;
  return DataFolder + LanguageManager->Current().Help;
}

void ShowHelp(const std::u16string& captionKey, const std::u16string& fileName) {
  std::unique_ptr<TFormHelp> form(TFormBase::Create<TFormHelp>());
  form->SetCaption(Translate(captionKey));
  form->LoadLines(fileName);
  ShowModal(form.get());
}

}  // namespace lexvarn
