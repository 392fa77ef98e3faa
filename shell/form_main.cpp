/*
 * Runs the main window: a text area whose language is recognised, three buttons, a menu bar, a
 * header band, a result area and a size line. Loaded builds every control and menu through
 * BuildLayout, FormCreate loads recent files, theme, menu images and font, and UpdateTexts sets
 * the translated captions, places the controls with ArrangeControls and refills the result with
 * ResultText. Each change of the text runs FollowTextSource, which works out the file and encoding
 * the text came from, and then ResultText. ResultText fills result_full_ and the three size_
 * strings, and ShowResultLines and ShowSizeLine fit them to the widths at hand again on every
 * resize. Every menu and button handler runs through RunCommand.
 */
#include "shell/form_main.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QShortcut>
#include <QTextDocument>
#include <QToolTip>

#include "engine/languages.h"
#include "engine/recognize.h"
#include "engine/result_confidence.h"
#include "foundation/config_file.h"
#include "foundation/language_manager.h"
#include "foundation/mru_manager.h"
#include "foundation/separators.h"
#include "foundation/text_encoding.h"
#include "presentation/result_pieces.h"
#include "presentation/result_text.h"
#include "shell/added_languages.h"
#include "shell/appearance_language_menu.h"
#include "shell/appearance_scale.h"
#include "shell/appearance_themes.h"
#include "shell/application_error.h"
#include "shell/form_add_language.h"
#include "shell/form_files.h"
#include "shell/form_segments.h"
#include "shell/menu_accelerators.h"
#include "shell/release_texts.h"
#include "shell/shell_settings.h"
#include "shell/text_area.h"
#include "widgets/ka_app.h"
#include "widgets/wide_factories.h"

namespace lexvarn {

namespace {

// Q converts a UTF-16 string to a QString; T translates a key and converts the translation.
QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }
QString T(const char16_t* key) { return Q(Translate(key)); }

// Design size of the window at the first start.
constexpr int kDesignWidth = 720;
constexpr int kDesignHeight = 540;

TWideLabel* NewLabel(QWidget* parent, TTextLayout layout, const char* name) {
  TWideLabel* label = CreateWideLabel(parent, layout);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// The click goes through RunCommand, as menu commands do; the handler is moved into the lambda, so
// the button owns it.
TWideButton* NewButton(QWidget* parent, TNotifyEvent on_click, const char* name) {
  TWideButton* button = CreateWideButton(
      parent, [on_click = std::move(on_click)](void* sender) { RunCommand([&] { on_click(sender); }); });
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

// Recognizer and Segmenter wrap the engine's whole-text and per-segment recognition, both taking
// the text and a language set.
TFormMain::TFormMain(QWidget* owner)
    : TFormBase(owner),
      Recognizer([](std::u16string_view text, LanguageSet set) { return Recognize(text, set); }),
      Segmenter([](std::u16string_view text, LanguageSet set) { return RecognizeSegments(text, set); }) {}

TFormMain::~TFormMain() {
  // The destruction handler: the recent files go back to the configuration.
  if (ConfigFile && MRUManager) MRUManager->SaveToConfig(*ConfigFile);
}

void TFormMain::Loaded() {
  setObjectName(QStringLiteral("FormMain"));
  BuildLayout();
  TFormBase::Loaded();
}

// Controls are made here at design size; ArrangeControls computes their places from the scale
// later. The only exception is the header, which gets the unscaled header height now.
void TFormMain::BuildLayout() {
  SetPlacement(TPlacement::ScreenCenter);
  SetResizable(true);
  // This resize comes before TextArea exists, which is why ArrangeControls returns early while
  // TextArea is null.
  resize(kDesignWidth, kDesignHeight);

  TextSizeLabel = NewLabel(this, tlCenter, "TextSizeLabel");
  TextSizeLabel->SetAutoSize(true);

  ResultLabel = NewLabel(this, tlCenter, "ResultLabel");
  ResultLabel->SetAutoSize(false);
  ResultLabel->SetAlignment(taCenter);
  ResultLabel->SetWordWrap(false);
  ResultLabel->SetShowAccelChar(false);
  // The result can be copied from its context menu.
  ResultLabel->setContextMenuPolicy(Qt::ActionsContextMenu);
  ActionCopyResult = new QAction(ResultLabel);
  ActionCopyResult->setObjectName(QStringLiteral("ActionCopyResult"));
  ResultLabel->addAction(ActionCopyResult);
  connect(ActionCopyResult, &QAction::triggered, this, [this] { RunCommand([this] { CopyResult(); }); });

  LowerLine = NewLabel(this, tlTop, "LowerLine");
  UpperLine = NewLabel(this, tlTop, "UpperLine");
  // Both lines are opaque black bars two scaled pixels high; ArrangeControls puts one above and
  // one below the menu bar.
  for (TWideLabel* line : {LowerLine, UpperLine}) {
    line->SetAutoSize(false);
    line->SetTransparent(false);
    line->SetColor(Qt::black);
  }

  RecognizeButton = NewButton(
      this, [this](void*) { RecognizeButtonClick(); }, "RecognizeButton");
  ClearButton = NewButton(
      this, [this](void*) { ClearButtonClick(); }, "ClearButton");
  FontButton = NewButton(
      this, [this](void*) { ChooseTextFont(*this); }, "FontButton");

  HeaderPanel = CreateWidePanel(this);
  HeaderPanel->setObjectName(QStringLiteral("HeaderPanel"));
  HeaderPanel->SetBevelOuter(bvNone);
  CopyrightLabel = NewLabel(HeaderPanel, tlCenter, "CopyrightLabel");
  CopyrightLabel->SetAutoSize(false);
  CopyrightLabel->SetAlignment(taRightJustify);
  LogoLabel = NewLabel(HeaderPanel, tlCenter, "LogoLabel");
  LogoLabel->SetAutoSize(false);
  HeaderPanel->setGeometry(0, 0, width(), kHeaderHeight);

  BuildMenus();

  TextArea = new TTextArea(this);
  TextArea->SetScrollBars(ssVertical);
  TextArea->OnChange = [this](void*) {
    FollowTextSource();
    ResultText();
    // The text area drops its tints itself; the list of parts is left
    // saying so.
    if (segments_window_) segments_window_->MarkStale();
  };
  // A file dropped on the window or its text area opens as File > Open does.
  TextArea->OnTintColorsChanged = [this] { ShowTintColors(); };
  TextArea->OnFileDropped = [this](const std::u16string& path) { RunCommand([&] { OpenText(path); }); };
  // Lets dragEnterEvent and dropEvent receive files dropped on the window outside the text area.
  setAcceptDrops(true);
}

void TFormMain::BuildMenus() {
  MenuBar = new QMenuBar(this);
  MenuBar->setObjectName(QStringLiteral("MenuBar"));
  MenuBar->setNativeMenuBar(false);

  // Makes a named item whose shortcut works only in this window and whose handler is copied into
  // the slot and run through RunCommand.
  const auto action = [this](QMenu* menu, const char* name, QKeySequence shortcut, auto handler) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
      a->setShortcut(shortcut);
      a->setShortcutContext(Qt::WindowShortcut);
    }
    connect(a, &QAction::triggered, this, [handler] { RunCommand(handler); });
    return a;
  };

  MenuFile = MenuBar->addMenu(QString());
  MenuFile->setObjectName(QStringLiteral("MenuFile"));
  // The recent list is rebuilt each time File opens, so it reflects MRUManager at that moment.
  connect(MenuFile, &QMenu::aboutToShow, this, &TFormMain::RefreshReopenMenu);
  ActionOpenText = action(MenuFile, "ActionOpenText", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { OpenTextDialog(); });
  ActionRecognizeFiles = action(MenuFile, "ActionRecognizeFiles", QKeySequence(), [this] {
    // The handler is set again on every use: a row opened from the files window loads into this
    // text area and brings this window forward.
    ShowFilesWindow()->OnOpenFile = [this](const std::u16string& path) {
      OpenText(path);
      activateWindow();
    };
  });
  MenuReopenText = MenuFile->addMenu(QString());
  MenuReopenText->setObjectName(QStringLiteral("MenuReopenText"));
  // Hidden until RefreshReopenMenu finds at least one recent file.
  MenuReopenText->menuAction()->setVisible(false);
  // The file last opened, read again in another encoding.
  MenuReopenEncoding = MenuFile->addMenu(QString());
  MenuReopenEncoding->setObjectName(QStringLiteral("MenuReopenEncoding"));
  EncodingGroup = new QActionGroup(this);
  // One checkable item per encoding, its code kept in the item's data so RefreshEncodingMenu can
  // check the one matching file_encoding_.
  for (uint32_t encoding : TextFileEncodings()) {
    QAction* a = MenuReopenEncoding->addAction(QString::fromStdString(EncodingName(encoding)));
    a->setObjectName(QStringLiteral("Encoding%1").arg(encoding));
    a->setData(encoding);
    a->setCheckable(true);
    EncodingGroup->addAction(a);
    // The encoding is captured by value, so each item reopens with its own code.
    connect(a, &QAction::triggered, this, [this, encoding] { RunCommand([&] { ReopenWithEncoding(encoding); }); });
  }
  // A second handler on the same signal; both run when File opens, in the order they were
  // connected.
  connect(MenuFile, &QMenu::aboutToShow, this, &TFormMain::RefreshEncodingMenu);
  // These two items are not put in any menu here; RefreshReopenMenu appends them to the Reopen
  // submenu each time it rebuilds it.
  ActionRemoveObsolete = new QAction(this);
  ActionRemoveObsolete->setObjectName(QStringLiteral("ActionRemoveObsolete"));
  connect(ActionRemoveObsolete, &QAction::triggered, this, [] { MRUManager->RemoveObsolete(); });
  ActionClearMRU = new QAction(this);
  ActionClearMRU->setObjectName(QStringLiteral("ActionClearMRU"));
  connect(ActionClearMRU, &QAction::triggered, this, [] { MRUManager->Clear(); });
  MenuFile->addSeparator();
  ActionExit = action(MenuFile, "ActionExit", QKeySequence(Qt::ALT | Qt::Key_X), [this] { close(); });
  // Replaces the single shortcut the helper set, so both Alt+X and Ctrl+Q close the window.
  ActionExit->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});

  MenuEdit = MenuBar->addMenu(QString());
  MenuEdit->setObjectName(QStringLiteral("MenuEdit"));
  connect(MenuEdit, &QMenu::aboutToShow, this, &TFormMain::UpdateEditItems);
  ActionUndo = action(MenuEdit, "ActionUndo", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { TextArea->Undo(); });
  // Redo is asked of the editor directly, as is its enabled state in UpdateEditItems.
  ActionRedo = action(MenuEdit, "ActionRedo", QKeySequence(QKeySequence::Redo), [this] { TextArea->Editor()->redo(); });
  MenuEdit->addSeparator();
  ActionCut = action(MenuEdit, "ActionCut", QKeySequence(Qt::CTRL | Qt::Key_X), [this] { TextArea->CutToClipboard(); });
  ActionCopy =
      action(MenuEdit, "ActionCopy", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { TextArea->CopyToClipboard(); });
  ActionPaste =
      action(MenuEdit, "ActionPaste", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { TextArea->PasteFromClipboard(); });
  ActionClear = action(MenuEdit, "ActionClear", QKeySequence(Qt::Key_Delete), [this] { TextArea->ClearSelection(); });
  MenuEdit->addSeparator();
  ActionSelectAll =
      action(MenuEdit, "ActionSelectAll", QKeySequence(Qt::CTRL | Qt::Key_A), [this] { TextArea->SelectAll(); });

  MenuRecognition = MenuBar->addMenu(QString());
  MenuRecognition->setObjectName(QStringLiteral("MenuRecognition"));
  connect(MenuRecognition, &QMenu::aboutToShow, this, &TFormMain::MarkLanguageSet);
  ActionRecognize =
      action(MenuRecognition, "ActionRecognize", QKeySequence(Qt::Key_F9), [this] { RecognizeCommand(); });
  ActionSplitByLanguage = action(MenuRecognition, "ActionSplitByLanguage", QKeySequence(Qt::SHIFT | Qt::Key_F9),
                                 [this] { SplitByLanguageCommand(); });
  MenuRecognition->addSeparator();
  // Radio group 1; no item is marked while the stored value names no set.
  LanguageSetGroup = new QActionGroup(this);
  LanguageSetGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  // The indexes 0, 1 and 2 are the values written under LastLangs and read back by MarkLanguageSet
  // and StoredLanguageSet.
  ActionAllLanguages = action(MenuRecognition, "ActionAllLanguages", QKeySequence(), [this] { ChooseLanguageSet(0); });
  ActionPopularLanguages =
      action(MenuRecognition, "ActionPopularLanguages", QKeySequence(), [this] { ChooseLanguageSet(1); });
  ActionCyrillicLanguages =
      action(MenuRecognition, "ActionCyrillicLanguages", QKeySequence(), [this] { ChooseLanguageSet(2); });
  for (QAction* a : {ActionAllLanguages, ActionPopularLanguages, ActionCyrillicLanguages}) {
    a->setCheckable(true);
    LanguageSetGroup->addAction(a);
  }
  MenuRecognition->addSeparator();
  // Languages the database lacks, added from sample text; the new set of
  // languages counts from the next recognition on.
  ActionAddLanguage = action(MenuRecognition, "ActionAddLanguage", QKeySequence(), [this] {
    if (ShowAddLanguage(this, TextArea->Text())) LanguagesChanged();
  });
  ActionRemoveAddedLanguage = action(MenuRecognition, "ActionRemoveAddedLanguage", QKeySequence(), [this] {
    if (ShowRemoveAddedLanguage(this)) LanguagesChanged();
  });

  BuildViewMenu();
  BuildHelpMenu();
  // F10 opens the first menu, as on other desktops.
  auto* menu_key = new QShortcut(QKeySequence(Qt::Key_F10), this);
  // value(0) gives a null action when the bar has no menus, so the shortcut then selects nothing.
  connect(menu_key, &QShortcut::activated, this, [this] { MenuBar->setActiveAction(MenuBar->actions().value(0)); });
}

void TFormMain::BuildViewMenu() {
  MenuView = MenuBar->addMenu(QString());
  MenuView->setObjectName(QStringLiteral("MenuView"));

  MenuLanguage = MenuView->addMenu(QString());
  MenuLanguage->setObjectName(QStringLiteral("MenuLanguage"));
  connect(MenuLanguage, &QMenu::aboutToShow, this,
          [this] { BuildLanguageMenu(DataFolder + u"Languages/", MenuLanguage, FlagImages); });

  // The five size steps, radio group 1; their captions are not translated.
  MenuFont = MenuView->addMenu(QString());
  MenuFont->setObjectName(QStringLiteral("MenuFont"));
  FontScaleGroup = new QActionGroup(this);
  FontScaleGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (int i = 0; i < kFontScaleCount; ++i) {
    const int points = kFontScalePoints[i];
    // The caption is ten times the points: a step of 10 points reads 100%.
    QAction* a = MenuFont->addAction(QStringLiteral("%1%").arg(points * 10));
    a->setObjectName(QStringLiteral("FontScale%1").arg(i));
    a->setCheckable(true);
    FontScaleGroup->addAction(a);
    connect(a, &QAction::triggered, this, [this, points, i] { SetFontScale(*this, points, i); });
  }
  connect(MenuFont, &QMenu::aboutToShow, this, [this] { MarkFontScaleItems(FontScaleGroup->actions()); });

  MenuColor = MenuView->addMenu(QString());
  MenuColor->setObjectName(QStringLiteral("MenuColor"));
  connect(MenuColor, &QMenu::aboutToShow, this,
          [this] { BuildColorThemeMenu(MenuColor, [this](int theme) { ChooseColorTheme(*this, theme); }); });
}

void TFormMain::AssignMenuImages() {
  // The images are drawn against the palette's active button colour as it is now.
  LoadMenuImages(QApplication::palette().color(QPalette::Active, QPalette::Button), MenuImages, DisabledMenuImages);
  const auto image = [this](QAction* action, int index) {
    SetMenuImage(action, MenuImages, DisabledMenuImages, index);
  };
  image(ActionOpenText, miOpenText);
  image(MenuReopenText->menuAction(), miReopenText);
  image(ActionExit, miExit);
  image(ActionUndo, miUndo);
  image(ActionCut, miCut);
  image(ActionCopy, miCopy);
  image(ActionPaste, miPaste);
  image(ActionClear, miClear);
  image(MenuLanguage->menuAction(), miLanguage);
  image(MenuFont->menuAction(), miFont);
  image(ActionRecognize, miRecognize);
  image(ActionRemoveObsolete, miRemoveObsolete);
  image(ActionClearMRU, miClearMRU);
  image(MenuColor->menuAction(), miColor);
  // The Help menu's items, where the window has them.
  const std::pair<const char*, int> help[] = {{"ActionContents", miContents},
                                              {"ActionWebSite", miWebSite},
                                              {"ActionSendMail", miSendMail},
                                              {"ActionAbout", miAbout}};
  // Help items are found by object name, since BuildHelpMenu makes them; a name with no item is
  // skipped.
  for (const auto& [name, index] : help)
    if (auto* a = findChild<QAction*>(QString::fromLatin1(name))) image(a, index);
  // Check and radio items show their marks from the strip.
  InstallMenuImageStyle(MenuBar, MenuImages, DisabledMenuImages);
}

void TFormMain::FormCreate() {
  // MRUManager must be loaded before File first opens, as RefreshReopenMenu reads its items.
  MRUManager->LoadFromConfig(*ConfigFile);
  ResetResult();
  ApplyColorTheme(*this);
  AssignMenuImages();
  QFont text_font = font();
  // Only the family comes from UnicodeFontName; UpdateTexts sets the size later through
  // TakeFontSize.
  text_font.setFamily(QString::fromStdString(UnicodeFontName));
  TextArea->setFont(text_font);
  TextArea->setFocus();
  UpdateConstraints();
}

// The smallest window is 550 by 350 design pixels, scaled.
void TFormMain::UpdateConstraints() { setMinimumSize(KaApp->Scale(550), KaApp->Scale(350)); }

void TFormMain::ScaleControls(int, int) {
  // Every place and size of the window's controls is computed from the scale
  // by ArrangeControls, and the text area's font size from the text font by
  // UpdateTexts.
}

void TFormMain::resizeEvent(QResizeEvent* event) {
  TFormBase::resizeEvent(event);
  // Places come first, because both fits below measure widths of controls that ArrangeControls
  // just set.
  ArrangeControls();
  ShowResultLines();
  ShowSizeLine();
}

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags that carry a path DroppedFile accepts are taken; any other is left refused.
  if (!DroppedFile(event->mimeData()).empty()) event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event) {
  const std::u16string path = DroppedFile(event->mimeData());
  if (path.empty()) return;
  event->acceptProposedAction();
  RunCommand([&] { OpenText(path); });
}

void TFormMain::ShowResultLines() {
  // A line wider than the result area ends in an ellipsis; the whole text is
  // then in the area's tooltip.
  const QFontMetrics metrics(ResultLabel->font());
  // Two pixels are kept free, and at least one pixel is left, so elidedText never gets a zero or
  // negative width.
  const int room = std::max(1, ResultLabel->width() - 2);
  // Each line of the result is fitted on its own, so one long line does not cut the others.
  const QStringList lines = QString::fromStdU16String(result_full_).split(QStringLiteral("\r\n"));
  QStringList shown;
  bool elided = false;
  for (const QString& line : lines) {
    const QString fitted =
        metrics.horizontalAdvance(line) > room ? metrics.elidedText(line, Qt::ElideRight, room) : line;
    elided = elided || fitted != line;
    shown << fitted;
  }
  ResultLabel->SetCaption(shown.join(QStringLiteral("\r\n")).toStdU16String());
  // Once any line is cut, the tooltip carries the whole result with plain line feeds.
  QString tip = elided ? QString::fromStdU16String(result_full_).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                       : QString();
  // A recognised language: how often answers like this one are right.
  if (result_.Status == rsRecognized) {
    // Integer division of permille drops the tenths: 873 shows as 87 %.
    const QString confidence = Q(Translate(u"SConfidence") + ColonSpaceText) +
                               QString::number(lexvarn::ConfidencePermille(result_) / 10) + QStringLiteral(" %");
    tip = tip.isEmpty() ? confidence : tip + QLatin1Char('\n') + confidence;
  }
  ResultLabel->setToolTip(tip);
}

void TFormMain::ShowSizeLine() {
  // Where the row is too narrow for the whole line, the line is drawn in a
  // smaller font, down to the size of the smallest UI size step, before
  // anything is left out; then the encoding goes without its label and the
  // wide blanks, then the size without its label too, cut with an ellipsis
  // as a last resort; the whole line is then in the tooltip.
  const int room = std::max(1, width() - KaApp->Margin() - TextSizeLabel->x());
  QFont font = KaApp->TextFont;
  const int largest = font.pixelSize();
  // The text font's size at 100 %: 10 points at 96 pixels per inch.
  const int smallest = std::min(largest, (10 * 96 + 36) / 72);
  // fits changes the pixel size of the shared font as it measures; the size is set again before
  // the font goes to the label.
  const auto fits = [&](const std::u16string& text, int pixels) {
    font.setPixelSize(pixels);
    return QFontMetrics(font).horizontalAdvance(Q(text)) <= room;
  };
  std::u16string shown;
  int pixels = largest;
  // Each form is tried at every size from largest down to smallest before the next, shorter one is
  // tried. The two short forms are empty when no encoding is known, and are skipped.
  for (const std::u16string& candidate : {size_full_, size_short_, size_shortest_}) {
    if (candidate.empty()) continue;
    // The empty loop stops at the first size that fits, or at one below smallest when none does.
    for (pixels = largest; pixels >= smallest && !fits(candidate, pixels); --pixels) {
    }
    if (pixels >= smallest) {
      shown = candidate;
      break;
    }
  }
  // Nothing fits even at the smallest size: the shortest form, or the full one when there is no
  // encoding, is cut to the room.
  if (shown.empty()) {
    pixels = smallest;
    font.setPixelSize(pixels);
    const std::u16string last = size_shortest_.empty() ? size_full_ : size_shortest_;
    shown = QFontMetrics(font).elidedText(Q(last), Qt::ElideRight, room).toStdU16String();
  }
  font.setPixelSize(pixels);
  TextSizeLabel->setFont(font);
  TextSizeLabel->SetCaption(shown);
  // No tooltip when the full line is shown; otherwise the full line without its padding blanks.
  TextSizeLabel->setToolTip(shown == size_full_ ? QString() : Q(size_full_).trimmed());
  TextSizeLabel->setGeometry(TextSizeLabel->x(), TextSizeLabel->y(), TextSizeLabel->width(), KaApp->Scale(25));
}

void TFormMain::CopyResult() {
  // The copy holds the result lines, then the size line, with CRLF turned into LF.
  QString text = QString::fromStdU16String(result_full_ + u"\r\n" + size_full_);
  QApplication::clipboard()->setText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TFormMain::UpdateTexts() {
  TFormBase::UpdateTexts();
  QToolTip::setFont(KaApp->TextFont);
  for (TWideLabel* label : {CopyrightLabel, ResultLabel, TextSizeLabel}) label->setFont(KaApp->TextFont);
  // The text area follows the size of the UI text font; its family stays as FormCreate set it.
  TextArea->TakeFontSize(KaApp->TextFont);
  MenuBar->setFont(KaApp->TextFont);
  // Popup menus are windows of their own and take no font from the menu bar.
  for (QMenu* menu : MenuBar->findChildren<QMenu*>()) menu->setFont(KaApp->TextFont);

  QApplication::setApplicationName(T(u"SApplicationTitle"));
  setWindowTitle(T(u"SFormMain"));

  LogoLabel->SetCaption(u" " + Translate(u"SApplicationLogo") + u" ");
  CopyrightLabel->SetCaption(FillReleaseFields(Translate(u"SApplicationCopyright")) + u"  ");

  MenuFile->setTitle(T(u"SMenuFile"));
  ActionOpenText->setText(Q(Translate(u"SActionOpenText") + EllipsisText));
  ActionRecognizeFiles->setText(Q(Translate(u"SActionRecognizeFiles") + EllipsisText));
  MenuReopenText->setTitle(T(u"SMenuReopenText"));
  MenuReopenEncoding->setTitle(Q(Translate(u"SMenuReopenEncoding")));
  ActionRemoveObsolete->setText(T(u"SActionRemoveObsolete"));
  ActionClearMRU->setText(T(u"SActionClearMRU"));
  ActionExit->setText(T(u"SActionExit"));
  MenuEdit->setTitle(T(u"SMenuEdit"));
  ActionUndo->setText(T(u"SActionUndo"));
  ActionRedo->setText(T(u"SActionRedo"));
  ActionCut->setText(T(u"SActionCut"));
  ActionCopy->setText(T(u"SActionCopy"));
  ActionPaste->setText(T(u"SActionPaste"));
  ActionClear->setText(T(u"SActionClear"));
  ActionSelectAll->setText(T(u"SActionSelectAll"));
  MenuRecognition->setTitle(T(u"SMenuRecognition"));
  ActionRecognize->setText(T(u"SButtonRecognize"));
  ActionSplitByLanguage->setText(T(u"SActionSplitByLanguage"));
  ActionAllLanguages->setText(Q(Translate(u"SActionAllLanguages") + LanguageCountSuffix(*Languages, 0)));
  ActionPopularLanguages->setText(Q(Translate(u"SActionPopularLanguages") + LanguageCountSuffix(*Languages, 1)));
  ActionCyrillicLanguages->setText(Q(Translate(u"SActionCyrillicLanguages") + LanguageCountSuffix(*Languages, 2)));
  ActionAddLanguage->setText(T(u"SActionAddLanguage"));
  ActionRemoveAddedLanguage->setText(T(u"SActionRemoveAddedLanguage"));
  MenuView->setTitle(T(u"SMenuView"));
  MenuLanguage->setTitle(T(u"SMenuLanguage"));
  MenuFont->setTitle(T(u"SMenuFont"));
  MenuColor->setTitle(T(u"SMenuColor"));
  UpdateHelpMenuTexts();

  // The F9 hint is appended to the translated caption, so every language shows the same key.
  RecognizeButton->SetCaption(Translate(u"SButtonRecognize") + u"   [F9]");
  ClearButton->SetCaption(Translate(u"SButtonClear"));
  FontButton->SetCaption(Translate(u"SButtonFont"));
  ActionCopyResult->setText(T(u"SActionCopy"));

  // Runs after every caption is set, so the accelerators are checked against the final texts.
  KeepMenuAccelerators(MenuBar);
  // Layout follows the captions because button widths come from their translated text.
  ArrangeControls();
  ResultText();
}

// The result area sits at the bottom, the button row above it, and the header, lines and menu bar
// at the top; the text area fills what is left. At scale 1 with h = 540 and m = 8, the result area
// starts at 442, the buttons at 409, and the text area ends at 401.
void TFormMain::ArrangeControls() {
  if (!TextArea) return;
  const int w = width();
  const int h = height();
  const int m = KaApp->Margin();

  const int r = KaApp->Scale(90);
  ResultLabel->setGeometry(m, h - r - m, w - 2 * m, r);

  const int b = KaApp->Scale(25);
  const int t = h - r - m - b - m;
  int left = m;
  for (TWideButton* button : {RecognizeButton, ClearButton, FontButton}) {
    // Buttons go left to right, each at least its preferred width from a design width of 100, one
    // margin apart.
    const int bw = button->PreferredWidth(100);
    button->setGeometry(left, t, bw, b);
    left += bw + m;
  }
  // The size line starts just right of the last button; ShowSizeLine measures its room from there.
  TextSizeLabel->setGeometry(left, t, TextSizeLabel->width(), b);

  // The header band along the top, the logo at its left, the copyright in
  // the rest.
  QFont logo_font = KaApp->TextFont;
  logo_font.setPixelSize(KaApp->Scale(20));
  logo_font.setBold(true);
  LogoLabel->setFont(logo_font);
  const int header_height = KaApp->Scale(kHeaderHeight);
  HeaderPanel->setGeometry(0, 0, w, header_height);
  const int logo_width = QFontMetrics(logo_font).horizontalAdvance(QString::fromStdU16String(LogoLabel->Caption()));
  LogoLabel->setGeometry(0, 0, logo_width, header_height);
  CopyrightLabel->setGeometry(logo_width, 0, std::max(0, w - logo_width), header_height);

  UpperLine->setGeometry(0, HeaderPanel->geometry().bottom() + 1, w, KaApp->Scale(2));
  const int menu_top = UpperLine->geometry().bottom() + 1;
  MenuBar->setGeometry(0, menu_top, w,
                       MenuBar->heightForWidth(w) > 0 ? MenuBar->heightForWidth(w) : MenuBar->sizeHint().height());
  LowerLine->setGeometry(0, MenuBar->geometry().bottom() + 1, w, KaApp->Scale(2));

  const int text_top = LowerLine->geometry().bottom() + 1 + m;
  // The text area's bottom is read from ClearButton, so the buttons must be placed before this
  // line.
  TextArea->setGeometry(m, text_top, w - 2 * m, ClearButton->y() - m - text_top);
}

void TFormMain::UpdateEditItems() {
  ActionUndo->setEnabled(TextArea->CanUndo());
  ActionRedo->setEnabled(TextArea->Editor()->document()->isRedoAvailable());
  ActionSelectAll->setEnabled(TextArea->TextLength() > 0);
  const bool selection = TextArea->SelLength() > 0;
  ActionCut->setEnabled(selection);
  ActionCopy->setEnabled(selection);
  ActionClear->setEnabled(selection);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  // Paste is enabled only while the clipboard holds text.
  ActionPaste->setEnabled(data && data->hasText());
}

void TFormMain::MarkLanguageSet() {
  // A missing key reads as 0, so the whole set is marked; any value other than 0, 1 or 2 marks
  // nothing.
  const int set = ConfigFile->ReadInteger("LastLangs", 0);
  ActionAllLanguages->setChecked(set == 0);
  ActionPopularLanguages->setChecked(set == 1);
  ActionCyrillicLanguages->setChecked(set == 2);
  ActionRemoveAddedLanguage->setEnabled(!AddedLanguages().Languages.empty());
}

void TFormMain::LanguagesChanged() {
  // The indexes of the shown answer may name other languages now.
  ResetResult();
  ResultText();
  // UpdateTexts refreshes the language counts shown in the set items' captions.
  UpdateTexts();
  ActionRemoveAddedLanguage->setEnabled(!AddedLanguages().Languages.empty());
}

// Only stores the choice; a recognition reads it through StoredLanguageSet.
void TFormMain::ChooseLanguageSet(int set) { ConfigFile->WriteInteger("LastLangs", set); }

LanguageSet TFormMain::StoredLanguageSet() const {
  const int set = ConfigFile->ReadInteger("LastLangs", 0);
  // Any stored value but 1 or 2 counts as the whole set: 7 gives 0.
  return static_cast<LanguageSet>(set == 1 || set == 2 ? set : 0);
}

void TFormMain::RefreshReopenMenu() {
  MenuReopenText->clear();
  const TWideStringList& items = MRUManager->Items();
  // At most 16 recent files are listed.
  const int count = std::min(items.Count(), 16);
  for (int i = 0; i < count; ++i) {
    const std::u16string path = items.Get(i);
    // The caption is the path as it stands: "&" is no mnemonic here.
    QAction* a = MenuReopenText->addAction(Q(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
    a->setObjectName(QStringLiteral("RecentFile%1").arg(i));
    // The path is captured by value, so each item opens its own file after the loop has moved on.
    connect(a, &QAction::triggered, this, [this, path] { RunCommand([&] { OpenText(path); }); });
  }
  MenuReopenText->addSeparator();
  MenuReopenText->addAction(ActionRemoveObsolete);
  MenuReopenText->addAction(ActionClearMRU);
  // The submenu shows only when there is at least one recent file.
  MenuReopenText->menuAction()->setVisible(items.Count() > 0);
}

void TFormMain::RefreshEncodingMenu() {
  // The submenu is disabled until a file has been opened.
  MenuReopenEncoding->menuAction()->setEnabled(!file_path_.empty());
  for (QAction* a : EncodingGroup->actions()) a->setChecked(a->data().toUInt() == file_encoding_);
}

void TFormMain::ResetResult() { lexvarn::ResetResult(result_); }

void TFormMain::ResultText() {
  // Result texts are translated, so nothing is shown until a translation is current.
  if (!LanguageManager || LanguageManager->CurrentIndex() < 0) return;
  const TResultTexts texts = lexvarn::ResultText(result_, TextArea->TextLength(), *Languages, *LanguageManager);
  result_full_ = texts.Result;
  ShowResultLines();
  // The encoding of the file the text came from follows the size.
  size_full_ = texts.SizeLine;
  size_short_.clear();
  size_shortest_.clear();
  // The shorter forms exist only when the text came from a file with a known encoding; otherwise
  // they stay cleared and ShowSizeLine skips them.
  if (file_encoding_ != 0) {
    const std::string name = EncodingName(file_encoding_);
    const std::u16string encoding(name.begin(), name.end());
    // Without its label and with single blanks around it.
    const QString size = Q(texts.SizeLine).trimmed();
    size_short_ = u" " + size.toStdU16String() + u"  " + encoding + u" ";
    size_shortest_ = u" " + GroupDigits(TextArea->TextLength()) + u"  " + encoding + u" ";
    size_full_ = texts.SizeLine + Translate(u"STextEncoding") + ColonSpaceText + encoding + u"   ";
  }
  ShowSizeLine();
}

void TFormMain::FollowTextSource() {
  // With no texts read there is nothing to match, and file_encoding_ is left as it is.
  if (read_texts_.empty()) return;
  const QTextDocument* document = TextArea->Editor()->document();
  const int characters = document->characterCount();
  // The newest read text that is the text again: only a text of the same
  // length is compared in full.
  for (auto it = read_texts_.rbegin(); it != read_texts_.rend(); ++it) {
    // Newest first, so a text read twice maps to its latest read; the cheap length check skips
    // most entries before the full text is compared.
    if (it->Characters != characters || it->Text != document->toPlainText()) continue;
    file_path_ = it->Path;
    file_encoding_ = it->Encoding;
    return;
  }
  // With no match the encoding is forgotten, but file_path_ stays, so Reopen with another encoding
  // still targets the last file.
  file_encoding_ = 0;
}

void TFormMain::RecognizeButtonClick() {
  RecognizeCommand();
  TextArea->setFocus();
}

void TFormMain::ClearButtonClick() {
  ResetResult();
  // Path and encoding are dropped before the text is replaced, so the size line no longer names an
  // encoding.
  file_path_.clear();
  file_encoding_ = 0;
  // Undoable: Ctrl+Z brings the cleared text back.
  TextArea->ReplaceText(std::u16string());
  ResultText();
  TextArea->setFocus();
}

}  // namespace lexvarn
