// TWideEditControl: the UTF-16 text-entry control (single-line here; the
// multi-line TWideMemo derives from it) over Qt's plain-text editor.
#pragma once

#include <string>

#include "widgets/KaQCustomControl.h"

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;

namespace lexvarn {

enum TEditCharCase { ecNormal = 0, ecUpperCase = 1, ecLowerCase = 2 };

class TWideEditControl : public TWideWinControl {
  Q_OBJECT

 public:
  explicit TWideEditControl(QWidget* parent = nullptr);
  ~TWideEditControl() override;

  // The whole text: lines are separated by CR LF; a U+2028 LINE SEPARATOR
  // set or pasted stays one (and shows as a line break).
  std::u16string Text() const { return GetWideText(this); }
  void SetText(const std::u16string& text) { SetWideText(this, text); }

  // Selection, in characters of Text (a line break counts two).
  int SelStart() const;
  void SetSelStart(int pos);
  int SelLength() const;
  void SetSelLength(int len);
  std::u16string SelText() const;

  void SelectAll();
  void Clear();
  // Puts text in place of the whole text as one step that Undo takes back
  // (SetText and Clear start a new undo history instead).
  void ReplaceText(const std::u16string& text);
  void ClearSelection();
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();
  void Undo();
  bool CanUndo() const;

  bool Modified() const;
  void SetModified(bool value);

  // Longest text the user can type or paste (0: no limit).
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  bool Password() const { return FPassword; }
  void SetPassword(bool value) { FPassword = value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool value) { FAutoSelect = value; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value) { FHideSelection = value; }
  bool OEMConvert() const { return FOEMConvert; }
  void SetOEMConvert(bool value) { FOEMConvert = value; }
  // Letters typed or pasted are turned to this case.
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase value) { FCharCase = value; }
  bool Creating() const { return FCreating; }

  bool MultiLine() const { return FMultiLine; }

  TNotifyEvent OnChange;
  // Raises OnChange.
  virtual void Change();

  // The Qt editor inside the control (it takes the control's focus).
  QPlainTextEdit* Editor() const { return FEditor; }

  std::u16string GetControlText() const override;
  void SetControlText(const std::u16string& text) override;
  void TextChanged() override;

  // Positions: the editor's (a line break is one) against Text's (CR LF).
  int DocToText(int docPos) const;
  int TextToDoc(int textPos) const;

  // Length of Text without building it.
  int TextLength() const;

  // The editor shows a U+2028 LINE SEPARATOR of the text as a line break: it
  // holds the parts as blocks, and a block whose break before it is a U+2028
  // (not CR LF) carries this mark in its format.
  static bool SoftBreakBefore(const QTextBlock& block);
  // Inserts text at the cursor (replacing its selection): LF becomes a line
  // break (CR LF in Text), U+2028 a line separator.
  static void InsertText(QTextCursor& cursor, const QString& text);

 protected:
  TWideEditControl(QWidget* parent, bool multiLine);
  void resizeEvent(QResizeEvent* e) override;
  // Height follows the font for an auto-sized single-line control with a frame.
  void AdjustHeight();
  void changeEvent(QEvent* e) override;

  bool FMultiLine = false;
  bool FWantReturns = false;
  bool FWantTabs = false;

 private:
  friend class TEditArea;
  void EditorChanged();
  void EditorFocusIn(Qt::FocusReason reason);
  // The part of `text` that fits MaxLength in place of `replacedLength` units.
  QString Fit(const QString& text, int replacedLength) const;
  QString ApplyCharCase(const QString& text) const;
  // SetControlText and ReplaceText: a fresh undo history, or one undo step.
  void PutText(const std::u16string& text, bool undoable);

  QPlainTextEdit* FEditor = nullptr;
  int FMaxLength = 0;
  TBorderStyle FBorderStyle = bsSingle;
  bool FPassword = false;
  bool FReadOnly = false;
  bool FAutoSize = true;
  bool FAutoSelect = true;
  bool FHideSelection = true;
  bool FOEMConvert = false;
  TEditCharCase FCharCase = ecNormal;
  bool FCreating = false;
  bool FSettingText = false;
};

}  // namespace lexvarn
