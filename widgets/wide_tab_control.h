// Tabs and pages with UTF-16 captions: TWideTabControl (a row of tabs above a
// display area), TWideTabStrings (its captions as a TWideStringList whose
// items live in the tab bar), TWidePageControl (one TWideTabSheet per tab, only
// the active one visible).
//
// The tabs are a QTabBar. Changing a property that alters the bar's look
// rebuilds the bar, as the native control was re-created: captions and the
// selected tab are carried over. HotTrack, MultiLine, MultiSelect, OwnerDraw
// (OnDrawTab), RaggedRight, ScrollOpposite and a sheet's Highlighted are kept
// but have no effect: Qt's tab bar scrolls a single row and highlights the
// tab under the mouse by itself.
#pragma once

#include <QIcon>
#include <QTabBar>
#include <functional>
#include <string>
#include <vector>

#include "foundation/wide_string_list.h"
#include "widgets/wide_control.h"

namespace lexvarn {

enum TTabStyle { tsTabs = 0, tsButtons = 1, tsFlatButtons = 2 };
enum TTabPosition { tpTop = 0, tpBottom = 1, tpLeft = 2, tpRight = 3 };

using TTabChangingEvent = std::function<void(void* sender, bool& allowChange)>;
using TTabGetImageEvent = std::function<void(void* sender, int tabIndex, int& imageIndex)>;
using TDrawTabEvent = std::function<void(void* sender, int tabIndex, const TRect& rect, bool active)>;

class TWideTabControl;

// The captions of a tab control. The object of a tab is a 32-bit value kept
// with it. Failures raise EListError with the messages of the list family.
class TWideTabStrings : public TWideStringList {
 public:
  explicit TWideTabStrings(TWideTabControl* control) : FControl(control) {}
  TWideTabControl* Control() const { return FControl; }

  void InsertItem(int32_t index, const std::u16string& s) override;
  std::u16string Get(int32_t index) const override;
  int32_t GetCount() const override;
  int32_t GetObject(int32_t index) const override;
  void Put(int32_t index, const std::u16string& s) override;
  void PutObject(int32_t index, int32_t value) override;
  void SetUpdateState(bool updating) override;
  int32_t Add(const std::u16string& s) override;
  void Clear() override;
  void Delete(int32_t index) override;

 private:
  TWideTabControl* FControl;
};

class TWideTabControl : public TWideWinControl {
  Q_OBJECT

 public:
  explicit TWideTabControl(QWidget* parent = nullptr);
  ~TWideTabControl() override;

  // The selected tab (−1: none). Setting it raises no event.
  int TabIndex() const;
  void SetTabIndex(int value);
  TWideTabStrings& Tabs() { return FTabs; }
  const TWideTabStrings& Tabs() const { return FTabs; }
  QTabBar* TabBar() const { return FBar; }

  // The area beside the tabs, inside the frame.
  TRect DisplayRect() const;
  // The area for child controls: DisplayRect shrunk by Margin.
  TRect ClientArea() const;

  int Margin() const { return FMargin; }
  void SetMargin(int value);
  TTabStyle Style() const { return FStyle; }
  void SetStyle(TTabStyle value);
  TTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TTabPosition value);
  // The side the tabs are on now: left and right exchange in a right-to-left
  // layout.
  TTabPosition EffectiveTabPosition() const;
  // Fixed tab size (0: automatic).
  QSize TabSize() const { return FTabSize; }
  void SetTabSize(QSize value);
  const std::vector<QIcon>& Images() const { return FImages; }
  void SetImages(std::vector<QIcon> images);

  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool value) { FHotTrack = value; }
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool value) { FMultiLine = value; }
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool value) { FMultiSelect = value; }
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool value) { FOwnerDraw = value; }
  bool RaggedRight() const { return FRaggedRight; }
  void SetRaggedRight(bool value) { FRaggedRight = value; }
  bool ScrollOpposite() const { return FScrollOpposite; }
  void SetScrollOpposite(bool value) { FScrollOpposite = value; }
  bool Updating() const { return FUpdating; }

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;
  TDrawTabEvent OnDrawTab;
  TTabGetImageEvent OnGetImageIndex;

  // OnChanging, with allowChange true at first.
  virtual bool CanChange();
  // OnChange.
  virtual void Change();
  virtual bool CanShowTab(int index);
  // OnGetImageIndex when set, else index.
  virtual int GetImageIndex(int tabIndex);
  // The tabs' layout changed: children are placed again.
  void TabsChanged();
  void UpdateTabImages();
  // Builds the tab bar afresh, keeping the captions, objects and selection.
  void RecreateWnd();

  bool DialogChar(char32_t charCode) override;

 protected:
  friend class TWideTabStrings;
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;
  // Places the children in ClientArea (the page control places its pages).
  virtual void AlignControls();
  // The user picked another tab (click, key or accelerator of the bar).
  void BarCurrentChanged(int index);
  void SetUpdating(bool value);

 private:
  class TTabBar;
  friend class TTabBar;
  void BuildBar();
  void ApplyBarLook();
  QRect BarRect() const;

  QTabBar* FBar = nullptr;
  TWideTabStrings FTabs{this};
  // The selection as the control knows it; the bar follows it.
  int FTabIndex = -1;
  bool FSettingIndex = false;
  bool FUpdating = false;
  int FMargin = 0;
  TTabStyle FStyle = tsTabs;
  TTabPosition FTabPosition = tpTop;
  QSize FTabSize;
  std::vector<QIcon> FImages;
  bool FHotTrack = false;
  bool FMultiLine = false;
  bool FMultiSelect = false;
  bool FOwnerDraw = false;
  bool FRaggedRight = false;
  bool FScrollOpposite = false;
};

class TWidePageControl;

class TWideTabSheet : public TWideWinControl {
  Q_OBJECT

 public:
  explicit TWideTabSheet(QWidget* parent = nullptr);
  ~TWideTabSheet() override;  // NOLINT(bugprone-exception-escape): see the definition

  TWidePageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TWidePageControl* value);
  // Position in the page control's Pages; −1 without a page control.
  int PageIndex() const;
  // Raises EListError when value is past the last page.
  void SetPageIndex(int value);
  // −1 without a visible tab, else the number of visible tabs before it.
  int TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool value);
  bool TabShowing() const { return FTabShowing; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int value);
  bool Highlighted() const { return FHighlighted; }
  void SetHighlighted(bool value) { FHighlighted = value; }

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

  void TextChanged() override;

 protected:
  friend class TWidePageControl;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void UpdateTabShowing();

 private:
  TWidePageControl* FPageControl = nullptr;
  int FImageIndex = 0;
  bool FTabVisible = true;
  bool FTabShowing = false;
  bool FHighlighted = false;
};

class TWidePageControl : public TWideTabControl {
  Q_OBJECT

 public:
  explicit TWidePageControl(QWidget* parent = nullptr);
  ~TWidePageControl() override;

  int PageCount() const { return static_cast<int>(FPages.size()); }
  TWideTabSheet* Pages(int index) const;
  TWideTabSheet* ActivePage() const { return FActivePage; }
  // A page of another control is ignored; none selects no page.
  void SetActivePage(TWideTabSheet* page);
  // An index outside the pages selects no page.
  void SetActivePageIndex(int index);
  int ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }
  // A new sheet owned by and shown in this control.
  TWideTabSheet* AddPage();

  // The page after (or before) current with wrap-around, skipping pages
  // without a visible tab when checkTabVisible; none when there is no other.
  TWideTabSheet* FindNextPage(TWideTabSheet* current, bool goForward, bool checkTabVisible) const;
  void SelectNextPage(bool goForward);

  void Change() override;
  bool CanShowTab(int index) override;
  int GetImageIndex(int tabIndex) override;
  bool DialogChar(char32_t charCode) override;

 protected:
  friend class TWideTabSheet;
  void AlignControls() override;
  void InsertPage(TWideTabSheet* page);
  void RemovePage(TWideTabSheet* page);
  // The active page follows TabIndex.
  void UpdateActivePage();
  void ChangeActivePage(TWideTabSheet* page);
  TWideTabSheet* PageOfTab(int tabIndex) const;

 private:
  std::vector<TWideTabSheet*> FPages;
  TWideTabSheet* FActivePage = nullptr;
};

}  // namespace lexvarn
