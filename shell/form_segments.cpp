/*
 * Lists the parts a text was split into, one row per part, in a virtual tree whose text and image
 * callbacks read the stored rows and tint slots. ShowParts stores the parts, their text and slots
 * and rebuilds the rows; MarkStale empties them. A click or a change of current row passes the
 * row's part to OnChoosePart, closing calls OnClosed, and SetTintColors supplies the swatches that
 * the slots index.
 */
#include "shell/form_segments.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "engine/languages.h"
#include "foundation/language_manager.h"
#include "widgets/ka_app.h"
#include "widgets/virtual_string_list.h"

namespace lexvarn {

namespace {

constexpr int kClientWidth = 460;
constexpr int kClientHeight = 300;

QString T(const char16_t* key) { return QString::fromStdU16String(Translate(key)); }

// A square of colour with a thin frame in frame.
QIcon Swatch(const QColor& color, const QColor& frame, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(frame);
  painter.setBrush(color);
  painter.drawRect(0, 0, size - 1, size - 1);
  return QIcon(pixmap);
}

}  // namespace

TFormSegments::TFormSegments(QWidget* owner) : TFormBase(owner) {}

void TFormSegments::Loaded() {
  setObjectName(QStringLiteral("FormSegments"));
  SetPlacement(TPlacement::Designed);
  // At first to the right of the main window; where the screen ends there,
  // the stored-position check pulls it back over the main window's right side.
  resize(kClientWidth, kClientHeight);
  if (const QWidget* main = parentWidget()) {
    const QRect frame = main->frameGeometry();
    // Eight pixels past the main window's right edge and a quarter of its height down: a frame at
    // top 100 with height 400 puts this window's top at 200.
    move(frame.right() + 8, frame.top() + frame.height() / 4);
  }

  List = new TVirtualStringTree(this);
  List->setObjectName(QStringLiteral("SegmentList"));
  List->SetColumnCount(scCount);
  List->SetHeaderVisible(true);
  List->OnGetText = [this](void*, int node, int column, std::u16string& text) { text = CellText(node, column); };
  // A row's normal image is its part's tint slot, an index into the swatches from SetTintColors; a
  // node without a slot keeps the index it was given.
  List->OnGetImageIndex = [this](void*, int node, TImageKind kind, int& index) {
    if (kind == ikNormal && node >= 0 && node < static_cast<int>(slots_.size()))
      index = slots_[static_cast<std::size_t>(node)];
  };
  // A click sends the focus to the text, while a current-row change, as from arrow keys, leaves it
  // in the list.
  connect(List, &QTreeView::clicked, this, [this](const QModelIndex& index) { Choose(index.row(), true); });
  connect(List->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    if (current.isValid() && !filling_) Choose(current.row(), false);
  });

  HintLabel = new QLabel(this);
  HintLabel->setObjectName(QStringLiteral("HintLabel"));
  HintLabel->setWordWrap(true);
  CloseButton = new QPushButton(this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

  auto* bottom = new QHBoxLayout();
  bottom->addWidget(HintLabel, 1);
  bottom->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(List, 1);
  layout->addLayout(bottom);

  TFormBase::Loaded();
}

void TFormSegments::UpdateTexts() {
  TFormBase::UpdateTexts();
  setWindowTitle(T(u"SFormSegments"));
  List->SetColumnText(scLanguage, Translate(u"SColumnLanguage"));
  List->SetColumnText(scAccuracy, Translate(u"SColumnAccuracy"));
  List->SetColumnText(scWords, Translate(u"SColumnBeginning"));
  // The hint follows stale_, so a change of UI language keeps the stale message.
  HintLabel->setText(T(stale_ ? u"SSegmentsStale" : u"SSegmentsHint"));
  CloseButton->setText(T(u"SButtonClose"));
  MakeRows();
}

void TFormSegments::closeEvent(QCloseEvent* event) {
  TFormBase::closeEvent(event);
  if (OnClosed) OnClosed();
}

// Clearing stale_ and resetting the hint makes a list that was marked stale usable again.
void TFormSegments::ShowParts(std::vector<TTextSegment> parts, std::u16string text, std::vector<int> tint_slots) {
  parts_ = std::move(parts);
  text_ = std::move(text);
  slots_ = std::move(tint_slots);
  stale_ = false;
  HintLabel->setText(T(u"SSegmentsHint"));
  MakeRows();
}

void TFormSegments::SetTintColors(const std::vector<QColor>& tints) {
  // The swatch side is the list font's height less 4, at least 8 px: a 16 px font gives 12 px
  // squares, a 10 px font gives 8 px.
  const int size = std::max(8, List->fontMetrics().height() - 4);
  const QColor frame = palette().color(QPalette::Active, QPalette::WindowText);
  std::vector<QIcon> swatches;
  for (const QColor& tint : tints) swatches.push_back(Swatch(tint, frame, size));
  List->SetImages(std::move(swatches));
  List->setIconSize(QSize(size, size));
  List->viewport()->update();
}

void TFormSegments::MarkStale() {
  // Repeated calls do nothing, so the hint and rows are rebuilt once per change of text.
  if (stale_) return;
  stale_ = true;
  parts_.clear();
  text_.clear();
  slots_.clear();
  HintLabel->setText(T(u"SSegmentsStale"));
  MakeRows();
}

void TFormSegments::MakeRows() {
  filling_ = true;
  rows_.clear();
  // Without Languages or LanguageManager no rows are made although parts_ keeps its parts, so the
  // list is empty.
  if (Languages && LanguageManager) {
    for (const TTextSegment& part : parts_) rows_.push_back(SegmentRow(part, text_, *Languages, *LanguageManager));
  }
  // The row count follows rows_; filling_ is still set here, so the selection changes caused by
  // the reset choose no part.
  List->SetRootNodeCount(RowCount());
  List->InvalidateTexts();
  List->AutoFitColumns();
  filling_ = false;
}

std::u16string TFormSegments::CellText(int row, int column) const {
  if (row < 0 || row >= RowCount()) return {};
  const TSegmentRow& r = rows_[static_cast<std::size_t>(row)];
  switch (column) {
    case scLanguage:
      return r.Language;
    case scAccuracy:
      return r.Accuracy;
    case scWords:
      return r.Words;
    default:
      return {};
  }
}

void TFormSegments::ChooseRow(int row) { Choose(row, true); }

void TFormSegments::Choose(int row, bool focus_text) {
  // The bounds come from parts_, which MarkStale empties, so choosing after the text has changed
  // does nothing.
  if (row < 0 || row >= static_cast<int>(parts_.size())) return;
  if (OnChoosePart) OnChoosePart(parts_[static_cast<std::size_t>(row)], focus_text);
}

}  // namespace lexvarn
