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

TFontDialogRunner& Runner() {
  static TFontDialogRunner runner;
  return runner;
}

// The colours of the colour box: the sixteen basic colours.
struct TNamedColor {
  const char* Name;
  QRgb Value;
};
constexpr TNamedColor kColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000}, {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080}, {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},    {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF}, {"White", 0xFFFFFF},
};

// Style rows: bold, italic.
struct TStyleRow {
  const char* Name;
  bool Bold;
  bool Italic;
};
constexpr TStyleRow kStyles[] = {
    {"Regular", false, false}, {"Italic", false, true}, {"Bold", true, false}, {"Bold Italic", true, true}};

QString CharsetName(int code) {
  if (code == 1) return QStringLiteral("Default");
  if (code == 0) return QStringLiteral("Western");
  return QFontDatabase::writingSystemName(CharsetWritingSystem(code));
}

int RoundPoints(int pixels) { return (pixels * 72 + 48) / 96; }

}  // namespace

int WritingSystemCharset(int writing_system) {
  switch (writing_system) {
    case QFontDatabase::Latin: return 0;
    case QFontDatabase::Symbol: return 2;
    case QFontDatabase::Japanese: return 128;
    case QFontDatabase::Korean: return 129;
    case QFontDatabase::SimplifiedChinese: return 134;
    case QFontDatabase::TraditionalChinese: return 136;
    case QFontDatabase::Greek: return 161;
    case QFontDatabase::Vietnamese: return 163;
    case QFontDatabase::Hebrew: return 177;
    case QFontDatabase::Arabic: return 178;
    case QFontDatabase::Cyrillic: return 204;
    case QFontDatabase::Thai: return 222;
    default: return 1;
  }
}

void SetFontDialogRunner(TFontDialogRunner runner) { Runner() = std::move(runner); }

// ---------------------------------------------------------------------------

TFontChooser::TFontChooser(TWideFontDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner) {
  setObjectName(QStringLiteral("FontChooser"));
  setWindowTitle(QStringLiteral("Font"));
  setModal(true);
  const QFont& font = owner.Font;
  size_ = owner.FontPointSize();
  if (owner.LimitsSize()) size_ = std::clamp(size_, owner.MinFontSize, owner.MaxFontSize);
  bold_ = font.bold();
  italic_ = font.italic();
  underline_ = font.underline();
  strike_out_ = font.strikeOut();
  charset_ = owner.FontCharset;
  color_ = owner.FontColor;

  auto* grid = new QGridLayout(this);
  faces_ = new QListWidget(this);
  faces_->setObjectName(QStringLiteral("Faces"));
  styles_ = new QListWidget(this);
  styles_->setObjectName(QStringLiteral("Styles"));
  sizes_ = new QListWidget(this);
  sizes_->setObjectName(QStringLiteral("Sizes"));
  grid->addWidget(new QLabel(QStringLiteral("Font:"), this), 0, 0);
  auto* style_label = new QLabel(QStringLiteral("Font style:"), this);
  auto* size_label = new QLabel(QStringLiteral("Size:"), this);
  grid->addWidget(style_label, 0, 1);
  grid->addWidget(size_label, 0, 2);
  grid->addWidget(faces_, 1, 0);
  grid->addWidget(styles_, 1, 1);
  grid->addWidget(sizes_, 1, 2);
  // A chooser of the face alone shows nothing else to choose.
  for (QWidget* other : {static_cast<QWidget*>(style_label), static_cast<QWidget*>(size_label),
                         static_cast<QWidget*>(styles_), static_cast<QWidget*>(sizes_)})
    other->setVisible(!owner.FaceOnly);
  faces_->setMinimumWidth(220);
  styles_->setMaximumWidth(150);
  sizes_->setMaximumWidth(70);
  grid->setColumnStretch(0, 1);

  int row = 2;
  if (owner.Has(fdEffects) && !owner.FaceOnly) {
    auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
    auto* box = new QGridLayout(effects);
    strike_out_box_ = new QCheckBox(QStringLiteral("Strikeout"), effects);
    underline_box_ = new QCheckBox(QStringLiteral("Underline"), effects);
    colors_ = new QComboBox(effects);
    colors_->setObjectName(QStringLiteral("Colors"));
    box->addWidget(strike_out_box_, 0, 0);
    box->addWidget(underline_box_, 1, 0);
    box->addWidget(new QLabel(QStringLiteral("Colour:"), effects), 2, 0);
    box->addWidget(colors_, 3, 0);
    grid->addWidget(effects, row, 0);
    strike_out_box_->setChecked(strike_out_);
    underline_box_->setChecked(underline_);
    for (const TNamedColor& c : kColors) {
      QPixmap swatch(12, 12);
      swatch.fill(QColor(c.Value));
      colors_->addItem(QIcon(swatch), QString::fromLatin1(c.Name), QColor(c.Value));
    }
    int index = colors_->findData(color_);
    if (index < 0) {
      colors_->addItem(QStringLiteral("Custom"), color_);
      index = colors_->count() - 1;
    }
    colors_->setCurrentIndex(index);
    connect(strike_out_box_, &QCheckBox::toggled, this, [this](bool on) { SetStrikeOut(on); });
    connect(underline_box_, &QCheckBox::toggled, this, [this](bool on) { SetUnderline(on); });
    connect(colors_, &QComboBox::activated, this, [this](int i) { SelectColor(colors_->itemData(i).value<QColor>()); });
  }
  auto* sample = new QGroupBox(QStringLiteral("Sample"), this);
  auto* sample_layout = new QGridLayout(sample);
  preview_ = new QLabel(QStringLiteral("AaBbYyZz"), sample);
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setMinimumHeight(48);
  sample_layout->addWidget(preview_, 0, 0);
  scripts_ = new QComboBox(sample);
  scripts_->setObjectName(QStringLiteral("Scripts"));
  auto* script_label = new QLabel(QStringLiteral("Script:"), sample);
  sample_layout->addWidget(script_label, 1, 0);
  sample_layout->addWidget(scripts_, 2, 0);
  script_label->setVisible(!owner.FaceOnly);
  scripts_->setVisible(!owner.FaceOnly);
  if (owner.Has(fdEffects) && !owner.FaceOnly)
    grid->addWidget(sample, row, 1, 1, 2);
  else
    grid->addWidget(sample, row, 0, 1, 3);
  ++row;

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  if (owner.Has(fdApplyButton) || owner.OnApply) {
    apply_ = buttons_->addButton(QDialogButtonBox::Apply);
    connect(apply_, &QPushButton::clicked, this, &TFontChooser::Apply);
  }
  grid->addWidget(buttons_, row, 0, 1, 3);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

  filling_ = true;
  FillFaces();
  if (!owner.Has(fdNoFaceSel)) {
    // A face that is not installed shows as the face that stands in for it.
    QList<QListWidgetItem*> found = faces_->findItems(font.family(), Qt::MatchFixedString);
    if (found.isEmpty()) found = faces_->findItems(QFontInfo(font).family(), Qt::MatchFixedString);
    if (!found.isEmpty()) {
      faces_->setCurrentItem(found.first());
      faces_->scrollToItem(found.first());
    }
  }
  FillStyles();
  FillSizes();
  FillCharsets();
  filling_ = false;
  UpdatePreview();

  connect(faces_, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) FaceChosen();
  });
  connect(styles_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (filling_ || r < 0 || r >= int(std::size(kStyles))) return;
    bold_ = kStyles[r].Bold;
    italic_ = kStyles[r].Italic;
    UpdatePreview();
  });
  connect(sizes_, &QListWidget::currentRowChanged, this, [this](int r) {
    if (!filling_ && r >= 0) SelectSize(sizes_->item(r)->text().toInt());
  });
  connect(scripts_, &QComboBox::activated, this, [this](int i) { SelectCharset(scripts_->itemData(i).toInt()); });
}

void TFontChooser::FillFaces() {
  faces_->clear();
  const bool scalable = owner_.Has(fdScalableOnly) || owner_.Has(fdWysiwyg);
  const bool true_type = owner_.Has(fdTrueTypeOnly);
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    // Outline faces are what TrueType-only means here: smoothly scalable.
    if (true_type && !QFontDatabase::isSmoothlyScalable(family)) continue;
    if (scalable && !QFontDatabase::isScalable(family)) continue;
    if (owner_.Has(fdFixedPitchOnly) && !QFontDatabase::isFixedPitch(family)) continue;
    if (owner_.Has(fdAnsiOnly) && !QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin))
      continue;
    faces_->addItem(family);
  }
}

void TFontChooser::FillStyles() {
  styles_->clear();
  for (const TStyleRow& style : kStyles) styles_->addItem(QString::fromLatin1(style.Name));
  if (owner_.Has(fdNoStyleSel)) return;
  for (int i = 0; i < int(std::size(kStyles)); ++i)
    if (kStyles[i].Bold == bold_ && kStyles[i].Italic == italic_) styles_->setCurrentRow(i);
}

void TFontChooser::FillSizes() {
  sizes_->clear();
  std::set<int> sizes;
  const QString face = Face();
  const bool scalable = face.isEmpty() || QFontDatabase::isScalable(face);
  for (int s : scalable ? QFontDatabase::standardSizes() : QFontDatabase::pointSizes(face)) sizes.insert(s);
  if (scalable) sizes.insert(size_);
  const bool limited = owner_.LimitsSize();
  if (limited && scalable) {
    sizes.insert(owner_.MinFontSize);
    sizes.insert(owner_.MaxFontSize);
  }
  for (int s : sizes) {
    if (s <= 0) continue;
    if (limited && (s < owner_.MinFontSize || s > owner_.MaxFontSize)) continue;
    sizes_->addItem(QString::number(s));
    if (s == size_ && !owner_.Has(fdNoSizeSel)) sizes_->setCurrentRow(sizes_->count() - 1);
  }
}

void TFontChooser::FillCharsets() {
  scripts_->clear();
  std::vector<int> codes;
  const QString face = Face();
  if (!face.isEmpty()) {
    for (QFontDatabase::WritingSystem ws : QFontDatabase::writingSystems(face)) {
      const int code = WritingSystemCharset(ws);
      if (code != 1 && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
  }
  if (codes.empty()) codes.push_back(1);
  for (int code : codes) scripts_->addItem(CharsetName(code), code);
  const int index = scripts_->findData(charset_);
  scripts_->setCurrentIndex(index >= 0 ? index : 0);
  charset_ = scripts_->currentData().toInt();
}

void TFontChooser::FaceChosen() {
  filling_ = true;
  FillSizes();
  FillCharsets();
  filling_ = false;
  UpdatePreview();
}

void TFontChooser::UpdatePreview() {
  QFont f(Face().isEmpty() ? owner_.Font.family() : Face());
  f.setPointSize(std::max(1, size_));
  f.setBold(bold_);
  f.setItalic(italic_);
  f.setUnderline(underline_);
  f.setStrikeOut(strike_out_);
  preview_->setFont(f);
  QPalette palette = preview_->palette();
  palette.setColor(QPalette::WindowText, color_);
  preview_->setPalette(palette);
}

QStringList TFontChooser::Faces() const {
  QStringList faces;
  for (int i = 0; i < faces_->count(); ++i) faces << faces_->item(i)->text();
  return faces;
}

std::vector<int> TFontChooser::Sizes() const {
  std::vector<int> sizes;
  for (int i = 0; i < sizes_->count(); ++i) sizes.push_back(sizes_->item(i)->text().toInt());
  return sizes;
}

std::vector<int> TFontChooser::Charsets() const {
  std::vector<int> codes;
  for (int i = 0; i < scripts_->count(); ++i) codes.push_back(scripts_->itemData(i).toInt());
  return codes;
}

bool TFontChooser::OffersColors() const { return colors_ != nullptr; }
bool TFontChooser::OffersEffects() const { return underline_box_ != nullptr; }
bool TFontChooser::OffersApply() const { return apply_ != nullptr; }

QString TFontChooser::Face() const {
  const QListWidgetItem* item = faces_ ? faces_->currentItem() : nullptr;
  return item ? item->text() : QString();
}

bool TFontChooser::SelectFace(const QString& face) {
  const QList<QListWidgetItem*> found = faces_->findItems(face, Qt::MatchFixedString);
  if (found.isEmpty()) return false;
  filling_ = true;
  faces_->setCurrentItem(found.first());
  filling_ = false;
  FaceChosen();
  return true;
}

bool TFontChooser::SelectSize(int points) {
  const std::vector<int> sizes = Sizes();
  const auto it = std::find(sizes.begin(), sizes.end(), points);
  if (it == sizes.end()) return false;
  size_ = points;
  filling_ = true;
  sizes_->setCurrentRow(int(it - sizes.begin()));
  filling_ = false;
  UpdatePreview();
  return true;
}

bool TFontChooser::SelectCharset(int code) {
  const int index = scripts_->findData(code);
  if (index < 0) return false;
  scripts_->setCurrentIndex(index);
  charset_ = code;
  owner_.FontCharsetModified = true;
  UpdatePreview();
  return true;
}

bool TFontChooser::SelectColor(const QColor& color) {
  if (!colors_) return false;
  const int index = colors_->findData(color);
  if (index < 0) return false;
  colors_->setCurrentIndex(index);
  color_ = color;
  owner_.FontColorModified = true;
  UpdatePreview();
  return true;
}

void TFontChooser::SetBold(bool value) {
  bold_ = value;
  UpdatePreview();
}

void TFontChooser::SetItalic(bool value) {
  italic_ = value;
  UpdatePreview();
}

void TFontChooser::SetUnderline(bool value) {
  if (!underline_box_) return;
  underline_ = value;
  underline_box_->setChecked(value);
  UpdatePreview();
}

void TFontChooser::SetStrikeOut(bool value) {
  if (!strike_out_box_) return;
  strike_out_ = value;
  strike_out_box_->setChecked(value);
  UpdatePreview();
}

void TFontChooser::Apply() {
  owner_.TakeChoice(*this);
  if (owner_.OnApply) owner_.OnApply(&owner_);
}

// ---------------------------------------------------------------------------

void TWideFontDialog::SetFont(const QFont& font, int charset, const QColor& color) {
  Font = font;
  FontCharset = charset;
  FontColor = color;
}

bool TWideFontDialog::LimitsSize() const { return Has(fdLimitSize) && MaxFontSize >= MinFontSize; }

int TWideFontDialog::FontPointSize() const {
  if (Font.pointSize() > 0) return Font.pointSize();
  if (Font.pixelSize() > 0) return RoundPoints(Font.pixelSize());
  return 10;
}

void TWideFontDialog::TakeChoice(const TFontChooser& chooser) {
  const QString face = chooser.Face();
  if (!face.isEmpty()) {
    if (face.compare(initial_face_, Qt::CaseInsensitive) != 0) FontCharsetModified = true;
    Font.setFamily(face);
  }
  if (FaceOnly) return;
  if (chooser.Size() > 0) {
    if (Font.pixelSize() > 0)
      Font.setPixelSize((chooser.Size() * 96 + 36) / 72);
    else
      Font.setPointSize(chooser.Size());
  }
  Font.setBold(chooser.Bold());
  Font.setItalic(chooser.Italic());
  Font.setUnderline(chooser.Underline());
  Font.setStrikeOut(chooser.StrikeOut());
  if (FontCharsetModified) FontCharset = chooser.Charset();
  if (FontColorModified) FontColor = chooser.Color();
}

bool TWideFontDialog::Execute(QWidget* parent) {
  if (!parent) parent = QApplication::activeWindow();
  FontCharsetModified = false;
  FontColorModified = false;
  initial_face_ = Font.family();
  // The fields stay as they were unless the user confirms.
  const QFont saved_font = Font;
  const int saved_charset = FontCharset;
  const QColor saved_color = FontColor;

  TFontChooser chooser(*this, parent);
  chooser.adjustSize();
  // Centred horizontally, one third down, on the screen of the parent.
  QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->geometry();
    const QSize size = chooser.sizeHint();
    chooser.move(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 3);
  }
  if (OnShow) OnShow(this);
  const int result = Runner() ? Runner()(chooser) : chooser.exec();
  if (OnClose) OnClose(this);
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
  TakeChoice(chooser);
  return true;
}

}  // namespace lexvarn
