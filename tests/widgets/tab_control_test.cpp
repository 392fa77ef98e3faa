// Tabs and pages: UTF-16 captions kept across a rebuild of the bar, the veto
// of OnChanging for clicks, keys and accelerators, tab visibility, page order
// and the side of the tabs in a right-to-left layout.
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "foundation/list_error.h"
#include "widgets/ka_app.h"
#include "widgets/wide_tab_control.h"

using namespace lexvarn;

namespace {

// A page control with four pages "A".."D".
struct TPages {
  // window is declared before control, so it already exists when control's initializer passes
  // &window as parent, and its destructor then deletes the control.
  QWidget window;
  TWidePageControl* control = new TWidePageControl(&window);
  TWideTabSheet* pages[4];
  // changes counts OnChange calls. The handler is set only after the four pages are added, so
  // setup adds nothing to it.
  int changes = 0;
  TPages() {
    window.resize(400, 300);
    control->setGeometry(0, 0, 400, 300);
    // The & marks make A, B, G and D the accelerators of the four captions.
    const char16_t* captions[] = {u"&Alpha", u"&Beta", u"&Gamma", u"&Delta"};
    for (int i = 0; i < 4; ++i) {
      pages[i] = control->AddPage();
      pages[i]->SetCaption(captions[i]);
    }
    control->OnChange = [this](void*) { ++changes; };
  }
  // The wait for exposure gives the tab bar real geometry for tabRect and clicks. On failure
  // QVERIFY returns only from Show, not from the calling test.
  void Show() {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }
};

// The click goes to the centre of the tab's rectangle, which is only meaningful once the bar is
// shown and laid out.
void ClickTab(QTabBar* bar, int index) { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center()); }

}  // namespace

class TabControlTest : public QObject {
  Q_OBJECT

 private slots:
  // InitializeKaApp and FinalizeKaApp bracket every test in this class.
  void initTestCase() { InitializeKaApp(); }
  void cleanupTestCase() { FinalizeKaApp(); }

  // Changing position or style rebuilds the bar. Captions, including one outside the BMP, must
  // come back unchanged, and so must the selected index in the control and in the QTabBar, and the
  // object 77 stored with tab 1.
  void captionsAndSelectionSurviveARebuild() {
    TWideTabControl control;
    const std::u16string captions[] = {u"Ծրագրի մասին", u"Справка", u"日本語 😀"};
    for (const auto& c : captions) control.Tabs().Add(c);
    control.Tabs().PutObject(1, 77);
    control.SetTabIndex(2);
    QCOMPARE(control.Tabs().Count(), 3);
    for (TTabPosition position : {tpLeft, tpBottom, tpRight, tpTop}) {
      control.SetTabPosition(position);
      for (int i = 0; i < 3; ++i) QVERIFY(control.Tabs().Get(i) == captions[i]);
      QCOMPARE(control.TabIndex(), 2);
      QCOMPARE(control.TabBar()->currentIndex(), 2);
      QCOMPARE(control.Tabs().GetObject(1), 77);
    }
    control.SetStyle(tsFlatButtons);
    QVERIFY(control.Tabs().Get(1) == captions[1]);
    control.Tabs().Put(0, u"Über");
    QVERIFY(control.Tabs().Get(0) == u"Über");
  }

  // message runs f and returns the what() of an EListError, or "no error" if nothing is thrown.
  // With a single tab, index 1 is already out of range for Put.
  void listErrorsNameTheIndex() {
    TWideTabControl control;
    control.Tabs().Add(u"one");
    const auto message = [](auto&& f) {
      try {
        f();
      } catch (const EListError& e) {
        return std::string(e.what());
      }
      return std::string("no error");
    };
    QCOMPARE(message([&] { control.Tabs().Get(3); }), std::string("Failed to retrieve tab at index 3"));
    QCOMPARE(message([&] { control.Tabs().Put(1, u"x"); }), std::string("Failed to set tab \"x\" at index 1"));
    QCOMPARE(message([&] { control.Tabs().Delete(-1); }), std::string("Failed to delete tab at index -1"));
    QCOMPARE(message([&] { control.Tabs().GetObject(5); }), std::string("Failed to get object at index 5"));
  }

  // OnChanging runs before the index moves, so indexWhenAsked is still 0. While allow is false, a
  // click, an accelerator and Ctrl+Tab are all refused. TabIndex, the bar's current index and
  // ActivePage stay on page 0, and OnChange does not fire.
  void changingCanRefuseClicksKeysAndAccelerators() {
    TPages p;
    p.Show();
    bool allow = false;
    int asked = 0;
    int indexWhenAsked = -2;
    p.control->OnChanging = [&](void*, bool& allowChange) {
      ++asked;
      indexWhenAsked = p.control->TabIndex();
      allowChange = allow;
    };
    QTabBar* bar = p.control->TabBar();
    ClickTab(bar, 2);
    QCOMPARE(asked, 1);
    QCOMPARE(indexWhenAsked, 0);  // asked before the change
    QCOMPARE(p.control->TabIndex(), 0);
    QCOMPARE(bar->currentIndex(), 0);
    QCOMPARE(p.control->ActivePage(), p.pages[0]);
    QCOMPARE(p.changes, 0);
    // The accelerator of a caption, and Ctrl+Tab.
    QVERIFY(p.control->DialogChar(U'g'));
    // Focus on the bar is needed for Ctrl+Tab to reach it.
    p.control->TabBar()->setFocus();
    QTest::keyClick(bar, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(p.control->ActivePage(), p.pages[0]);
    // At least three queries are expected: the click, the accelerator and Ctrl+Tab.
    QVERIFY(asked >= 3);

    allow = true;
    ClickTab(bar, 2);
    QCOMPARE(p.control->TabIndex(), 2);
    QCOMPARE(p.control->ActivePage(), p.pages[2]);
    QVERIFY(p.pages[2]->isVisible());
    QVERIFY(!p.pages[0]->isVisible());
    QCOMPARE(p.changes, 1);
    // The upper-case 'B' still matches "&Beta", so accelerators are compared without regard to
    // case.
    QVERIFY(p.control->DialogChar(U'B'));
    QCOMPARE(p.control->ActivePage(), p.pages[1]);
    QCOMPARE(p.changes, 2);
  }

  // Typed Alt+letter goes through DialogChar: a disabled page is not shown
  // and OnChanging is asked.
  void typedAcceleratorsSkipDisabledPagesAndAskForTheChange() {
    TPages p;
    p.Show();
    // Alt+letter shortcuts reach only the active window, so the test waits for activation before
    // typing.
    p.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    p.control->TabBar()->setFocus();
    // Page 2 holds the G accelerator. Once it is disabled, Alt+G changes nothing, while Alt+D
    // still moves to page 3 and fires OnChange once.
    p.pages[2]->setEnabled(false);
    QTest::keyClick(&p.window, Qt::Key_G, Qt::AltModifier);
    QCOMPARE(p.control->ActivePage(), p.pages[0]);
    QCOMPARE(p.control->TabIndex(), 0);
    QCOMPARE(p.changes, 0);
    QTest::keyClick(&p.window, Qt::Key_D, Qt::AltModifier);
    QCOMPARE(p.control->ActivePage(), p.pages[3]);
    QCOMPARE(p.control->TabBar()->currentIndex(), 3);
    QCOMPARE(p.changes, 1);
    // A handler that always refuses blocks Alt+B as well, leaving both ActivePage and the bar on
    // 3.
    p.control->OnChanging = [](void*, bool& allowChange) { allowChange = false; };
    QTest::keyClick(&p.window, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(p.control->ActivePage(), p.pages[3]);
    QCOMPARE(p.control->TabBar()->currentIndex(), 3);
    QCOMPARE(p.changes, 1);
  }

  // Without a selected tab the bar shows none as selected, and a click on the
  // tab that was selected selects it again.
  void withoutSelectionNoTabIsShownSelected_data() {
    QTest::addColumn<bool>("deleting");
    QTest::newRow("selected tab deleted") << true;
    QTest::newRow("TabIndex -1") << false;
  }
  // A QTabBar with tabs always has a current index, so after TabIndex becomes -1 the bar still
  // reports one. The control must draw that tab as unselected. changes ends at 1, so only the
  // click fires OnChange; SetTabIndex, Delete and SetTabIndex(-1) do not.
  void withoutSelectionNoTabIsShownSelected() {
    QFETCH(bool, deleting);
    QWidget window;
    window.resize(400, 200);
    TWideTabControl control(&window);
    control.setGeometry(0, 0, 400, 200);
    for (const char16_t* caption : {u"one", u"two", u"three", u"four"}) control.Tabs().Add(caption);
    int changes = 0;
    control.OnChange = [&](void*) { ++changes; };
    control.SetTabIndex(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTabBar* bar = control.TabBar();
    // A tab's background drawn as selected differs from one drawn as not.
    const auto looks_selected = [bar](int index) {
      const QImage image = bar->grab().toImage();
      const QRect tab = bar->tabRect(index);
      const QRect other = bar->tabRect(index == 0 ? 3 : 0);
      const QPoint inside(3, tab.height() / 2 + 2);
      return image.pixel(tab.topLeft() + inside) != image.pixel(other.topLeft() + inside);
    };
    QVERIFY(looks_selected(1));
    if (deleting)
      control.Tabs().Delete(1);
    else
      control.SetTabIndex(-1);
    QCOMPARE(control.TabIndex(), -1);
    const int shown = bar->currentIndex();
    QVERIFY(shown >= 0);
    QVERIFY(!looks_selected(shown));
    ClickTab(bar, shown);
    QCOMPARE(control.TabIndex(), shown);
    QCOMPARE(changes, 1);
    QVERIFY(looks_selected(shown));
  }

  // With page 3's tab hidden, Ctrl+Shift+Tab on page 0 wraps to page 2, the last visible one.
  // FindNextPage from page 2 with true, true wraps to page 0 past the hidden page. With the third
  // argument false it returns page 3.
  void ctrlShiftTabOnTheFirstPageSelectsTheLast() {
    TPages p;
    p.pages[3]->SetTabVisible(false);
    p.Show();
    p.control->TabBar()->setFocus();
    QTest::keyClick(p.control->TabBar(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(p.control->ActivePage(), p.pages[2]);
    QCOMPARE(p.control->FindNextPage(p.pages[2], true, true), p.pages[0]);
    QCOMPARE(p.control->FindNextPage(p.pages[2], true, false), p.pages[3]);
  }

  // Hiding a tab takes it out of Tabs. Later tabs move down one place, and the hidden page reports
  // TabIndex -1.
  void hiddenTabShiftsTheOthers() {
    TPages p;
    p.control->SetActivePage(p.pages[1]);
    QCOMPARE(p.control->TabIndex(), 1);
    p.pages[1]->SetTabVisible(false);
    QCOMPARE(p.control->Tabs().Count(), 3);
    QVERIFY(p.control->Tabs().Get(1) == u"&Gamma");
    QCOMPARE(p.pages[1]->TabIndex(), -1);
    QCOMPARE(p.pages[2]->TabIndex(), 1);
    // The page at the same tab position is active now.
    QCOMPARE(p.control->ActivePage(), p.pages[2]);
    p.pages[1]->SetTabVisible(true);
    QVERIFY(p.control->Tabs().Get(1) == u"&Beta");
    // The last tab going leaves the new last one active.
    p.control->SetActivePage(p.pages[3]);
    p.pages[3]->SetTabVisible(false);
    QCOMPARE(p.control->ActivePage(), p.pages[2]);
  }

  // SetPageIndex moves the page and its tab together: page 3 to index 0 pushes "&Alpha" to 1. With
  // four pages, 4 is out of range, and the error names the range 0 to 3.
  void pageIndexMovesTheTab() {
    TPages p;
    p.pages[3]->SetPageIndex(0);
    QCOMPARE(p.control->Pages(0), p.pages[3]);
    QVERIFY(p.control->Tabs().Get(0) == u"&Delta");
    QVERIFY(p.control->Tabs().Get(1) == u"&Alpha");
    try {
      p.pages[0]->SetPageIndex(4);
      QFAIL("no error");
    } catch (const EListError& e) {
      QCOMPARE(std::string(e.what()),
               std::string("4 is an invalid PageIndex value.  PageIndex must be between 0 and 3"));
    }
    // A caption change reaches its tab.
    p.pages[3]->SetCaption(u"Δέλτα");
    QVERIFY(p.control->Tabs().Get(0) == u"Δέλτα");
  }

  // OnShow and OnHide fire as page 2 becomes active and then inactive. An out-of-range index such
  // as 9 throws no error; it leaves no active page and TabIndex -1.
  void showAndHideEventsFollowTheActivePage() {
    TPages p;
    int shown = 0;
    int hidden = 0;
    p.pages[2]->OnShow = [&](void*) { ++shown; };
    p.pages[2]->OnHide = [&](void*) { ++hidden; };
    p.Show();
    p.control->SetActivePageIndex(2);
    QCOMPARE(shown, 1);
    p.control->SetActivePageIndex(0);
    QCOMPARE(hidden, 1);
    p.control->SetActivePageIndex(9);
    QCOMPARE(p.control->ActivePage(), nullptr);
    QCOMPARE(p.control->TabIndex(), -1);
  }

  // The bar takes the window's font when the font changes, and keeps it through the rebuild caused
  // by SetTabPosition.
  void tabsTakeTheWindowsFont() {
    TPages p;
    QFont big = p.window.font();
    big.setPixelSize(31);
    p.window.setFont(big);
    QCOMPARE(p.control->TabBar()->font().pixelSize(), 31);
    p.control->SetTabPosition(tpBottom);
    QCOMPARE(p.control->TabBar()->font().pixelSize(), 31);
  }

  // In right-to-left layout, tpLeft takes effect as tpRight and the bar turns to RoundedEast. Its
  // right edge sits on the control's last column, width() - 1. The pages then fill ClientArea to
  // the left of it, with the TRect turned into left, top, width and height.
  void leftAndRightTabsSwapRightToLeft() {
    TPages p;
    p.control->SetTabPosition(tpLeft);
    p.Show();
    QCOMPARE(p.control->TabBar()->shape(), QTabBar::RoundedWest);
    QVERIFY(p.control->TabBar()->geometry().left() == 0);
    QVERIFY(p.control->DisplayRect().Left >= p.control->TabBar()->width());
    p.window.setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(p.control->EffectiveTabPosition(), tpRight);
    QCOMPARE(p.control->TabBar()->shape(), QTabBar::RoundedEast);
    QCOMPARE(p.control->TabBar()->geometry().right(), p.control->width() - 1);
    // The pages fill the area beside the tabs.
    const TRect area = p.control->ClientArea();
    QVERIFY(area.Right <= p.control->TabBar()->geometry().left());
    QCOMPARE(p.pages[0]->geometry(), QRect(area.Left, area.Top, area.Width(), area.Height()));
  }
};

QTEST_MAIN(TabControlTest)
#include "tab_control_test.moc"
