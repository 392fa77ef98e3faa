// TFormAbout: the About window — product facts with web and mail buttons, the
// version history, the acknowledgements and the maze walk, on four tabs.
#pragma once

#include <QDate>
#include <memory>
#include <string>

#include "foundation/wide_string_list.h"
#include "shell/form_dialog.h"

namespace lexvarn {

class TLabyrinth;
class TQTimer;
class TVirtualStringList;
class TVirtualStringTree;
class TWideButton;
class TWideLabel;
class TWidePageControl;
class TWidePaintBox;
class TWidePanel;
class TWideTabSheet;

// The product's version and release date are the release's
// (shell/release_texts.h).

// A date in the short form of the conventions of a language (a Windows
// primary language identifier such as 0x19), without user overrides.
std::u16string ShortDateText(const QDate& date, int languageId);

class TFormAbout : public TDialogForm {
  Q_OBJECT

 public:
  ~TFormAbout() override;

  void UpdateTexts() override;
  void ArrangeControls() override;
  // The History and Thanks lists get one row per line of their files.
  void UpdateLineCounts();

  std::unique_ptr<TLabyrinth> Maze;
  TWideStringList* HistoryLines = nullptr;
  TWideStringList* ThanksLines = nullptr;
  TWidePageControl* PageControl = nullptr;
  TWideTabSheet* AboutSheet = nullptr;
  TWideTabSheet* HistorySheet = nullptr;
  TWideTabSheet* ThanksSheet = nullptr;
  TWideTabSheet* LabyrinthSheet = nullptr;
  TQTimer* MazeTimer = nullptr;
  TVirtualStringTree* HistoryList = nullptr;
  TVirtualStringTree* ThanksList = nullptr;
  TWidePaintBox* MazeView = nullptr;
  TVirtualStringList* InfoList = nullptr;
  TWidePanel* InfoPanel = nullptr;
  TWideLabel* InfoLabel = nullptr;
  TWideButton* WebButton = nullptr;
  TWideButton* MailButton = nullptr;

 protected:
  friend class TFormBase;
  explicit TFormAbout(QWidget* owner = nullptr);

  void Loaded() override;
  void FormCreate() override;

 private:
  void MazeTimerTick();
  // Grows the window (within the screen) until the tabs, the facts and the
  // info text fit in the current UI language and size.
  void FitToTexts();
  // The info panel's height at a width: the design height, or more where
  // the wrapped info text needs it.
  int InfoPanelHeight(int width) const;
};

// Opens the About window modally with the current translation's history and
// thanks files.
void ShowAbout();

}  // namespace lexvarn
