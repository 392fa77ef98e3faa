/*
 * Implements a tab control over a customised QTabBar, a string list that edits the bar's tabs, and
 * a page control whose sheets each own a tab. The control keeps its own FTabIndex, which may be -1
 * while the bar still has a current tab. FSettingIndex is raised around programmatic changes of
 * the bar, so BarCurrentChanged ignores the signals they cause. A user's change goes through
 * CanChange (OnChanging) and then Change (OnChange); the page control's Change maps the new tab to
 * a page. Each sheet keeps FTabShowing in step with whether its tab exists in the bar.
 */
#include "widgets/wide_tab_control.h"

#include <QEvent>
#include <QPainter>
#include <QShortcut>
#include <QShortcutEvent>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <algorithm>

#include "foundation/list_error.h"

namespace lexvarn {

namespace {

QString ToQ(const std::u16string& s) { return QString::fromStdU16String(s); }

std::string Format(const char* pattern, int index) {
  // Formats a single int into a fixed 160-byte buffer; snprintf truncates anything longer.
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, pattern, index);
  return buffer;
}

std::string SetTabFailed(const std::u16string& s, int index) {
  return "Failed to set tab \"" + ToQ(s).toStdString() + "\" at index " + std::to_string(index);
}

}  // namespace

// The tab bar of a tab control: an optional fixed tab size; no tab drawn as
// selected while the control has none selected (a Qt tab bar always has a
// current tab); and a typed accelerator of a caption (the bar's own
// mnemonic) handed to the control's DialogChar, so that the control decides
// which tab it selects.
class TWideTabControl::TTabBar : public QTabBar {
 public:
  explicit TTabBar(TWideTabControl* control) : QTabBar(control), FControl(control) {}
  QSize FixedSize;

 protected:
  QSize tabSizeHint(int index) const override {
    // A FixedSize component of 0 or less keeps the bar's own size in that dimension.
    QSize size = QTabBar::tabSizeHint(index);
    if (FixedSize.width() > 0) size.setWidth(FixedSize.width());
    if (FixedSize.height() > 0) size.setHeight(FixedSize.height());
    return size;
  }

  void initStyleOption(QStyleOptionTab* option, int tabIndex) const override {
    QTabBar::initStyleOption(option, tabIndex);
    // Only the drawing changes; the bar's current index stays as it is.
    if (FControl->FTabIndex < 0) {
      option->state &= ~QStyle::State_Selected;
      option->selectedPosition = QStyleOptionTab::NotAdjacent;
    }
  }

  bool event(QEvent* e) override {
    if (e->type() == QEvent::Shortcut) {
      const QKeySequence key = static_cast<QShortcutEvent*>(e)->key();
      // Only the key of the sequence's first combination is passed on. The event is consumed even
      // when the sequence is empty, so the bar never switches tabs by mnemonic on its own.
      if (!key.isEmpty()) FControl->DialogChar(char32_t(key[0].key()));
      return true;
    }
    return QTabBar::event(e);
  }

 private:
  TWideTabControl* FControl;
};

// -------------------------------------------------------------- TWideTabStrings

void TWideTabStrings::InsertItem(int32_t index, const std::u16string& s) {
  QTabBar* bar = FControl->TabBar();
  // index equal to the count is allowed and appends.
  if (index < 0 || index > bar->count()) throw EListError(SetTabFailed(s, index));
  // The insertion may move the bar's current index; the raised flag keeps BarCurrentChanged from
  // taking that as a user's choice.
  const bool old = std::exchange(FControl->FSettingIndex, true);
  bar->insertTab(index, ToQ(s));
  bar->setTabData(index, 0);
  FControl->FSettingIndex = old;
  // The first tab becomes the selected one, as a new native tab does.
  if (FControl->FTabIndex >= index) ++FControl->FTabIndex;
  // Example: with tab 1 selected, inserting at 0 moves the selection to 2. A selection of -1 takes
  // whatever tab the bar reports as current, for instance 0 after the first insert into an empty
  // bar.
  if (FControl->FTabIndex < 0) FControl->FTabIndex = bar->currentIndex();
  FControl->UpdateTabImages();
}

std::u16string TWideTabStrings::Get(int32_t index) const {
  QTabBar* bar = FControl->TabBar();
  if (index < 0 || index >= bar->count()) throw EListError(Format("Failed to retrieve tab at index %d", index));
  return bar->tabText(index).toStdU16String();
}

int32_t TWideTabStrings::GetCount() const { return FControl->TabBar()->count(); }

int32_t TWideTabStrings::GetObject(int32_t index) const {
  QTabBar* bar = FControl->TabBar();
  if (index < 0 || index >= bar->count()) throw EListError(Format("Failed to get object at index %d", index));
  // The tab's data holds the object; InsertItem stores 0 there.
  return bar->tabData(index).toInt();
}

void TWideTabStrings::Put(int32_t index, const std::u16string& s) {
  QTabBar* bar = FControl->TabBar();
  if (index < 0 || index >= bar->count()) throw EListError(SetTabFailed(s, index));
  bar->setTabText(index, ToQ(s));
  FControl->UpdateTabImages();
}

void TWideTabStrings::PutObject(int32_t index, int32_t value) {
  QTabBar* bar = FControl->TabBar();
  if (index < 0 || index >= bar->count()) throw EListError(Format("Failed to set object at index %d", index));
  bar->setTabData(index, value);
}

void TWideTabStrings::SetUpdateState(bool updating) {
  // While updating, TabsChanged returns at once; ending the update repaints and re-lays out a
  // single time.
  FControl->SetUpdating(updating);
  FControl->TabBar()->setUpdatesEnabled(!updating);
  if (!updating) {
    FControl->TabBar()->update();
    FControl->TabsChanged();
  }
}

int32_t TWideTabStrings::Add(const std::u16string& s) {
  const int32_t index = GetCount();
  InsertItem(index, s);
  return index;
}

void TWideTabStrings::Clear() {
  QTabBar* bar = FControl->TabBar();
  const bool old = std::exchange(FControl->FSettingIndex, true);
  while (bar->count() > 0) bar->removeTab(bar->count() - 1);
  FControl->FSettingIndex = old;
  FControl->FTabIndex = -1;
  FControl->TabsChanged();
}

void TWideTabStrings::Delete(int32_t index) {
  QTabBar* bar = FControl->TabBar();
  if (index < 0 || index >= bar->count()) throw EListError(Format("Failed to delete tab at index %d", index));
  const bool old = std::exchange(FControl->FSettingIndex, true);
  bar->removeTab(index);
  FControl->FSettingIndex = old;
  // The native control keeps no selection when its selected tab goes.
  int& selected = FControl->FTabIndex;
  // Example: with tab 3 selected, deleting tab 1 selects 2 and deleting tab 3 selects none (-1).
  if (selected == index)
    selected = -1;
  else if (selected > index)
    --selected;
  // The bar may have moved its current tab during the removal. This puts it back on the tab the
  // control keeps selected, without raising a change.
  if (selected != bar->currentIndex() && selected >= 0) {
    FControl->FSettingIndex = true;
    bar->setCurrentIndex(selected);
    FControl->FSettingIndex = old;
  }
  bar->update();
  FControl->TabsChanged();
}

// -------------------------------------------------------------- TWideTabControl

TWideTabControl::TWideTabControl(QWidget* parent) : TWideWinControl(parent) {
  resize(289, 193);
  setFocusPolicy(Qt::NoFocus);
  BuildBar();
}

TWideTabControl::~TWideTabControl() = default;

void TWideTabControl::BuildBar() {
  auto* bar = new TTabBar(this);
  // The fixed size is copied once here, which is why SetTabSize rebuilds the bar.
  bar->FixedSize = FTabSize;
  FBar = bar;
  FBar->setFocusPolicy(Qt::TabFocus);
  FBar->setExpanding(false);
  FBar->setUsesScrollButtons(true);
  ApplyBarLook();
  connect(FBar, &QTabBar::currentChanged, this, &TWideTabControl::BarCurrentChanged);
  // With no tab selected, a click on the bar's current tab selects it too.
  connect(FBar, &QTabBar::tabBarClicked, this, [this](int index) {
    // Qt emits no currentChanged for a click on the tab that is already current, so the handler is
    // called directly.
    if (FTabIndex < 0 && index >= 0 && index == FBar->currentIndex()) BarCurrentChanged(index);
  });
  FBar->show();
}

void TWideTabControl::ApplyBarLook() {
  static constexpr QTabBar::Shape kShapes[] = {QTabBar::RoundedNorth, QTabBar::RoundedSouth, QTabBar::RoundedWest,
                                               QTabBar::RoundedEast};
  // The shape array is indexed by the effective position's enum value.
  FBar->setShape(kShapes[EffectiveTabPosition()]);
  // Only tsTabs draws the base line and only tsFlatButtons uses document mode; any other style
  // gets neither.
  FBar->setDrawBase(FStyle == tsTabs);
  FBar->setDocumentMode(FStyle == tsFlatButtons);
  for (int i = 0; i < FBar->count(); ++i) {
    const int image = GetImageIndex(i);
    // An image index outside FImages leaves the tab without an icon.
    FBar->setTabIcon(i, image >= 0 && image < static_cast<int>(FImages.size()) ? FImages[image] : QIcon());
  }
}

void TWideTabControl::RecreateWnd() {
  // What the old bar holds goes over to the new one.
  std::vector<std::pair<QString, QVariant>> saved;
  // Texts and data are copied out before the old bar goes, then added to the new bar in the same
  // order.
  for (int i = 0; i < FBar->count(); ++i) saved.emplace_back(FBar->tabText(i), FBar->tabData(i));
  const int saved_index = FTabIndex;
  const bool had_focus = FBar->hasFocus();
  QTabBar* old = FBar;
  // Disconnected first, so hiding the old bar and deleting it later send nothing more to the
  // control.
  old->disconnect(this);
  old->hide();
  BuildBar();
  old->deleteLater();
  const bool settingOld = std::exchange(FSettingIndex, true);
  for (const auto& [text, data] : saved) {
    const int i = FBar->addTab(text);
    FBar->setTabData(i, data);
  }
  // Refills and restores under FSettingIndex so no user change is reported. A saved -1 stays -1
  // even though the new bar has a current tab.
  if (saved_index >= 0 && saved_index < FBar->count()) FBar->setCurrentIndex(saved_index);
  FSettingIndex = settingOld;
  FTabIndex = saved_index;
  ApplyBarLook();
  if (had_focus) FBar->setFocus();
  TabsChanged();
}

int TWideTabControl::TabIndex() const { return FTabIndex; }

void TWideTabControl::SetTabIndex(int value) {
  // Values out of range are ignored. -1 clears the selection but leaves the bar's current tab,
  // which initStyleOption then draws as unselected.
  if (value < -1 || value >= FBar->count()) return;
  FTabIndex = value;
  if (value >= 0) {
    const bool old = std::exchange(FSettingIndex, true);
    FBar->setCurrentIndex(value);
    FSettingIndex = old;
  }
  FBar->update();
}

void TWideTabControl::BarCurrentChanged(int index) {
  // Ignores programmatic changes, repeats of the selected tab and the -1 the bar reports when it
  // runs empty.
  if (FSettingIndex || index == FTabIndex || index < 0) return;
  if (CanChange()) {
    FTabIndex = index;
    Change();
    return;
  }
  // Refused: the bar goes back to the tab that stays selected.
  const bool old = std::exchange(FSettingIndex, true);
  // With no selection there is no tab to go back to. The bar keeps the refused tab as current, but
  // it is drawn unselected.
  if (FTabIndex >= 0) FBar->setCurrentIndex(FTabIndex);
  FSettingIndex = old;
}

bool TWideTabControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TWideTabControl::Change() {
  if (OnChange) OnChange(this);
}

bool TWideTabControl::CanShowTab(int) { return true; }

int TWideTabControl::GetImageIndex(int tabIndex) {
  // Without a handler, tab i shows image i.
  int image = tabIndex;
  if (OnGetImageIndex) OnGetImageIndex(this, tabIndex, image);
  return image;
}

void TWideTabControl::UpdateTabImages() {
  // With no images there is no icon to change, so only the layout and paint are refreshed.
  if (FImages.empty()) {
    TabsChanged();
    return;
  }
  ApplyBarLook();
  TabsChanged();
}

void TWideTabControl::SetUpdating(bool value) { FUpdating = value; }

void TWideTabControl::TabsChanged() {
  if (FUpdating) return;
  AlignControls();
  update();
}

void TWideTabControl::SetMargin(int value) {
  FMargin = std::max(0, value);
  TabsChanged();
}

void TWideTabControl::SetStyle(TTabStyle value) {
  if (FStyle == value) return;
  FStyle = value;
  RecreateWnd();
}

void TWideTabControl::SetTabPosition(TTabPosition value) {
  if (FTabPosition == value) return;
  FTabPosition = value;
  RecreateWnd();
}

TTabPosition TWideTabControl::EffectiveTabPosition() const {
  // In a right-to-left layout left and right swap; top and bottom stay.
  if (layoutDirection() == Qt::RightToLeft) {
    if (FTabPosition == tpLeft) return tpRight;
    if (FTabPosition == tpRight) return tpLeft;
  }
  return FTabPosition;
}

void TWideTabControl::SetTabSize(QSize value) {
  FTabSize = value;
  RecreateWnd();
}

void TWideTabControl::SetImages(std::vector<QIcon> images) {
  FImages = std::move(images);
  ApplyBarLook();
  TabsChanged();
}

QRect TWideTabControl::BarRect() const {
  // The bar's size hint gives its thickness, and the bar spans the whole side it sits on.
  const QSize hint = FBar->sizeHint();
  const int w = width();
  const int h = height();
  switch (EffectiveTabPosition()) {
    case tpTop:
      return QRect(0, 0, w, hint.height());
    case tpBottom:
      return QRect(0, h - hint.height(), w, hint.height());
    case tpLeft:
      return QRect(0, 0, hint.width(), h);
    case tpRight:
      return QRect(w - hint.width(), 0, hint.width(), h);
  }
  return {};
}

TRect TWideTabControl::DisplayRect() const {
  QRect r = rect();
  // With no tabs the bar is hidden and takes up no room.
  const QRect bar = FBar->count() > 0 ? BarRect() : QRect();
  switch (EffectiveTabPosition()) {
    case tpTop:
      r.setTop(bar.height());
      break;
    case tpBottom:
      r.setBottom(r.bottom() - bar.height());
      break;
    case tpLeft:
      r.setLeft(bar.width());
      break;
    case tpRight:
      r.setRight(r.right() - bar.width());
      break;
  }
  // Inside the frame.
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  // Example: a 289x193 control with a 24-pixel bar on top and a 2-pixel frame gives a display rect
  // from (2,26) to (287,191).
  r.adjust(frame, frame, -frame, -frame);
  return TRect{r.left(), r.top(), r.left() + std::max(0, r.width()), r.top() + std::max(0, r.height())};
}

TRect TWideTabControl::ClientArea() const {
  TRect r = DisplayRect();
  r.Left += FMargin;
  r.Top += FMargin;
  // Margins larger than the rect collapse it to zero size instead of inverting it.
  r.Right = std::max(r.Left, r.Right - FMargin);
  r.Bottom = std::max(r.Top, r.Bottom - FMargin);
  return r;
}

void TWideTabControl::AlignControls() {
  // Raised so that the pages, which are children of the same control, never cover the bar.
  FBar->setVisible(FBar->count() > 0);
  if (FBar->count() > 0) FBar->setGeometry(BarRect());
  FBar->raise();
}

void TWideTabControl::resizeEvent(QResizeEvent* e) {
  TWideWinControl::resizeEvent(e);
  AlignControls();
}

void TWideTabControl::changeEvent(QEvent* e) {
  TWideWinControl::changeEvent(e);
  if (e->type() == QEvent::LayoutDirectionChange) {
    ApplyBarLook();
    TabsChanged();
  } else if (e->type() == QEvent::FontChange) {
    FBar->setFont(font());
    TabsChanged();
  }
}

void TWideTabControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionTabWidgetFrame option;
  option.initFrom(this);
  const TRect d = DisplayRect();
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  // The frame goes around the display rect, grown back out by the frame width on each side.
  option.rect = QRect(d.Left - frame, d.Top - frame, d.Width() + 2 * frame, d.Height() + 2 * frame);
  option.shape = FBar->shape();
  option.lineWidth = frame;
  option.tabBarSize = FBar->count() > 0 ? FBar->size() : QSize();
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
}

bool TWideTabControl::DialogChar(char32_t charCode) {
  for (int i = 0; i < FTabs.Count(); ++i) {
    // The first tab whose caption has the accelerator wins. The key is consumed even when that tab
    // is already selected or the change is refused.
    if (!IsWideAccel(charCode, FTabs.Get(i)) || !CanShowTab(i)) continue;
    if (i != FTabIndex && CanChange()) {
      SetTabIndex(i);
      Change();
    }
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- TWideTabSheet

TWideTabSheet::TWideTabSheet(QWidget* parent) : TWideWinControl(parent) {
  setAutoFillBackground(false);
  hide();
}

// Taking the page off its control updates lists and widgets only; nothing there
// throws but an allocation failure, which ends the program anyway.
TWideTabSheet::~TWideTabSheet() {  // NOLINT(bugprone-exception-escape)
  // RemovePage takes the sheet out of the control's list and its tab out of the bar, and picks
  // another active page, before the widget itself goes.
  if (FPageControl) FPageControl->RemovePage(this);
}

void TWideTabSheet::SetPageControl(TWidePageControl* value) {
  if (FPageControl == value) return;
  if (FPageControl) FPageControl->RemovePage(this);
  // The sheet becomes a child of the new control, or loses its parent for null, before InsertPage
  // appends it and sets FPageControl.
  setParent(value);
  if (value) value->InsertPage(this);
}

int TWideTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  const auto& pages = FPageControl->FPages;
  // Gives PageCount when the sheet is not in the list.
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TWideTabSheet::SetPageIndex(int value) {
  if (!FPageControl) return;
  const int count = FPageControl->PageCount();
  if (value < 0 || value > count - 1)
    throw EListError(std::to_string(value) + " is an invalid PageIndex value.  PageIndex must be between 0 and " +
                     std::to_string(count - 1));
  const int old_tab = TabIndex();
  auto& pages = FPageControl->FPages;
  // The tab moves only when the sheet's place among the visible tabs changes. A hidden sheet's tab
  // index is -1, so nothing moves for it.
  pages.erase(pages.begin() + PageIndex());
  pages.insert(pages.begin() + value, this);
  const int new_tab = TabIndex();
  if (old_tab >= 0 && old_tab != new_tab) {
    TWidePageControl* control = FPageControl;
    const bool was_active = control->ActivePage() == this;
    control->Tabs().Move(old_tab, new_tab);
    // The active sheet's tab is selected again at its new index.
    if (was_active) control->SetTabIndex(new_tab);
    control->UpdateActivePage();
  }
}

int TWideTabSheet::TabIndex() const {
  // Counts the sheets before this one that have FTabVisible, not FTabShowing. This gives the index
  // the tab has, or will get once inserted.
  if (!FTabVisible || !FPageControl) return -1;
  int index = 0;
  for (TWideTabSheet* page : FPageControl->FPages) {
    if (page == this) return index;
    if (page->FTabVisible) ++index;
  }
  return -1;
}

void TWideTabSheet::SetTabVisible(bool value) {
  if (FTabVisible == value) return;
  FTabVisible = value;
  UpdateTabShowing();
}

void TWideTabSheet::SetImageIndex(int value) {
  FImageIndex = value;
  if (FTabShowing) FPageControl->UpdateTabImages();
}

void TWideTabSheet::UpdateTabShowing() {
  const bool showing = FPageControl && FTabVisible;
  if (showing == FTabShowing) return;
  TWidePageControl* control = FPageControl;
  if (showing) {
    FTabShowing = true;
    // TabIndex gives the slot among the tabs, which UpdateTabShowing fills with the new tab.
    control->Tabs().InsertObject(TabIndex(), FCaption, 0);
    control->UpdateActivePage();
    return;
  }
  // The tab goes: count the visible tabs before the page, as it had them.
  int index = 0;
  for (TWideTabSheet* page : control->FPages) {
    if (page == this) break;
    if (page->FTabShowing) ++index;
  }
  const bool was_active = control->ActivePage() == this;
  // FTabShowing is cleared before Delete, so PageOfTab no longer matches this sheet while the tabs
  // shift.
  FTabShowing = false;
  control->Tabs().Delete(index);
  if (was_active) {
    const int count = control->Tabs().Count();
    // The tab now at the removed position becomes selected, or the last tab if the removed one was
    // last; with no tabs left this gives -1.
    control->SetTabIndex(index < count ? index : count - 1);
  }
  control->UpdateActivePage();
}

void TWideTabSheet::TextChanged() {
  TWideWinControl::TextChanged();
  if (FTabShowing) FPageControl->Tabs().Put(TabIndex(), FCaption);
}

void TWideTabSheet::showEvent(QShowEvent* e) {
  TWideWinControl::showEvent(e);
  if (!OnShow) return;
  // An exception from the handler goes to HandleApplicationException instead of out through Qt's
  // event dispatch.
  try {
    OnShow(this);
  } catch (const std::exception& error) {
    HandleApplicationException(error);
  }
}

void TWideTabSheet::hideEvent(QHideEvent* e) {
  TWideWinControl::hideEvent(e);
  if (!OnHide) return;
  try {
    OnHide(this);
  } catch (const std::exception& error) {
    HandleApplicationException(error);
  }
}

// ------------------------------------------------------------- TWidePageControl

TWidePageControl::TWidePageControl(QWidget* parent) : TWideTabControl(parent) {
  const auto next = [this](bool forward) { return [this, forward] { SelectNextPage(forward); }; };
  // Ctrl+Tab goes forward. Ctrl+Shift+Tab is registered with both Key_Tab and Key_Backtab, so
  // either form of the key goes back. The shortcuts work while the focus is anywhere inside the
  // control.
  for (auto [keys, forward] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), true},
                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), false},
                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), false}}) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, next(forward));
  }
}

TWidePageControl::~TWidePageControl() {
  // The pages stay children of the control but belong to no page control.
  for (TWideTabSheet* page : FPages) page->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

TWideTabSheet* TWidePageControl::Pages(int index) const {
  return index >= 0 && index < PageCount() ? FPages[index] : nullptr;
}

TWideTabSheet* TWidePageControl::AddPage() {
  auto* page = new TWideTabSheet(this);
  page->SetPageControl(this);
  return page;
}

void TWidePageControl::InsertPage(TWideTabSheet* page) {
  FPages.push_back(page);
  page->FPageControl = this;
  page->UpdateTabShowing();
  AlignControls();
}

void TWidePageControl::RemovePage(TWideTabSheet* page) {
  // The successor is chosen while the page is still in the list. It is null when no other page has
  // a visible tab.
  TWideTabSheet* next = FindNextPage(page, true, true);
  if (next == page) next = nullptr;
  if (page->FTabShowing) {
    // FTabVisible is dropped only so UpdateTabShowing removes the tab, then restored so the page
    // keeps its own setting.
    const bool visible = page->FTabVisible;
    page->FTabVisible = false;
    page->UpdateTabShowing();
    page->FTabVisible = visible;
  }
  FPages.erase(std::remove(FPages.begin(), FPages.end(), page), FPages.end());
  page->FPageControl = nullptr;
  if (FActivePage == page) {
    FActivePage = nullptr;
    // FActivePage is cleared first so the removed page is not treated as the current page.
    SetActivePage(next);
  }
}

TWideTabSheet* TWidePageControl::PageOfTab(int tabIndex) const {
  if (tabIndex < 0) return nullptr;
  for (TWideTabSheet* page : FPages)
    if (page->FTabShowing && page->TabIndex() == tabIndex) return page;
  return nullptr;
}

void TWidePageControl::UpdateActivePage() { ChangeActivePage(PageOfTab(TabIndex())); }

void TWidePageControl::ChangeActivePage(TWideTabSheet* page) {
  if (page == FActivePage) return;
  TWideTabSheet* old = FActivePage;
  // The focus is checked before any page is switched, because hiding the old page moves the focus
  // away from it.
  QWidget* focus = window() ? window()->focusWidget() : nullptr;
  const bool focus_in_old = old && focus && old->isAncestorOf(focus);
  if (page) {
    page->raise();
    page->show();
    TRect r = ClientArea();
    // The new page is shown and sized before the old one is hidden.
    page->setGeometry(r.Left, r.Top, r.Width(), r.Height());
  }
  if (old) old->hide();
  FActivePage = page;
  if (focus_in_old) {
    if (page) {
      // The page's first control that takes the focus by Tab.
      const QList<QWidget*> children = page->findChildren<QWidget*>();
      // findChildren lists every descendant, not necessarily in the order of the tab chain.
      auto it = std::find_if(children.begin(), children.end(), [page](QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) && w->isEnabled();
      });
      if (it != children.end())
        (*it)->setFocus();
      else
        page->setFocus();
    } else {
      // With no new page, the focus moves to the bar.
      TabBar()->setFocus();
    }
  }
}

void TWidePageControl::SetActivePage(TWideTabSheet* page) {
  // A page of another control is ignored; null clears both the active page and the selection.
  if (page && page->PageControl() != this) return;
  ChangeActivePage(page);
  SetTabIndex(page ? page->TabIndex() : -1);
}

void TWidePageControl::SetActivePageIndex(int index) { SetActivePage(Pages(index)); }

TWideTabSheet* TWidePageControl::FindNextPage(TWideTabSheet* current, bool goForward, bool checkTabVisible) const {
  const int count = PageCount();
  if (count == 0) return nullptr;
  auto it = std::find(FPages.begin(), FPages.end(), current);
  // A current page that is not in the list starts the search at an end, so going forward yields
  // the first page and going back yields the last.
  int start = it != FPages.end() ? static_cast<int>(it - FPages.begin()) : (goForward ? count - 1 : 0);
  int i = start;
  do {
    // Wraps around, and the start page itself is checked last.
    i = goForward ? (i + 1) % count : (i + count - 1) % count;
    TWideTabSheet* page = FPages[i];
    if (!checkTabVisible || page->TabVisible()) return page;
  } while (i != start);
  return nullptr;
}

void TWidePageControl::SelectNextPage(bool goForward) {
  TWideTabSheet* page = FindNextPage(FActivePage, goForward, true);
  if (page && page != FActivePage && CanChange()) {
    SetTabIndex(page->TabIndex());
    Change();
  }
}

void TWidePageControl::Change() {
  UpdateActivePage();
  TWideTabControl::Change();
}

bool TWidePageControl::CanShowTab(int index) {
  TWideTabSheet* page = Pages(index);
  // A tab whose index has no page, or whose page is disabled, cannot be chosen by accelerator.
  return page && page->isEnabled();
}

int TWidePageControl::GetImageIndex(int tabIndex) {
  // An OnGetImageIndex handler takes precedence over the sheets' ImageIndex.
  if (OnGetImageIndex) return TWideTabControl::GetImageIndex(tabIndex);
  TWideTabSheet* page = PageOfTab(tabIndex);
  return page ? page->ImageIndex() : tabIndex;
}

bool TWidePageControl::DialogChar(char32_t charCode) {
  for (int i = 0; i < PageCount(); ++i) {
    TWideTabSheet* page = FPages[i];
    // CanShowTab is given the page index here.
    if (!IsWideAccel(charCode, page->Caption()) || !CanShowTab(i) || !page->TabShowing()) continue;
    if (page != FActivePage && CanChange()) {
      SetTabIndex(page->TabIndex());
      Change();
    }
    return true;
  }
  return false;
}

void TWidePageControl::AlignControls() {
  TWideTabControl::AlignControls();
  const TRect r = ClientArea();
  // Every page gets the client area, hidden ones too, so a page already has the right geometry
  // when it becomes active.
  for (TWideTabSheet* page : FPages) page->setGeometry(r.Left, r.Top, r.Width(), r.Height());
}

}  // namespace lexvarn
