// TWideFontDialog: the font dialog — a small chooser of faces, styles, sizes,
// scripts and (with fdEffects) colours and effects, over the faces the font
// database offers. It returns the chosen name, size, style, character set and
// colour, and tells whether the character set or the colour were chosen.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/ansi_string_list.h"  // TNotifyEvent

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace lexvarn {

// Options of the font dialog (bit positions in TWideFontDialog::Options).
enum TFontDialogOption : std::uint32_t {
  fdAnsiOnly = 0,
  fdTrueTypeOnly,
  fdEffects,
  fdFixedPitchOnly,
  fdForceFontExist,
  fdNoFaceSel,
  fdNoOEMFonts,
  fdNoSimulations,
  fdNoSizeSel,
  fdNoStyleSel,
  fdNoVectorFonts,
  fdShowHelp,
  fdWysiwyg,
  fdLimitSize,
  fdScalableOnly,
  fdApplyButton,
};

constexpr std::uint32_t FontOption(TFontDialogOption option) { return 1u << option; }

// Whose fonts are listed. Qt lists the fonts of the screen for every device.
enum TFontDialogDevice { fdScreen = 0, fdPrinter = 1, fdBoth = 2 };

// The Windows character-set code of a Qt writing system (1, the default set,
// when it has none).
int WritingSystemCharset(int writing_system);

class TWideFontDialog;

// The chooser the font dialog shows. Its selection can be driven from code,
// so tests choose without showing anything.
class TFontChooser : public QDialog {
  Q_OBJECT

 public:
  TFontChooser(TWideFontDialog& owner, QWidget* parent);

  // The faces offered, in the order shown.
  QStringList Faces() const;
  // The sizes offered, in points.
  std::vector<int> Sizes() const;
  // The scripts offered for the current face, as character-set codes.
  std::vector<int> Charsets() const;
  bool OffersColors() const;
  bool OffersEffects() const;
  bool OffersApply() const;

  // Selections, as the user makes them. False when the value is not offered.
  bool SelectFace(const QString& face);
  bool SelectSize(int points);
  bool SelectCharset(int code);
  bool SelectColor(const QColor& color);
  void SetBold(bool value);
  void SetItalic(bool value);
  void SetUnderline(bool value);
  void SetStrikeOut(bool value);
  // The Apply button: the current choice goes into the dialog's font and
  // OnApply runs.
  void Apply();

  // The current choice.
  QString Face() const;
  int Size() const { return FSize; }
  bool Bold() const { return FBold; }
  bool Italic() const { return FItalic; }
  bool Underline() const { return FUnderline; }
  bool StrikeOut() const { return FStrikeOut; }
  int Charset() const { return FCharset; }
  QColor Color() const { return FColor; }

 private:
  void FillFaces();
  void FillStyles();
  void FillSizes();
  void FillCharsets();
  void UpdatePreview();
  void FaceChosen();

  TWideFontDialog& FOwner;
  QListWidget* FFaces = nullptr;
  QListWidget* FStyles = nullptr;
  QListWidget* FSizes = nullptr;
  QComboBox* FScripts = nullptr;
  QComboBox* FColors = nullptr;
  QCheckBox* FUnderlineBox = nullptr;
  QCheckBox* FStrikeOutBox = nullptr;
  QLabel* FPreview = nullptr;
  QDialogButtonBox* FButtons = nullptr;
  QPushButton* FApply = nullptr;
  int FSize = 0;
  bool FBold = false;
  bool FItalic = false;
  bool FUnderline = false;
  bool FStrikeOut = false;
  int FCharset = 1;
  QColor FColor;
  bool FFilling = false;
};

// Runs a prepared chooser and returns its result code (QDialog::Accepted when
// the user confirmed). Tests install one that chooses without showing
// anything; an empty runner restores the modal run.
using TFontDialogRunner = std::function<int(TFontChooser& chooser)>;
void SetFontDialogRunner(TFontDialogRunner runner);

class TWideFontDialog {
 public:
  TWideFontDialog() = default;
  TWideFontDialog(const TWideFontDialog&) = delete;
  TWideFontDialog& operator=(const TWideFontDialog&) = delete;

  // The font edited: name, size, style in Font; its character set and colour
  // beside it.
  QFont Font;
  int FontCharset = 1;
  QColor FontColor = Qt::black;
  TFontDialogDevice Device = fdScreen;
  std::uint32_t Options = FontOption(fdEffects);
  // Size limits in points, with fdLimitSize; ignored when the maximum is below
  // the minimum.
  int MinFontSize = 0;
  int MaxFontSize = 0;
  // Only the face is offered: no style, size, script or effects lists, and
  // Font keeps its own size and style whatever the chooser holds.
  bool FaceOnly = false;
  // Set by Execute: the user chose a script, or the face changed; the user
  // chose a colour.
  bool FontCharsetModified = false;
  bool FontColorModified = false;

  TNotifyEvent OnShow;
  TNotifyEvent OnClose;
  // The Apply button was pressed (it is offered with fdApplyButton or when
  // this is set).
  TNotifyEvent OnApply;

  // A copy of font (with its character set and colour) becomes Font.
  void SetFont(const QFont& font, int charset = 1, const QColor& color = Qt::black);
  // Shows the dialog modally over parent; true on OK, when Font holds the
  // choice. Cancel leaves every field as it was.
  bool Execute(QWidget* parent = nullptr);

  bool Has(TFontDialogOption option) const { return (Options & FontOption(option)) != 0; }
  // Whether the size limits apply: fdLimitSize with a maximum not below the
  // minimum.
  bool LimitsSize() const;
  // The size of Font in points (from its pixel size at 96 pixels per inch when
  // it has no point size).
  int FontPointSize() const;

 private:
  friend class TFontChooser;
  // Copies the chooser's current choice into Font (the OK and Apply steps).
  void TakeChoice(const TFontChooser& chooser);
  QString FInitialFace;
};

}  // namespace lexvarn
