/*
 * Builds the About window in stages. Loaded creates the page control with its four sheets, the
 * line lists, the maze view, the facts list, the info panel and the buttons at design sizes.
 * FormCreate makes the maze and selects the About tab. UpdateTexts sets every caption, fills the
 * facts list in the current UI language and then calls FitToTexts before Rearrange. ShowAbout
 * loads the history and thanks files into line lists owned by the form, which the two trees read
 * row by row through OnGetText, and then shows the window modally. A timer steps the maze and
 * repaints it, but only while its tab is visible.
 */
#include "shell/form_about.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "foundation/language_manager.h"
#include "foundation/platform_files.h"
#include "foundation/platform_system.h"
#include "lexvarn_release.h"
#include "shell/labyrinth.h"
#include "shell/modal_window.h"
#include "shell/open_url.h"
#include "shell/release_texts.h"
#include "shell/shell_settings.h"
#include "widgets/ka_app.h"
#include "widgets/q_timer.h"
#include "widgets/virtual_string_list.h"
#include "widgets/wide_factories.h"
#include "widgets/wide_paint_box.h"
#include "widgets/wide_tab_control.h"

namespace lexvarn {

namespace {

// Design sizes.
constexpr int kClientWidth = 520;
constexpr int kClientHeight = 380;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 25;
constexpr int kInfoPanelHeight = 95;
// This is the interval of the timer that drives each maze step.
constexpr int kMazeInterval = 55;

// A line list of the window: display-only, one row per line of lines.
TVirtualStringTree* NewLineList(QWidget* parent, TWideStringList*& lines, const char* name) {
  auto* list = new TVirtualStringTree(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->SetDisplayOnly(true);
  list->setHeaderHidden(true);
  // The lambda captures the form's pointer field by reference, so each row reads whatever list the
  // field holds when it is drawn, including one created later in UpdateTexts; a row past Count()
  // keeps its text empty.
  list->OnGetText = [&lines](void*, int node, int, std::u16string& text) {
    if (lines && node < lines->Count()) text = lines->Get(node);
  };
  return list;
}

// The widest of the texts of a column of a list.
int WidestText(const TVirtualStringList& list, int column) {
  const QFontMetrics metrics(list.font());
  int widest = 0;
  // Each cell of the column is measured in the list's own font; an empty list gives 0.
  for (int row = 0; row < list.model()->rowCount(); ++row)
    widest = std::max(widest, metrics.horizontalAdvance(list.model()->index(row, column).data().toString()));
  return widest;
}

}  // namespace

std::u16string ShortDateText(const QDate& date, int languageId) {
  // Masking with 0x3FF keeps the primary-language bits of a Windows language identifier; for
  // example, 0x0419 becomes 0x19.
  const std::string name = LocaleNameFromLanguageId(static_cast<uint16_t>(languageId & 0x3FF));
  // An identifier with no locale name (an empty result) falls back to United States English
  // conventions.
  const QLocale locale(name.empty() ? QLocale(QLocale::English, QLocale::UnitedStates)
                                    : QLocale(QString::fromStdString(name)));
  return locale.toString(date, QLocale::ShortFormat).toStdU16String();
}

TFormAbout::TFormAbout(QWidget* owner) : TDialogForm(owner) {}

TFormAbout::~TFormAbout() {
  // The destruction handler: the line lists and the maze go.
  if (MazeTimer) MazeTimer->SetEnabled(false);
  delete HistoryLines;
  HistoryLines = nullptr;
  delete ThanksLines;
  ThanksLines = nullptr;
}

void TFormAbout::Loaded() {
  SetResizable(false);
  SetPlacement(TPlacement::DesktopCenter);
  resize(kClientWidth, kClientHeight);
  setMinimumSize(320, 240);

  // This and the other design coordinates in Loaded are replaced when ArrangeControls runs.
  CreateCloseButton(410, 350, kButtonWidth, kButtonHeight);

  PageControl = new TWidePageControl(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  PageControl->setGeometry(10, 10, 500, 330);
  AboutSheet = PageControl->AddPage();
  HistorySheet = PageControl->AddPage();
  ThanksSheet = PageControl->AddPage();
  LabyrinthSheet = PageControl->AddPage();

  MazeTimer = new TQTimer(this);
  MazeTimer->SetInterval(kMazeInterval);
  MazeTimer->SetOnTimer([this](void*) { MazeTimerTick(); });

  HistoryList = NewLineList(HistorySheet, HistoryLines, "HistoryList");
  ThanksList = NewLineList(ThanksSheet, ThanksLines, "ThanksList");

  MazeView = new TWidePaintBox(LabyrinthSheet);
  MazeView->setObjectName(QStringLiteral("MazeView"));
  MazeView->OnPaint = [this](void*) {
    // Painting is skipped until FormCreate has made the maze and while the paint box has no
    // canvas.
    if (!Maze || !MazeView->Canvas()) return;
    Maze->Paint(*MazeView->Canvas(), TRect{0, 0, MazeView->width(), MazeView->height()});
  };

  InfoList = new TVirtualStringList(AboutSheet);
  InfoList->setObjectName(QStringLiteral("InfoList"));
  InfoList->SetColumnCount(2);
  InfoList->SetHeaderVisible(false);
  InfoList->SetVerticalGridLines(true);
  InfoList->SetDisplayOnly(true);

  InfoPanel = CreateWidePanel(AboutSheet);
  InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
  InfoPanel->SetBevelOuter(bvNone);
  InfoPanel->SetBorderStyle(bsSingle);
  InfoPanel->SetColor(palette().color(QPalette::Base));
  InfoLabel = CreateWideLabel(InfoPanel, tlTop);
  InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
  InfoLabel->SetAutoSize(false);
  InfoLabel->SetWordWrap(true);
  // Wrapped by the width of whole runs of text, as they are drawn: a sum of
  // single letters' widths comes out narrower, and the line's end was cut.
  InfoLabel->SetOwnWordWrap(false);
  InfoLabel->SetLayout(tlTop);
  InfoLabel->SetShowAccelChar(false);

  WebButton = CreateWideButton(AboutSheet, [](void*) { OpenWebSite(); });
  WebButton->setObjectName(QStringLiteral("WebButton"));
  MailButton = CreateWideButton(AboutSheet, [](void*) { SendMail(); });
  MailButton->setObjectName(QStringLiteral("MailButton"));

  TFormBase::Loaded();
}

void TFormAbout::FormCreate() {
  Maze = std::make_unique<TLabyrinth>();
  // The scaled minimum size replaces the unscaled one set in Loaded.
  setMinimumSize(KaApp->Scale(400), KaApp->Scale(300));
  PageControl->SetActivePage(AboutSheet);
  TDialogForm::FormCreate();
}

void TFormAbout::UpdateTexts() {
  TFormBase::UpdateTexts();
  SetCaption(Translate(u"SFormAbout") + u" " + Translate(u"SApplicationTitle"));
  CloseButton->SetCaption(Translate(u"SButtonClose"));
  WebButton->SetCaption(Translate(u"SButtonWebSite"));
  MailButton->SetCaption(Translate(u"SButtonMail"));
  AboutSheet->SetCaption(Translate(u"SSheetAbout"));
  HistorySheet->SetCaption(Translate(u"SSheetHistory"));
  ThanksSheet->SetCaption(Translate(u"SSheetThanks"));
  LabyrinthSheet->SetCaption(Translate(u"SSheetLabyrinth"));
  // "%d" is the number of languages of the database.
  std::u16string info = Translate(u"SAboutInfo");
  // Only the first "%d" is replaced.
  if (const std::size_t at = info.find(u"%d"); at != std::u16string::npos) info.replace(at, 2, LanguageCountText());
  InfoLabel->SetCaption(info);
  SetWideHint(WebButton, kWebSiteAddress);
  SetWideHint(MailButton, kMailAddress);
  // Item views and tab bars may carry a font of their own class; these take
  // the window's.
  PageControl->setFont(KaApp->TextFont);
  InfoList->setFont(KaApp->TextFont);
  HistoryList->setFont(KaApp->FixedFont);
  ThanksList->setFont(KaApp->FixedFont);
  // The line lists are created only when missing, so a repeated call keeps the lines already
  // loaded into them.
  if (!HistoryLines) HistoryLines = new TWideStringList();
  if (!ThanksLines) ThanksLines = new TWideStringList();

  // Without a current UI language a fixed identifier of 9 is used, which ShortDateText masks and
  // looks up like any other.
  const int locale = LanguageManager && LanguageManager->CurrentIndex() >= 0 ? LanguageManager->CurrentLocale() : 9;
  struct TRow {
    std::u16string Caption;
    std::u16string Value;
  };
  const TRow rows[] = {
      {u"SAboutTitle", u"SApplicationTitle"},
      {u"SAboutDescription", u"SApplicationDescription"},
      {u"SAboutVersion", kReleaseVersion},
      {u"SAboutDate", ShortDateText(ReleaseDate(), locale)},
      {u"", u""},
      {u"SAboutAuthor", u"SApplicationAuthor"},
      {u"SAboutWebSite", kWebSiteAddress},
      {u"SAboutMail", kMailAddress},
  };
  InfoList->BeginUpdate();
  InfoList->Items().Clear();
  for (const TRow& row : rows) {
    TVirtualItem* item = InfoList->Items().AddCaption(row.Caption.empty() ? u"" : Translate(row.Caption));
    item->SubItems().Add(row.Value.empty() ? u"" : Translate(row.Value));
  }
  InfoList->EndUpdate();
  InfoList->AutoFitColumns();
  // Loaded made the window fixed-size; it is made resizable here, just before FitToTexts may
  // resize it.
  SetResizable(true);
  FitToTexts();
  Rearrange();
}

int TFormAbout::InfoPanelHeight(int width) const {
  // The info text, wrapped at the label's width, and the panel's border.
  const int m = KaApp->Margin();
  // The border is the panel's outer height minus its client height once the panel has a size;
  // before its first layout (height 0), 2 is assumed.
  const int border = InfoPanel->height() > 0 ? std::max(0, InfoPanel->height() - InfoPanel->ClientRect().Height()) : 2;
  const int label_width = std::max(1, width - border - 2 * m);
  // The 100000-pixel height only keeps the bounding rectangle from limiting the wrapped text, so
  // its height is the text's full height.
  const QRect text = QFontMetrics(InfoLabel->font())
                         .boundingRect(QRect(0, 0, label_width, 100000), Qt::TextWordWrap,
                                       QString::fromStdU16String(InfoLabel->Caption()));
  // For example, with Scale giving 95 for the design height, m of 4, a border of 2 and wrapped
  // text 120 pixels tall, the result is max(95, 120 + 2 + 8) = 130.
  return std::max(KaApp->Scale(kInfoPanelHeight), text.height() + border + 2 * m);
}

void TFormAbout::FitToTexts() {
  // The window grows, within the screen, until every tab shows in the bar
  // without scrolling, the facts are not cut, and the info text fits.
  const int m = KaApp->Margin();
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, PageControl);
  // The button column is as wide as the widest of the scaled design width and the two buttons'
  // preferred widths.
  const int web_width = std::max(
      {KaApp->Scale(kButtonWidth), WebButton->PreferredWidth(kButtonWidth), MailButton->PreferredWidth(kButtonWidth)});
  const int tabs = PageControl->TabBar()->sizeHint().width() + 2 * m + 2 * frame;
  const int item_margin = 2 * (InfoList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, InfoList) + 1);
  const int air = QFontMetrics(InfoList->font()).averageCharWidth();
  // Both columns get the focus-frame margin plus one average character of air, hence the factor of
  // two, and the list's frame is added on each side.
  const int list_width =
      WidestText(*InfoList, 0) + WidestText(*InfoList, 1) + 2 * (item_margin + air) + 2 * InfoList->frameWidth();
  // Window margin, page frame and the tab's inner border on each side; the
  // list, a gap and the buttons between.
  const int facts = 2 * (m + frame + m) + list_width + m + web_width;
  const QRect work =
      QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 800, 600);
  // The window never shrinks here; for example, a width of 520, tabs needing 480 and facts needing
  // 610 on a 1920-wide work area give 610.
  const int w = std::min(std::max({width(), tabs, facts}), work.width());
  // Height: the tab bar, the facts' rows, the info panel and the Close button.
  const int about_width = w - 2 * (m + frame + m);
  const int rows = InfoList->model()->rowCount();
  // Every row is taken to be as tall as the first, with a floor of 1.
  const int list_height = rows * std::max(1, InfoList->sizeHintForRow(0)) + 2 * InfoList->frameWidth();
  const int needed_height = 3 * m + KaApp->Scale(kButtonHeight) + PageControl->TabBar()->sizeHint().height() +
                            2 * frame + 2 * m + list_height + m + InfoPanelHeight(about_width);
  const int h = std::min(std::max(height(), needed_height), work.height());
  // The window is resized only when one of its sides changes.
  if (w != width() || h != height()) resize(w, h);
}

void TFormAbout::ArrangeControls() {
  const int m = KaApp->Margin();
  const int w = width();
  const int h = height();
  const int bw = KaApp->Scale(kButtonWidth);
  const int bh = KaApp->Scale(kButtonHeight);
  CloseButton->setGeometry(w - m - std::max(bw, CloseButton->PreferredWidth(kButtonWidth)), h - m - bh,
                           std::max(bw, CloseButton->PreferredWidth(kButtonWidth)), bh);
  // The page control fills the window above the button, with one margin between them.
  PageControl->setGeometry(m, m, w - 2 * m, h - 3 * m - bh);
  PageControl->TabsChanged();

  // The About, History and Thanks tabs keep an inner border of m.
  const auto inner = [m](QWidget* sheet) { return sheet->rect().adjusted(m, m, -m, -m); };
  HistoryList->setGeometry(inner(HistorySheet));
  ThanksList->setGeometry(inner(ThanksSheet));
  // The maze view fills its sheet with no inner border.
  MazeView->setGeometry(LabyrinthSheet->rect());

  const QRect about = inner(AboutSheet);
  const int web_width =
      std::max({bw, WebButton->PreferredWidth(kButtonWidth), MailButton->PreferredWidth(kButtonWidth)});
  const int panel_height = InfoPanelHeight(about.width());
  // The info panel sits at the bottom of the About area, with its height worked out for the area's
  // width.
  InfoPanel->setGeometry(about.left(), about.bottom() + 1 - panel_height, about.width(), panel_height);
  const TRect client = InfoPanel->ClientRect();
  InfoLabel->setGeometry(client.Left + m, client.Top + m, std::max(0, client.Width() - 2 * m),
                         std::max(0, client.Height() - 2 * m));
  // The facts list fills the space above the panel and left of the buttons, with a gap of m on
  // both of those sides.
  InfoList->setGeometry(about.left(), about.top(), std::max(0, about.width() - web_width - m),
                        std::max(0, about.height() - panel_height - m));
  WebButton->setGeometry(about.right() + 1 - web_width, about.top(), web_width, bh);
  MailButton->setGeometry(WebButton->x(), about.top() + bh + m, web_width, bh);
  // The columns are fitted again after the list's width has changed.
  InfoList->AutoFitColumns();
}

void TFormAbout::UpdateLineCounts() {
  HistoryList->SetRootNodeCount(HistoryLines ? HistoryLines->Count() : 0);
  ThanksList->SetRootNodeCount(ThanksLines ? ThanksLines->Count() : 0);
}

void TFormAbout::MazeTimerTick() {
  // The walk goes on only while its tab is shown.
  if (!Maze || !LabyrinthSheet->isVisible()) return;
  Maze->Step();
  MazeView->repaint();
}

void ShowAbout() {
  // The unique_ptr deletes the form when ShowAbout returns, after the modal window has closed.
  std::unique_ptr<TFormAbout> form(TFormBase::Create<TFormAbout>());
  if (LanguageManager && LanguageManager->CurrentIndex() >= 0) {
    const TLanguage& language = LanguageManager->Current();
    // The files lie in the data folder, with the translations that name them.
    const std::u16string history = DataFolder + language.History;
    const std::u16string thanks = DataFolder + language.Thanks;
    // A missing history or thanks file leaves its list empty and shows no error.
    if (FileSystem().FileExists(history)) form->HistoryLines->LoadFromFile(history);
    // FillReleaseFields is applied to the history lines whether or not the file was found.
    FillReleaseFields(*form->HistoryLines);
    if (FileSystem().FileExists(thanks)) form->ThanksLines->LoadFromFile(thanks);
  }
  // The row counts are set only after loading, so each list shows exactly the lines loaded into
  // it.
  form->UpdateLineCounts();
  ShowModal(form.get());
}

}  // namespace lexvarn
