// TFormMain: the main window — header band, menu bar, text area, three
// buttons, the text-size line and the result of the last recognition.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QPointer>
#include <QString>

#include "engine/languages.h"
#include "engine/recognize_result.h"
#include "engine/segments.h"
#include "shell/appearance_menu_images.h"
#include "shell/form_base.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace lexvarn {

class TFormSegments;
class TTextArea;
class TWideButton;
class TWideLabel;
class TWidePanel;

class TFormMain : public TFormBase {
  Q_OBJECT

 public:
  ~TFormMain() override;

  void UpdateTexts() override;

  void BuildLayout();
  void ArrangeControls();
  void UpdateConstraints();
  void UpdateEditItems();

  // The result operations: back to the state before any recognition, and
  // both labels recomputed from the result and the current text.
  void ResetResult();
  void ResultText();

  // Recognises the text of the text area with the stored language set.
  void RecognizeCommand();
  // Splits the text of the text area into parts by language, with the stored
  // language set: each part is tinted in the text area and listed in the
  // window of parts.
  void SplitByLanguageCommand();
  // The window of parts while it is open, else null.
  TFormSegments* SegmentsWindow() const;
  // Loads a text file into the text area.
  void OpenText(const std::u16string& path);
  // Reads the file last opened again in the given encoding (one of
  // TextFileEncodings); undoable like Open.
  void ReopenWithEncoding(uint32_t encoding);
  // Asks for a text file and opens it.
  void OpenTextDialog();

  const TRecognizeResult& Result() const { return result_; }
  // The file whose text the text area holds and the encoding it was read in;
  // empty and 0 when the text came from no file or was cleared. The encoding
  // is 0 as well while the text differs from what was read (typed, pasted),
  // and Undo or Redo back to a text as read brings its file and encoding back.
  const std::u16string& FilePath() const { return file_path_; }
  uint32_t FileEncoding() const { return file_encoding_; }

  // The engine as the Recognize command calls it: the text and the language
  // set in, the result out. The typed entry point against the built-in
  // database unless replaced (tests put a failing one here).
  std::function<TRecognizeResult(std::u16string_view text, LanguageSet set)> Recognizer;
  // The engine as the Split by language command calls it.
  std::function<std::vector<TTextSegment>(std::u16string_view text, LanguageSet set)> Segmenter;

  // Members, in the order of the window's design.
  TWidePanel* HeaderPanel = nullptr;
  TWideLabel* LogoLabel = nullptr;
  TWideLabel* CopyrightLabel = nullptr;
  TWideLabel* LowerLine = nullptr;
  TWideButton* ClearButton = nullptr;
  TWideButton* RecognizeButton = nullptr;
  TWideButton* FontButton = nullptr;
  QMenuBar* MenuBar = nullptr;
  QMenu* MenuFile = nullptr;
  QAction* ActionOpenText = nullptr;
  QAction* ActionRecognizeFiles = nullptr;
  QMenu* MenuReopenText = nullptr;
  QMenu* MenuReopenEncoding = nullptr;
  QActionGroup* EncodingGroup = nullptr;
  QAction* ActionRemoveObsolete = nullptr;
  QAction* ActionClearMRU = nullptr;
  QAction* ActionExit = nullptr;
  QMenu* MenuEdit = nullptr;
  QAction* ActionUndo = nullptr;
  QAction* ActionRedo = nullptr;
  QAction* ActionCut = nullptr;
  QAction* ActionCopy = nullptr;
  QAction* ActionPaste = nullptr;
  QAction* ActionClear = nullptr;
  QAction* ActionSelectAll = nullptr;
  // The result area's context menu.
  QAction* ActionCopyResult = nullptr;
  QMenu* MenuRecognition = nullptr;
  QAction* ActionRecognize = nullptr;
  QAction* ActionSplitByLanguage = nullptr;
  QActionGroup* LanguageSetGroup = nullptr;
  QAction* ActionAllLanguages = nullptr;
  QAction* ActionPopularLanguages = nullptr;
  QAction* ActionCyrillicLanguages = nullptr;
  QAction* ActionAddLanguage = nullptr;
  QAction* ActionRemoveAddedLanguage = nullptr;
  QMenu* MenuView = nullptr;
  QMenu* MenuLanguage = nullptr;
  QMenu* MenuFont = nullptr;
  QActionGroup* FontScaleGroup = nullptr;
  QMenu* MenuColor = nullptr;
  QMenu* MenuHelp = nullptr;
  QAction* ActionContents = nullptr;
  QAction* ActionWebSite = nullptr;
  QAction* ActionSendMail = nullptr;
  QAction* ActionAbout = nullptr;
  // Flags of the UI languages; the 22 menu images and their grey versions.
  TImageList FlagImages;
  TImageList MenuImages;
  TImageList DisabledMenuImages;
  TWideLabel* UpperLine = nullptr;
  TTextArea* TextArea = nullptr;
  TWideLabel* TextSizeLabel = nullptr;
  TWideLabel* ResultLabel = nullptr;

 protected:
  friend class TFormBase;
  explicit TFormMain(QWidget* owner = nullptr);

  void Loaded() override;
  void FormCreate() override;
  void ScaleControls(int p, int q) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Closing stores the recent files and the settings and writes the
  // configuration file; a failed write is shown in a message box.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  // The View menu: UI language, size and colour theme submenus.
  void BuildViewMenu();
  // The Help menu: contents, web site, mail and the About window.
  void BuildHelpMenu();
  void UpdateHelpMenuTexts();
  // Loads the menu images and gives every item its image.
  void AssignMenuImages();
  // The File menu opens: the Reopen submenu shows the recent files.
  void RefreshReopenMenu();
  // The File menu opens: the encodings are offered for the file last opened,
  // the one it was read in marked.
  void RefreshEncodingMenu();
  // Reads path into the text area in encoding (0: as its bytes tell).
  void LoadTextFile(const std::u16string& path, uint32_t encoding);
  // The Recognition menu opens: the stored language set is marked.
  void MarkLanguageSet();
  // The added languages changed: counts and menu items follow.
  void LanguagesChanged();
  void ChooseLanguageSet(int set);
  // The stored language set (any value but 1 and 2 is all languages).
  LanguageSet StoredLanguageSet() const;
  // Shows parts of text: tints in the text area, rows in the window of parts.
  void ShowSegments(std::vector<TTextSegment> parts, std::u16string text);
  // The swatches of the window of parts take the tints' current colours.
  void ShowTintColors();
  // A row of the window of parts was chosen: its part is selected.
  void SelectSegment(const TTextSegment& part, bool focus_text);
  // The result lines, each cut with an ellipsis where wider than the area.
  void ShowResultLines();
  // The size line, with the file's encoding where the row has room for it.
  void ShowSizeLine();
  // The whole result and the size line go to the clipboard.
  void CopyResult();
  // The text changed: the file and encoding follow it (see FileEncoding).
  void FollowTextSource();
  void RecognizeButtonClick();
  void ClearButtonClick();

  TRecognizeResult result_;
  QPointer<TFormSegments> segments_window_;
  std::u16string file_path_;
  uint32_t file_encoding_ = 0;
  // The texts read from files, newest last (at most kReadTextsKept), each as
  // the text area holds it, to tell when the text is one of them again.
  struct TReadText {
    std::u16string Path;
    uint32_t Encoding = 0;
    int Characters = 0;
    QString Text;
  };
  std::vector<TReadText> read_texts_;
  static constexpr std::size_t kReadTextsKept = 16;
  // The result text before any line was cut to the width of its area.
  std::u16string result_full_;
  // The size line with the encoding and its label; shorter forms, the
  // encoding without its label, then the size without its label too (empty
  // without an encoding).
  std::u16string size_full_;
  std::u16string size_short_;
  std::u16string size_shortest_;
  // Design height of the header band.
  static constexpr int kHeaderHeight = 40;
};

}  // namespace lexvarn
