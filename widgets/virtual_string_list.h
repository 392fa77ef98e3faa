// Line and column lists whose texts are asked for when they are shown.
//
// TVirtualStringTree is a flat list view that stores no texts: it has
// RootNodeCount rows and asks GetText (OnGetText) for the text of a row in a
// column, GetHint for its hint, GetImageIndex for its image and IsBold for its
// font. TVirtualStringList stores its texts in TVirtualItems: an item per row
// with a caption for the first column and sub-items for the others.
#pragma once

#include <QIcon>
#include <QTreeView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/wide_string_list.h"

namespace lexvarn {

class TVirtualTreeModel;

// Which image of a row is asked for.
enum TImageKind { ikNormal = 0, ikSelected = 1, ikState = 2, ikOverlay = 3 };

using TVSTGetTextEvent = std::function<void(void* sender, int node, int column, std::u16string& text)>;

class TVirtualStringTree : public QTreeView {
  Q_OBJECT

 public:
  explicit TVirtualStringTree(QWidget* parent = nullptr);
  ~TVirtualStringTree() override;

  int RootNodeCount() const { return FNodeCount; }
  void SetRootNodeCount(int count);
  // Appends a row; its index.
  int AddChild();
  // Removes every row.
  void ClearNodes();
  void ClearSelection();

  // Changes between BeginUpdate and the last EndUpdate show at once at the end.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  // The rows' texts changed: they are asked for again.
  void InvalidateTexts();

  // Columns: 0 means one column without a header text.
  int ColumnCount() const { return FColumnCount; }
  void SetColumnCount(int count);
  void SetColumnText(int column, const std::u16string& text);
  void SetHeaderVisible(bool visible);
  // Every column but the last fits its texts; the last takes the rest.
  void AutoFitColumns();
  bool VerticalGridLines() const { return FGridLines; }
  void SetVerticalGridLines(bool value);
  // No row takes the focus or the selection; no focus rectangle.
  void SetDisplayOnly(bool value);
  const std::vector<QIcon>& Images() const { return FImages; }
  void SetImages(std::vector<QIcon> images);

  // The requests of the list; the base versions raise the events (or give
  // nothing).
  virtual std::u16string GetText(int node, int column);
  virtual int GetImageIndex(int node, TImageKind kind);
  virtual bool IsBold(int node);
  virtual std::u16string GetHint(int node);

  TVSTGetTextEvent OnGetText;
  std::function<void(void* sender, int node, TImageKind kind, int& index)> OnGetImageIndex;

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  void Changed();

  TVirtualTreeModel* FModel;
  int FNodeCount = 0;
  int FColumnCount = 0;
  std::vector<std::u16string> FColumnTexts;
  int FUpdateCount = 0;
  bool FDirty = false;
  bool FGridLines = false;
  std::vector<QIcon> FImages;
};

class TVirtualItems;
class TVirtualStringList;

class TVirtualItem {
 public:
  TVirtualItem(TVirtualItems* owner, int node);
  ~TVirtualItem();
  TVirtualItem(const TVirtualItem&) = delete;
  TVirtualItem& operator=(const TVirtualItem&) = delete;

  TVirtualItems* Owner() const { return FOwner; }
  int Node() const { return FNode; }
  const std::u16string& Caption() const { return FCaption; }
  void SetCaption(const std::u16string& value);
  // Texts of columns 1, 2, ... (entry k − 1 for column k).
  TWideStringList& SubItems() { return FSubItems; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int value);
  bool Bold() const { return FBold; }
  void SetBold(bool value);
  const std::u16string& Hint() const { return FHint; }
  void SetHint(const std::u16string& value) { FHint = value; }

 private:
  void Changed();

  TVirtualItems* FOwner;
  std::u16string FCaption;
  TWideStringList FSubItems;
  int FNode;
  int FImageIndex = -1;
  bool FBold = false;
  std::u16string FHint;
};

class TVirtualItems {
 public:
  explicit TVirtualItems(TVirtualStringList* tree) : FTree(tree) {}
  ~TVirtualItems();
  TVirtualItems(const TVirtualItems&) = delete;
  TVirtualItems& operator=(const TVirtualItems&) = delete;

  TVirtualStringList* Tree() const { return FTree; }
  // A new item at the end; its node is its index.
  TVirtualItem* Add();
  TVirtualItem* AddCaption(const std::u16string& caption);
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  // Null outside the list.
  TVirtualItem* Items(int index) const;

 private:
  TVirtualStringList* FTree;
  std::vector<std::unique_ptr<TVirtualItem>> FItems;
};

class TVirtualStringList : public TVirtualStringTree {
  Q_OBJECT

 public:
  explicit TVirtualStringList(QWidget* parent = nullptr);
  ~TVirtualStringList() override;

  TVirtualItems& Items() { return FItems; }

  std::u16string GetText(int node, int column) override;
  int GetImageIndex(int node, TImageKind kind) override;
  bool IsBold(int node) override;
  std::u16string GetHint(int node) override;

 private:
  TVirtualItems FItems{this};
};

}  // namespace lexvarn
