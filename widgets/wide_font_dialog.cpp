/*
 * Builds and runs a modal font chooser over the faces the Qt font database offers.
 * TWideFontDialog::Execute saves Font, its character set and colour, and builds a TFontChooser
 * from them. It runs the chooser either modally or through an installed runner; on cancel it
 * restores the saved fields, and on OK it restores them and copies the chooser's choice in through
 * TakeChoice. The chooser keeps its own copy of the choice in its F fields and refills the size
 * and script lists whenever the face changes, with FFilling set so that list row changes raised by
 * a refill are ignored. The Apply button copies the choice into the owner early and runs OnApply.
 */
#include "widgets/wide_font_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <set>

#include "widgets/ka_app.h"

namespace lexvarn {

namespace {

// A function-local static, so the runner exists on first use; SetFontDialogRunner replaces it and
// Execute reads it on each run, an empty one meaning a plain modal exec.
TFontDialogRunner& Runner() {
  static TFontDialogRunner runner;
  return runner;
}

// The colours of the colour box: the sixteen basic colours.
struct TNamedColor {
  const char* Name;
  QRgb Value;
};
// The order here is the order of the colour box; the constructor adds a Custom entry after these
// when the starting colour matches none of them.
constexpr TNamedColor kColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},     {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF},  {"White", 0xFFFFFF},
};

// Style rows: bold, italic.
struct TStyleRow {
  const char* Name;
  bool Bold;
  bool Italic;
};
// A row index in the style list equals the index here, which FillStyles and the style row handler
// rely on.
constexpr TStyleRow kStyles[] = {
    {"Regular", false, false}, {"Italic", false, true}, {"Bold", true, false}, {"Bold Italic", true, true}};

// Codes 1 and 0 get fixed names; any other code is named after the writing system that
// CharsetWritingSystem gives for it.
QString CharsetName(int code) {
  if (code == 1) return QStringLiteral("Default");
  if (code == 0) return QStringLiteral("Western");
  return QFontDatabase::writingSystemName(CharsetWritingSystem(code));
}

// Converts pixels at 96 per inch to points, rounding halves up: 16 px gives (1152 + 48) / 96 = 12,
// and 13 px gives 984 / 96 = 10.
int RoundPoints(int pixels) { return (pixels * 72 + 48) / 96; }

}  // namespace

// Writing systems not listed, including any unknown value, map to 1, which FillCharsets treats as
// having no script of its own.
int WritingSystemCharset(int writing_system) {
  switch (writing_system) {
    case QFontDatabase::Latin:
      return 0;
    case QFontDatabase::Symbol:
      return 2;
    case QFontDatabase::Japanese:
      return 128;
    case QFontDatabase::Korean:
      return 129;
    case QFontDatabase::SimplifiedChinese:
      return 134;
    case QFontDatabase::TraditionalChinese:
      return 136;
    case QFontDatabase::Greek:
      return 161;
    case QFontDatabase::Vietnamese:
      return 163;
    case QFontDatabase::Hebrew:
      return 177;
    case QFontDatabase::Arabic:
      return 178;
    case QFontDatabase::Cyrillic:
      return 204;
    case QFontDatabase::Thai:
      return 222;
    default:
      return 1;
  }
}

// Takes effect from the next Execute; passing an empty function restores chooser.exec().
void SetFontDialogRunner(TFontDialogRunner runner) { Runner() = std::move(runner); }

// ---------------------------------------------------------------------------

TFontChooser::TFontChooser(TWideFontDialog& owner, QWidget* parent) : QDialog(parent), FOwner(owner) {
  setObjectName(QStringLiteral("FontChooser"));
  setWindowTitle(QStringLiteral("Font"));
  setModal(true);
  const QFont& font = owner.Font;
  FSize = owner.FontPointSize();
  // The starting size is clamped only when the limits apply, so a 20 pt font with limits 8 to 12
  // starts at 12; otherwise FillSizes would drop it and no size row would be selected.
  if (owner.LimitsSize()) FSize = std::clamp(FSize, owner.MinFontSize, owner.MaxFontSize);
  FBold = font.bold();
  FItalic = font.italic();
  FUnderline = font.underline();
  FStrikeOut = font.strikeOut();
  FCharset = owner.FontCharset;
  FColor = owner.FontColor;

  auto* grid = new QGridLayout(this);
  FFaces = new QListWidget(this);
  FFaces->setObjectName(QStringLiteral("Faces"));
  FStyles = new QListWidget(this);
  FStyles->setObjectName(QStringLiteral("Styles"));
  FSizes = new QListWidget(this);
  FSizes->setObjectName(QStringLiteral("Sizes"));
  grid->addWidget(new QLabel(QStringLiteral("Font:"), this), 0, 0);
  auto* style_label = new QLabel(QStringLiteral("Font style:"), this);
  auto* size_label = new QLabel(QStringLiteral("Size:"), this);
  grid->addWidget(style_label, 0, 1);
  grid->addWidget(size_label, 0, 2);
  grid->addWidget(FFaces, 1, 0);
  grid->addWidget(FStyles, 1, 1);
  grid->addWidget(FSizes, 1, 2);
  // A chooser of the face alone shows nothing else to choose.
  for (QWidget* other : {static_cast<QWidget*>(style_label), static_cast<QWidget*>(size_label),
                         static_cast<QWidget*>(FStyles), static_cast<QWidget*>(FSizes)})
    other->setVisible(!owner.FaceOnly);
  FFaces->setMinimumWidth(220);
  FStyles->setMaximumWidth(150);
  FSizes->setMaximumWidth(70);
  grid->setColumnStretch(0, 1);

  int row = 2;
  // The effects group exists only with fdEffects and without FaceOnly; otherwise the check boxes
  // and colour box stay null, which OffersEffects, OffersColors, SetUnderline, SetStrikeOut and
  // SelectColor test.
  if (owner.Has(fdEffects) && !owner.FaceOnly) {
    auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
    auto* box = new QGridLayout(effects);
    FStrikeOutBox = new QCheckBox(QStringLiteral("Strikeout"), effects);
    FUnderlineBox = new QCheckBox(QStringLiteral("Underline"), effects);
    FColors = new QComboBox(effects);
    FColors->setObjectName(QStringLiteral("Colors"));
    box->addWidget(FStrikeOutBox, 0, 0);
    box->addWidget(FUnderlineBox, 1, 0);
    box->addWidget(new QLabel(QStringLiteral("Colour:"), effects), 2, 0);
    box->addWidget(FColors, 3, 0);
    grid->addWidget(effects, row, 0);
    FStrikeOutBox->setChecked(FStrikeOut);
    FUnderlineBox->setChecked(FUnderline);
    for (const TNamedColor& c : kColors) {
      QPixmap swatch(12, 12);
      swatch.fill(QColor(c.Value));
      FColors->addItem(QIcon(swatch), QString::fromLatin1(c.Name), QColor(c.Value));
    }
    // A starting colour outside the sixteen gets its own Custom item at the end, so the box always
    // shows the current colour.
    int index = FColors->findData(FColor);
    if (index < 0) {
      FColors->addItem(QStringLiteral("Custom"), FColor);
      index = FColors->count() - 1;
    }
    FColors->setCurrentIndex(index);
    // The setter calls setChecked with the value just toggled, which emits nothing further, so a
    // toggle runs SetUnderline or SetStrikeOut only once.
    connect(FStrikeOutBox, &QCheckBox::toggled, this, [this](bool on) { SetStrikeOut(on); });
    connect(FUnderlineBox, &QCheckBox::toggled, this, [this](bool on) { SetUnderline(on); });
    connect(FColors, &QComboBox::activated, this, [this](int i) { SelectColor(FColors->itemData(i).value<QColor>()); });
  }
  auto* sample = new QGroupBox(QStringLiteral("Sample"), this);
  auto* sample_layout = new QGridLayout(sample);
  FPreview = new QLabel(QStringLiteral("AaBbYyZz"), sample);
  FPreview->setAlignment(Qt::AlignCenter);
  FPreview->setMinimumHeight(48);
  sample_layout->addWidget(FPreview, 0, 0);
  FScripts = new QComboBox(sample);
  FScripts->setObjectName(QStringLiteral("Scripts"));
  auto* script_label = new QLabel(QStringLiteral("Script:"), sample);
  sample_layout->addWidget(script_label, 1, 0);
  sample_layout->addWidget(FScripts, 2, 0);
  script_label->setVisible(!owner.FaceOnly);
  FScripts->setVisible(!owner.FaceOnly);
  // Without the effects group the sample takes the whole row instead of columns 1 and 2.
  if (owner.Has(fdEffects) && !owner.FaceOnly)
    grid->addWidget(sample, row, 1, 1, 2);
  else
    grid->addWidget(sample, row, 0, 1, 3);
  ++row;

  FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // The Apply button is added either by option or because an OnApply handler is set.
  if (owner.Has(fdApplyButton) || owner.OnApply) {
    FApply = FButtons->addButton(QDialogButtonBox::Apply);
    connect(FApply, &QPushButton::clicked, this, &TFontChooser::Apply);
  }
  grid->addWidget(FButtons, row, 0, 1, 3);
  connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // The face is selected before FillStyles, FillSizes and FillCharsets because the size and script
  // lists read Face(); FFilling marks the refill, and the row handlers connected below ignore
  // changes while it is set.
  FFilling = true;
  FillFaces();
  if (!owner.Has(fdNoFaceSel)) {
    // A face that is not installed shows as the face that stands in for it.
    QList<QListWidgetItem*> found = FFaces->findItems(font.family(), Qt::MatchFixedString);
    // If the family name is not listed, the family the font actually resolves to is tried; with
    // neither found no face is selected and Face() stays empty.
    if (found.isEmpty()) found = FFaces->findItems(QFontInfo(font).family(), Qt::MatchFixedString);
    if (!found.isEmpty()) {
      FFaces->setCurrentItem(found.first());
      FFaces->scrollToItem(found.first());
    }
  }
  FillStyles();
  FillSizes();
  FillCharsets();
  FFilling = false;
  // The preview is drawn once, after every list is filled from the owner's values.
  UpdatePreview();

  connect(FFaces, &QListWidget::currentRowChanged, this, [this] {
    if (!FFilling) FaceChosen();
  });
  connect(FStyles, &QListWidget::currentRowChanged, this, [this](int r) {
    // Row -1 arrives when the list is cleared; rows are also checked against the size of the style
    // table.
    if (FFilling || r < 0 || r >= int(std::size(kStyles))) return;
    FBold = kStyles[r].Bold;
    FItalic = kStyles[r].Italic;
    UpdatePreview();
  });
  connect(FSizes, &QListWidget::currentRowChanged, this, [this](int r) {
    // Sizes are read back from the row text, so the size list holds only numbers.
    if (!FFilling && r >= 0) SelectSize(FSizes->item(r)->text().toInt());
  });
  connect(FScripts, &QComboBox::activated, this, [this](int i) { SelectCharset(FScripts->itemData(i).toInt()); });
}

void TFontChooser::FillFaces() {
  FFaces->clear();
  // fdWysiwyg narrows the list the same way fdScalableOnly does.
  const bool scalable = FOwner.Has(fdScalableOnly) || FOwner.Has(fdWysiwyg);
  const bool true_type = FOwner.Has(fdTrueTypeOnly);
  for (const QString& family : QFontDatabase::families()) {
    // Private families are never offered.
    if (QFontDatabase::isPrivateFamily(family)) continue;
    // Outline faces are what TrueType-only means here: smoothly scalable.
    if (true_type && !QFontDatabase::isSmoothlyScalable(family)) continue;
    if (scalable && !QFontDatabase::isScalable(family)) continue;
    if (FOwner.Has(fdFixedPitchOnly) && !QFontDatabase::isFixedPitch(family)) continue;
    if (FOwner.Has(fdAnsiOnly) && !QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin)) continue;
    FFaces->addItem(family);
  }
}

void TFontChooser::FillStyles() {
  FStyles->clear();
  for (const TStyleRow& style : kStyles) FStyles->addItem(QString::fromLatin1(style.Name));
  // With fdNoStyleSel the styles are listed but none is selected.
  if (FOwner.Has(fdNoStyleSel)) return;
  for (int i = 0; i < int(std::size(kStyles)); ++i)
    if (kStyles[i].Bold == FBold && kStyles[i].Italic == FItalic) FStyles->setCurrentRow(i);
}

void TFontChooser::FillSizes() {
  FSizes->clear();
  std::set<int> sizes;
  const QString face = Face();
  // No selected face counts as scalable, so the standard sizes are offered.
  const bool scalable = face.isEmpty() || QFontDatabase::isScalable(face);
  // Scalable faces offer the standard sizes plus the current size; bitmap faces offer only the
  // sizes they have, so the current size may be missing and left unselected. The set sorts and
  // drops duplicates.
  for (int s : scalable ? QFontDatabase::standardSizes() : QFontDatabase::pointSizes(face)) sizes.insert(s);
  if (scalable) sizes.insert(FSize);
  const bool limited = FOwner.LimitsSize();
  // The limits are added as sizes of their own, so with limits 7 and 13 both ends appear even if
  // not standard; sizes outside them are dropped below.
  if (limited && scalable) {
    sizes.insert(FOwner.MinFontSize);
    sizes.insert(FOwner.MaxFontSize);
  }
  for (int s : sizes) {
    // Zero or negative sizes, such as an FSize of 0, are never listed.
    if (s <= 0) continue;
    if (limited && (s < FOwner.MinFontSize || s > FOwner.MaxFontSize)) continue;
    FSizes->addItem(QString::number(s));
    if (s == FSize && !FOwner.Has(fdNoSizeSel)) FSizes->setCurrentRow(FSizes->count() - 1);
  }
}

void TFontChooser::FillCharsets() {
  FScripts->clear();
  std::vector<int> codes;
  const QString face = Face();
  if (!face.isEmpty()) {
    for (QFontDatabase::WritingSystem ws : QFontDatabase::writingSystems(face)) {
      const int code = WritingSystemCharset(ws);
      // Code 1 and duplicates are skipped, since several writing systems can map to the same code.
      if (code != 1 && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
  }
  // No face, or a face with no mapped writing system, still offers the single default entry.
  if (codes.empty()) codes.push_back(1);
  for (int code : codes) FScripts->addItem(CharsetName(code), code);
  // The current character set is kept if offered; otherwise the first entry is chosen and FCharset
  // follows it, without setting FontCharsetModified.
  const int index = FScripts->findData(FCharset);
  FScripts->setCurrentIndex(index >= 0 ? index : 0);
  FCharset = FScripts->currentData().toInt();
}

// Sizes and scripts depend on the face; the style list does not and is left as it is.
void TFontChooser::FaceChosen() {
  FFilling = true;
  FillSizes();
  FillCharsets();
  FFilling = false;
  UpdatePreview();
}

void TFontChooser::UpdatePreview() {
  // With no face selected the preview uses the owner's family; a size below 1 is raised to 1.
  QFont f(Face().isEmpty() ? FOwner.Font.family() : Face());
  f.setPointSize(std::max(1, FSize));
  f.setBold(FBold);
  f.setItalic(FItalic);
  f.setUnderline(FUnderline);
  f.setStrikeOut(FStrikeOut);
  FPreview->setFont(f);
  QPalette palette = FPreview->palette();
  palette.setColor(QPalette::WindowText, FColor);
  FPreview->setPalette(palette);
}

// Read back from the list widget, so they reflect the filters FillFaces applied.
QStringList TFontChooser::Faces() const {
  QStringList faces;
  for (int i = 0; i < FFaces->count(); ++i) faces << FFaces->item(i)->text();
  return faces;
}

std::vector<int> TFontChooser::Sizes() const {
  std::vector<int> sizes;
  for (int i = 0; i < FSizes->count(); ++i) sizes.push_back(FSizes->item(i)->text().toInt());
  return sizes;
}

std::vector<int> TFontChooser::Charsets() const {
  std::vector<int> codes;
  for (int i = 0; i < FScripts->count(); ++i) codes.push_back(FScripts->itemData(i).toInt());
  return codes;
}

bool TFontChooser::OffersColors() const { return FColors != nullptr; }
bool TFontChooser::OffersEffects() const { return FUnderlineBox != nullptr; }
bool TFontChooser::OffersApply() const { return FApply != nullptr; }

QString TFontChooser::Face() const {
  // No current item gives an empty string, which TakeChoice and UpdatePreview treat as no face
  // chosen.
  const QListWidgetItem* item = FFaces ? FFaces->currentItem() : nullptr;
  return item ? item->text() : QString();
}

bool TFontChooser::SelectFace(const QString& face) {
  // MatchFixedString compares without regard to case, so a name in any case finds the listed face.
  const QList<QListWidgetItem*> found = FFaces->findItems(face, Qt::MatchFixedString);
  if (found.isEmpty()) return false;
  // FFilling keeps the row handler from running FaceChosen, which is called once below.
  FFilling = true;
  FFaces->setCurrentItem(found.first());
  FFilling = false;
  FaceChosen();
  return true;
}

bool TFontChooser::SelectSize(int points) {
  // Only a listed size is accepted: a bitmap face without 11 pt rejects SelectSize(11) and leaves
  // FSize unchanged.
  const std::vector<int> sizes = Sizes();
  const auto it = std::find(sizes.begin(), sizes.end(), points);
  if (it == sizes.end()) return false;
  FSize = points;
  FFilling = true;
  FSizes->setCurrentRow(int(it - sizes.begin()));
  FFilling = false;
  UpdatePreview();
  return true;
}

bool TFontChooser::SelectCharset(int code) {
  const int index = FScripts->findData(code);
  if (index < 0) return false;
  FScripts->setCurrentIndex(index);
  FCharset = code;
  // Choosing a script marks the character set as chosen, so TakeChoice copies it.
  FOwner.FontCharsetModified = true;
  UpdatePreview();
  return true;
}

bool TFontChooser::SelectColor(const QColor& color) {
  if (!FColors) return false;
  const int index = FColors->findData(color);
  if (index < 0) return false;
  FColors->setCurrentIndex(index);
  FColor = color;
  // Choosing a colour marks it as chosen, so TakeChoice copies it.
  FOwner.FontColorModified = true;
  UpdatePreview();
  return true;
}

void TFontChooser::SetBold(bool value) {
  FBold = value;
  UpdatePreview();
}

void TFontChooser::SetItalic(bool value) {
  FItalic = value;
  UpdatePreview();
}

void TFontChooser::SetUnderline(bool value) {
  // Without the effects group the value is neither shown nor stored.
  if (!FUnderlineBox) return;
  FUnderline = value;
  FUnderlineBox->setChecked(value);
  UpdatePreview();
}

void TFontChooser::SetStrikeOut(bool value) {
  if (!FStrikeOutBox) return;
  FStrikeOut = value;
  FStrikeOutBox->setChecked(value);
  UpdatePreview();
}

void TFontChooser::Apply() {
  // This writes the owner's Font at once; a later cancel makes Execute restore the saved font.
  FOwner.TakeChoice(*this);
  if (FOwner.OnApply) FOwner.OnApply(&FOwner);
}

// ---------------------------------------------------------------------------

void TWideFontDialog::SetFont(const QFont& font, int charset, const QColor& color) {
  Font = font;
  FontCharset = charset;
  FontColor = color;
}

// Limits with a maximum below the minimum are ignored: 12 and 8 do not apply.
bool TWideFontDialog::LimitsSize() const { return Has(fdLimitSize) && MaxFontSize >= MinFontSize; }

// The point size comes first, then the pixel size converted by RoundPoints, and 10 when the font
// has neither.
int TWideFontDialog::FontPointSize() const {
  if (Font.pointSize() > 0) return Font.pointSize();
  if (Font.pixelSize() > 0) return RoundPoints(Font.pixelSize());
  return 10;
}

void TWideFontDialog::TakeChoice(const TFontChooser& chooser) {
  const QString face = chooser.Face();
  if (!face.isEmpty()) {
    // A face that differs, ignoring case, from the one Execute started with marks the character
    // set as chosen, so the script picked for the new face is taken.
    if (face.compare(FInitialFace, Qt::CaseInsensitive) != 0) FontCharsetModified = true;
    Font.setFamily(face);
  }
  // FaceOnly keeps the font's own size and style; only the family changes.
  if (FaceOnly) return;
  if (chooser.Size() > 0) {
    // A font set in pixels stays in pixels: 12 pt becomes (1152 + 36) / 72 = 16 px, with halves
    // rounding up.
    if (Font.pixelSize() > 0)
      Font.setPixelSize((chooser.Size() * 96 + 36) / 72);
    else
      Font.setPointSize(chooser.Size());
  }
  Font.setBold(chooser.Bold());
  Font.setItalic(chooser.Italic());
  Font.setUnderline(chooser.Underline());
  Font.setStrikeOut(chooser.StrikeOut());
  // The character set and colour are copied only when chosen; otherwise the owner keeps its own,
  // even if the chooser adjusted them.
  if (FontCharsetModified) FontCharset = chooser.Charset();
  if (FontColorModified) FontColor = chooser.Color();
}

bool TWideFontDialog::Execute(QWidget* parent) {
  // Without a parent the active window is used, which may still be null.
  if (!parent) parent = QApplication::activeWindow();
  FontCharsetModified = false;
  FontColorModified = false;
  // Recorded for the face-changed test in TakeChoice.
  FInitialFace = Font.family();
  // The fields stay as they were unless the user confirms.
  const QFont saved_font = Font;
  const int saved_charset = FontCharset;
  const QColor saved_color = FontColor;

  TFontChooser chooser(*this, parent);
  // Resized to its size hint before it is placed.
  chooser.adjustSize();
  // Centred horizontally, one third down, on the screen of the parent.
  QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->geometry();
    const QSize size = chooser.sizeHint();
    // On a 1920 by 1080 screen a 400 by 300 chooser goes to (760, 260).
    chooser.move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 3);
  }
  if (OnShow) OnShow(this);
  // An installed runner replaces exec, so tests can choose without showing the dialog; OnShow and
  // OnClose run either way.
  const int result = Runner() ? Runner()(chooser) : chooser.exec();
  if (OnClose) OnClose(this);
  // Any result other than Accepted, including a runner's own code, counts as cancel.
  if (result != QDialog::Accepted) {
    FontCharsetModified = false;
    FontColorModified = false;
    Font = saved_font;
    FontCharset = saved_charset;
    FontColor = saved_color;
    return false;
  }
  // Apply may have changed Font meanwhile; the choice is taken from the
  // initial font again so that only what the chooser shows counts.
  Font = saved_font;
  FontCharset = saved_charset;
  FontColor = saved_color;
  // Flags set during the run by a selection or by Apply stay set, so those choices are copied
  // again here.
  TakeChoice(chooser);
  return true;
}

}  // namespace lexvarn
