/*
 * Connects the flat list view to Qt's model/view. TVirtualTreeModel holds only a row count and
 * header texts, and it answers each data request by calling the tree's virtual GetText, GetHint,
 * IsBold and GetImageIndex. TVirtualStringTree tracks the node count and defers changes made
 * between BeginUpdate and EndUpdate through a counter and a dirty flag. It then either refreshes
 * all texts or resets the model. TVirtualItems owns one TVirtualItem per row, and
 * TVirtualStringList answers the requests from those items; an item edit calls the tree's
 * InvalidateTexts.
 */
#include "widgets/virtual_string_list.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <algorithm>

namespace lexvarn {

// The rows and columns of a tree; every text is asked of the tree.
class TVirtualTreeModel : public QAbstractTableModel {
 public:
  // The tree is the QObject parent, so the model is deleted with the tree; FTree is also where
  // every text is asked for.
  explicit TVirtualTreeModel(TVirtualStringTree* tree) : QAbstractTableModel(tree), FTree(tree) {}

  // The table is flat: any valid parent has zero rows.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : FRows; }
  int columnCount(const QModelIndex& parent) const override {
    // A column count of 0 still gives the view one column.
    return parent.isValid() ? 0 : std::max(1, FTree->ColumnCount());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    // Rows the model has not been told of yet get nothing; FRows can lag FNodeCount while an
    // update is open.
    if (!index.isValid() || index.row() >= FRows) return {};
    const int node = index.row();
    // Without columns the one column is column −1 of the requests.
    const int column = FTree->ColumnCount() == 0 ? -1 : index.column();
    switch (role) {
      case Qt::DisplayRole:
        return QString::fromStdU16String(FTree->GetText(node, column));
      case Qt::ToolTipRole: {
        const std::u16string hint = FTree->GetHint(node);
        // An empty hint gives an invalid QVariant, so no tooltip is shown.
        return hint.empty() ? QVariant() : QVariant(QString::fromStdU16String(hint));
      }
      case Qt::FontRole: {
        // Only bold rows override the view's font.
        if (!FTree->IsBold(node)) return {};
        QFont font = FTree->font();
        font.setBold(true);
        return font;
      }
      case Qt::DecorationRole: {
        // Images go only in the first column, which is column 0, or −1 when there are no columns.
        if (column > 0) return {};
        const int image = FTree->GetImageIndex(node, ikNormal);
        const auto& images = FTree->Images();
        // An index outside Images, including the default −1, shows no image.
        if (image < 0 || image >= static_cast<int>(images.size())) return {};
        return images[image];
      }
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // value() gives an empty string for a section whose text was never set.
    return FHeaders.value(section);
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    // In display-only mode the rows are enabled but not selectable.
    return FSelectable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
  }

  void Reset(int rows) {
    beginResetModel();
    FRows = rows;
    endResetModel();
  }
  void Append() {
    // Announces exactly one new row at the end instead of resetting the whole model.
    beginInsertRows(QModelIndex(), FRows, FRows);
    ++FRows;
    endInsertRows();
  }
  void TextsChanged() {
    // Refreshes every cell without changing the row count; it is skipped when empty, because
    // index(FRows − 1, …) would be invalid.
    if (FRows > 0) emit dataChanged(index(0, 0), index(FRows - 1, columnCount({}) - 1));
  }
  void SetHeader(int column, const QString& text) {
    if (FHeaders.size() <= column) FHeaders.resize(column + 1);
    FHeaders[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
  }
  void SetSelectable(bool value) { FSelectable = value; }
  int Rows() const { return FRows; }

 private:
  TVirtualStringTree* FTree;
  int FRows = 0;
  QList<QString> FHeaders;
  bool FSelectable = true;
};

// ------------------------------------------------------------ TVirtualStringTree

TVirtualStringTree::TVirtualStringTree(QWidget* parent) : QTreeView(parent), FModel(new TVirtualTreeModel(this)) {
  setModel(FModel);
  // Rows are flat, so there is no root decoration or expanding; uniform heights let the view skip
  // measuring each row.
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setTextElideMode(Qt::ElideNone);
  header()->setStretchLastSection(true);
}

TVirtualStringTree::~TVirtualStringTree() = default;

void TVirtualStringTree::SetRootNodeCount(int count) {
  // A negative count clamps to 0.
  FNodeCount = std::max(0, count);
  Changed();
}

int TVirtualStringTree::AddChild() {
  // The new node's index is the old count: with 3 rows, AddChild returns 3 and the count becomes
  // 4.
  const int node = FNodeCount++;
  // Inside an update only the flag is set, and the last EndUpdate resets the model to the full
  // count; outside an update the model appends one row.
  if (FUpdateCount > 0)
    FDirty = true;
  else
    FModel->Append();
  return node;
}

void TVirtualStringTree::ClearNodes() { SetRootNodeCount(0); }

void TVirtualStringTree::ClearSelection() {
  if (selectionModel()) selectionModel()->clearSelection();
}

void TVirtualStringTree::Changed() {
  // Inside BeginUpdate/EndUpdate the work waits for the last EndUpdate.
  if (FUpdateCount > 0) {
    FDirty = true;
    return;
  }
  FDirty = false;
  // The same row count means only texts changed, so a dataChanged over all cells is enough; a
  // different count needs a full reset.
  if (FModel->Rows() == FNodeCount)
    FModel->TextsChanged();
  else
    FModel->Reset(FNodeCount);
}

void TVirtualStringTree::BeginUpdate() {
  // Only the outermost BeginUpdate turns painting off; nested calls only count.
  if (FUpdateCount++ == 0) setUpdatesEnabled(false);
}

void TVirtualStringTree::EndUpdate() {
  // An unmatched EndUpdate is ignored, so the counter never goes below 0.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount > 0) return;
  // Any deferred change, whether to the texts or the count, ends in a full reset to FNodeCount.
  if (FDirty) {
    FDirty = false;
    FModel->Reset(FNodeCount);
  }
  setUpdatesEnabled(true);
}

void TVirtualStringTree::InvalidateTexts() { Changed(); }

void TVirtualStringTree::SetColumnCount(int count) {
  FColumnCount = std::max(0, count);
  // The row count stays; the reset makes the view ask again for columnCount and every cell.
  FModel->Reset(FModel->Rows());
}

void TVirtualStringTree::SetColumnText(int column, const std::u16string& text) {
  FModel->SetHeader(column, QString::fromStdU16String(text));
}

void TVirtualStringTree::SetHeaderVisible(bool visible) { setHeaderHidden(!visible); }

void TVirtualStringTree::AutoFitColumns() {
  // With no columns the single column counts as one, so the loop fits nothing and that column
  // stretches.
  const int columns = std::max(1, FColumnCount);
  // A little air between a column's texts and the next column's.
  for (int c = 0; c + 1 < columns; ++c) {
    resizeColumnToContents(c);
    // Adds one average character width after the fitted width: a 60-pixel fit with a 7-pixel
    // average becomes 67.
    setColumnWidth(c, columnWidth(c) + fontMetrics().averageCharWidth());
  }
  // The last column is left out of the loop and takes the remaining width.
  header()->setStretchLastSection(true);
}

void TVirtualStringTree::SetVerticalGridLines(bool value) {
  FGridLines = value;
  viewport()->update();
}

void TVirtualStringTree::SetDisplayOnly(bool value) {
  FModel->SetSelectable(!value);
  // Display-only also removes keyboard focus; editing is off in both modes.
  setSelectionMode(value ? QAbstractItemView::NoSelection : QAbstractItemView::SingleSelection);
  setFocusPolicy(value ? Qt::NoFocus : Qt::StrongFocus);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TVirtualStringTree::SetImages(std::vector<QIcon> images) {
  FImages = std::move(images);
  viewport()->update();
}

std::u16string TVirtualStringTree::GetText(int node, int column) {
  std::u16string text;
  // Without a handler every cell is empty.
  if (OnGetText) OnGetText(this, node, column, text);
  return text;
}

int TVirtualStringTree::GetImageIndex(int node, TImageKind kind) {
  int index = -1;
  // The result stays −1 (no image) unless the handler sets one.
  if (OnGetImageIndex) OnGetImageIndex(this, node, kind, index);
  return index;
}

// The base tree has no bold rows and no hints.
bool TVirtualStringTree::IsBold(int) { return false; }

std::u16string TVirtualStringTree::GetHint(int) { return {}; }

void TVirtualStringTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  // Grid lines are painted over the row after the default painting.
  QTreeView::drawRow(painter, option, index);
  if (!FGridLines) return;
  // A line after every column but the last.
  painter->save();
  painter->setPen(palette().color(QPalette::Midlight).darker(110));
  const int columns = header()->count();
  for (int c = 0; c + 1 < columns; ++c) {
    // x is the column's last pixel in viewport coordinates, so the line sits on the border with
    // the next column.
    const int x = columnViewportPosition(c) + columnWidth(c) - 1;
    painter->drawLine(x, option.rect.top(), x, option.rect.bottom());
  }
  painter->restore();
}

// ----------------------------------------------------------------- TVirtualItem

TVirtualItem::TVirtualItem(TVirtualItems* owner, int node) : FOwner(owner), FNode(node) {
  // When the sub-item list raises OnChange, the tree's texts are invalidated, the same as for the
  // setters.
  FSubItems.OnChange = [this](void*) { Changed(); };
}

TVirtualItem::~TVirtualItem() = default;

void TVirtualItem::Changed() {
  // Items whose owner has no tree left change nothing on screen.
  if (FOwner && FOwner->Tree()) FOwner->Tree()->InvalidateTexts();
}

void TVirtualItem::SetCaption(const std::u16string& value) {
  FCaption = value;
  Changed();
}

void TVirtualItem::SetImageIndex(int value) {
  FImageIndex = value;
  Changed();
}

void TVirtualItem::SetBold(bool value) {
  FBold = value;
  Changed();
}

// ---------------------------------------------------------------- TVirtualItems

TVirtualItems::~TVirtualItems() {
  // The tree is going away with its nodes; only the items remain to free.
  FTree = nullptr;
  FItems.clear();
}

TVirtualItem* TVirtualItems::Add() {
  // The update bracket makes AddChild only mark the tree dirty, so EndUpdate resets the model.
  FTree->BeginUpdate();
  const int node = FTree->AddChild();
  // The item is stored before EndUpdate, so the reset's text requests already find it.
  FItems.push_back(std::make_unique<TVirtualItem>(this, node));
  FTree->EndUpdate();
  return FItems.back().get();
}

TVirtualItem* TVirtualItems::AddCaption(const std::u16string& caption) {
  TVirtualItem* item = Add();
  item->SetCaption(caption);
  return item;
}

void TVirtualItems::Clear() {
  // Items go before the rows; in between, requests find no item and answer empty.
  FTree->ClearSelection();
  FItems.clear();
  FTree->ClearNodes();
}

TVirtualItem* TVirtualItems::Items(int index) const {
  // A node number matches its item's index as long as rows and items are added only in step
  // through Add.
  return index >= 0 && index < Count() ? FItems[index].get() : nullptr;
}

// ----------------------------------------------------------- TVirtualStringList

TVirtualStringList::TVirtualStringList(QWidget* parent) : TVirtualStringTree(parent) {}

TVirtualStringList::~TVirtualStringList() = default;

std::u16string TVirtualStringList::GetText(int node, int column) {
  const TVirtualItem* item = FItems.Items(node);
  // A row without an item, such as one added with AddChild alone, shows empty.
  if (!item) return {};
  // Column 0, and −1 when there are no columns, shows the caption. Column k shows sub-item k − 1:
  // column 2 shows sub-item 1, or empty if the list is shorter.
  if (column <= 0) return item->Caption();
  // A non-const pointer is fetched again because SubItems has only a non-const accessor.
  TVirtualItem* editable = FItems.Items(node);
  TWideStringList& sub = editable->SubItems();
  return column - 1 < sub.Count() ? sub.Get(column - 1) : std::u16string();
}

int TVirtualStringList::GetImageIndex(int node, TImageKind kind) {
  const TVirtualItem* item = FItems.Items(node);
  // Only normal and selected images come from the item; state and overlay start at −1, and the
  // handler can still change any of them.
  int index = item && (kind == ikNormal || kind == ikSelected) ? item->ImageIndex() : -1;
  if (OnGetImageIndex) OnGetImageIndex(this, node, kind, index);
  return index;
}

bool TVirtualStringList::IsBold(int node) {
  const TVirtualItem* item = FItems.Items(node);
  return item && item->Bold();
}

std::u16string TVirtualStringList::GetHint(int node) {
  const TVirtualItem* item = FItems.Items(node);
  return item ? item->Hint() : std::u16string();
}

}  // namespace lexvarn
