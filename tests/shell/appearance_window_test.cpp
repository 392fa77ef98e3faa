// The appearance commands on the real main window: size steps and their
// stored values, the UI language submenu with its flags, the text-area face.
#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include "foundation/config_file.h"
#include "foundation/language_manager.h"
#include "shell/appearance_language_menu.h"
#include "shell/appearance_menu_images.h"
#include "shell/appearance_scale.h"
#include "shell/form_main.h"
#include "shell/shell_settings.h"
#include "shell/text_area.h"
#include "tests/shell/shell_fixture.h"
#include "widgets/ka_app.h"
#include "widgets/wide_button.h"
#include "widgets/wide_font_dialog.h"
#include "widgets/wide_label.h"
#include "widgets/wide_panel.h"

using namespace lexvarn;

namespace {

// Converts a UTF-16 string from the foundation layer, such as a translation, a language name or a
// flag file name, to a QString so it can be compared with what Qt shows.
QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// Returns the captions of all items in the menu's order, each passed through ShownCaption, so the
// result can be compared with a list of plain names.
QStringList Captions(const QMenu& menu) {
  QStringList captions;
  for (QAction* item : menu.actions()) captions << ShownCaption(item->text());
  return captions;
}

// Renders the icon at 16 × 12, the flag size, and converts it to RGB32 so it compares pixel for
// pixel with FlagImage, which loads the flag file in the same format.
QImage IconImage(const QAction* item) {
  return item->icon().pixmap(QSize(16, 12)).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage FlagImage(const QString& path) { return QImage(path).convertToFormat(QImage::Format_RGB32); }

// Stops the whole test run with qFatal when no child action has that name, so callers can use the
// result without a null check.
QAction* Action(TFormMain* form, const QString& name) {
  auto* action = form->findChild<QAction*>(name);
  if (!action) qFatal("no action %s", qPrintable(name));
  return action;
}

// Runs the menu's opening step as the menu bar does before showing it.
void Open(QMenu* menu) { emit menu->aboutToShow(); }

// Chooses a size step through the View menu.
void ChooseSize(TFormMain* form, int index) {
  // Both menus run their opening step first, in the order a user reaches them, before
  // FontScale<index> is triggered; index 0 is the 100 % step and 4 the 180 % one, matching the
  // order of the submenu's captions.
  Open(form->MenuView);
  Open(form->MenuFont);
  Action(form, QStringLiteral("FontScale%1").arg(index))->trigger();
}

// Draws the action's icon at 16 pixels in the given mode and converts it to ARGB32, the same
// format Listed produces, so the two can be compared with QCOMPARE.
QImage Shown(const QAction* action, QIcon::Mode mode) {
  return action->icon().pixmap(16, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}
// Takes the image at index from a strip and converts it to ARGB32, the format Shown uses, so
// transparency is kept on both sides of a comparison.
QImage Listed(const TImageList& list, int index) {
  return list.Get(index).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The geometry of the window's controls that are laid out from design sizes.
struct TLayout {
  // Outer rectangles of the controls, each compared before and after a change of size step.
  QRect Recognize, Clear, Font, Result, Header;
  // The text area font's pixel size, which follows the window's text font through the steps.
  int TextAreaPixels;
};

// Takes all values at one moment, so layouts taken at different steps can be compared field by
// field.
TLayout LayoutOf(TFormMain* form) {
  return {form->RecognizeButton->geometry(), form->ClearButton->geometry(), form->FontButton->geometry(),
          form->ResultLabel->geometry(),     form->HeaderPanel->geometry(), form->TextArea->font().pixelSize()};
}

// Runs the font dialog with a runner that chooses face (or cancels when it is
// empty).
void ChooseFace(TFormMain* form, const QString& face, bool* offered_one_size = nullptr,
                QStringList* offered = nullptr) {
  // The runner stands in for the dialog's modal run: it gets the chooser, may record what the
  // chooser offers, and its return value is taken as the dialog's result.
  SetFontDialogRunner([&](TFontChooser& chooser) {
    // True only when the chooser lists exactly one size, which the caller reads as a size that
    // cannot be changed.
    if (offered_one_size) *offered_one_size = chooser.Sizes().size() == 1;
    // The lists and boxes the dialog would show.
    if (offered)
      for (QWidget* widget : chooser.findChildren<QWidget*>())
        if (!widget->objectName().isEmpty() && widget->isVisibleTo(&chooser)) *offered << widget->objectName();
    // An empty face means cancel, so the dialog returns Rejected before anything is selected.
    if (face.isEmpty()) return int(QDialog::Rejected);
    // A face the chooser does not accept is answered with Rejected as well, the same as a cancel.
    if (!chooser.SelectFace(face)) return int(QDialog::Rejected);
    return int(QDialog::Accepted);
  });
  // Clicking the Font button opens the dialog, which is answered by the runner set above.
  QTest::mouseClick(form->FontButton, Qt::LeftButton);
  // The runner is cleared at once because its lambda captures this call's arguments by reference,
  // and those would no longer exist when a later dialog ran.
  SetFontDialogRunner(nullptr);
}

}  // namespace

// Each slot starts its own TShellFixture and reaches the main window through fixture.Form().
class AppearanceWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void viewMenuHoldsTheThreeSubmenusWithImages();
  void sizeStepsScaleAndReturnToDesignSizes();
  void largestSizeRaisesTheMinimumSize();
  void textAreaFontFollowsTheSizeSteps_data();
  void textAreaFontFollowsTheSizeSteps();
  void languageMenuListsTranslationsWithFlags();
  void missingFlagLeavesOnlyItsOwnItemWithoutImage();
  void flagOfAnotherSizeIsScaledToTheOthers();
  void withoutFlagsTheMenuIsRebuiltAtEveryOpening();
  void choosingALanguageRecaptionsTheWindow();
  void textFaceIsChosenAndPersists();
  void cancellingTheFontDialogChangesNothing();
};

void AppearanceWindowTest::viewMenuHoldsTheThreeSubmenusWithImages() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  QStringList bar;
  for (QAction* menu : form->MenuBar->actions()) bar << ShownCaption(menu->text());
  // Only the first four menus are compared, so the bar may hold more after View.
  QCOMPARE(bar.mid(0, 4), (QStringList{"File", "Edit", "Recognition", "View"}));
  QCOMPARE(ShownCaption(form->MenuView->title()), Q(Translate(u"SMenuView")));
  const QList<QAction*> view = form->MenuView->actions();
  // The View menu holds exactly three items, each the entry of one submenu, checked in order
  // below.
  QCOMPARE(view.size(), 3);
  QCOMPARE(view[0]->menu(), form->MenuLanguage);
  QCOMPARE(view[1]->menu(), form->MenuFont);
  QCOMPARE(view[2]->menu(), form->MenuColor);
  QCOMPARE(ShownCaption(view[0]->text()), Q(Translate(u"SMenuLanguage")));
  QCOMPARE(ShownCaption(view[1]->text()), Q(Translate(u"SMenuFont")));
  QCOMPARE(ShownCaption(view[2]->text()), Q(Translate(u"SMenuColor")));
  QStringList sizes;
  for (QAction* item : form->MenuFont->actions()) {
    sizes << ShownCaption(item->text());
    // Each size item is checkable and in an exclusive group, so at most one step is marked at a
    // time.
    QVERIFY(item->isCheckable() && item->actionGroup()->isExclusive());
  }
  QCOMPARE(sizes, (QStringList{"100%", "120%", "140%", "160%", "180%"}));

  // Every command shows its image of the strip; disabled ones the grey one.
  QCOMPARE(form->MenuImages.Count(), kMenuImageCount);
  // Each pair names an action and the index of its image in the strips; each is checked in normal
  // and in disabled mode.
  const std::pair<QAction*, int> images[] = {{form->ActionOpenText, miOpenText},
                                             {form->MenuReopenText->menuAction(), miReopenText},
                                             {form->ActionExit, miExit},
                                             {form->ActionUndo, miUndo},
                                             {form->ActionCut, miCut},
                                             {form->ActionCopy, miCopy},
                                             {form->ActionPaste, miPaste},
                                             {form->ActionClear, miClear},
                                             {view[0], miLanguage},
                                             {view[1], miFont},
                                             {view[2], miColor},
                                             {form->ActionRecognize, miRecognize},
                                             {form->ActionRemoveObsolete, miRemoveObsolete},
                                             {form->ActionClearMRU, miClearMRU}};
  for (const auto& [action, index] : images) {
    QCOMPARE(Shown(action, QIcon::Normal), Listed(form->MenuImages, index));
    QCOMPARE(Shown(action, QIcon::Disabled), Listed(form->DisabledMenuImages, index));
  }
  // After the Edit menu runs its opening step, Cut is disabled here, so the disabled image is one
  // a user can actually see.
  Open(form->MenuEdit);
  QVERIFY(!form->ActionCut->isEnabled());
  // Every menu draws its marks from the strip.
  for (QMenu* menu : form->MenuBar->findChildren<QMenu*>())
    QVERIFY2(qobject_cast<TMenuImageStyle*>(menu->style()), qPrintable(menu->objectName()));
}

void AppearanceWindowTest::sizeStepsScaleAndReturnToDesignSizes() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // Taken at the 100 % design step, to be compared after the round trip to 140 % and back.
  const TLayout before = LayoutOf(form);
  const QSize window = form->size();

  // Step 2 is 140 %, stored as the ratio ScaleM / ScaleD = 14 / 10.
  ChooseSize(form, 2);
  QCOMPARE(KaApp->ScaleM, 14);
  QCOMPARE(KaApp->ScaleD, 10);
  // The 10 pt text font at 14/10 becomes 14 pt, which at 96 pixels per inch is 18.67 and is shown
  // as 19 pixels.
  QCOMPARE(KaApp->TextFont.pixelSize(), 19);
  // A resizable window keeps its size unless it is below the new minimum.
  QCOMPARE(form->size(), window.expandedTo(QSize(770, 490)));
  const TLayout at140 = LayoutOf(form);
  // 90 design pixels times 14/10 gives 126.
  QCOMPARE(at140.Result.height(), 126);  // Scale(90)
  QCOMPARE(at140.Recognize.height(), 35);
  QCOMPARE(at140.Header.height(), 56);
  QCOMPARE(at140.TextAreaPixels, 19);  // the text font's 14 pt
  // The chosen step's index is stored, not its percentage.
  QCOMPARE(ConfigFile->ReadInteger("LastFont", -1), 2);

  ChooseSize(form, 0);
  QCOMPARE(KaApp->TextFont.pixelSize(), 13);
  // The window was grown to the 140 % minimum; after going back to 100 % it is resized to its
  // first size so the layout can be compared with the one taken before.
  form->resize(window);
  const TLayout after = LayoutOf(form);
  QCOMPARE(after.Result, before.Result);
  QCOMPARE(after.Header, before.Header);
  QCOMPARE(after.Recognize.height(), before.Recognize.height());
  // Only the Recognize button's width may differ by one pixel after scaling up and back; the other
  // values must match exactly.
  QVERIFY(qAbs(after.Recognize.width() - before.Recognize.width()) <= 1);
  QCOMPARE(after.TextAreaPixels, before.TextAreaPixels);
  // The update lock must be released once the rescale is over.
  QCOMPARE(form->UpdateLock(), 0);

  // The size submenu marks the stored step, and none for another value.
  const QList<QAction*> items = form->MenuFont->actions();
  // LastFont is written directly, without choosing a step, so the check shows the submenu marks
  // what is stored when it opens.
  ConfigFile->WriteInteger("LastFont", 3);
  Open(form->MenuFont);
  for (int i = 0; i < items.size(); ++i) QCOMPARE(items[i]->isChecked(), i == 3);
  // A stored value that is no step's index leaves every item unchecked.
  ConfigFile->WriteInteger("LastFont", 9);
  Open(form->MenuFont);
  for (QAction* item : items) QVERIFY(!item->isChecked());
  // Set back to 0 so the values written at Stop match the 100 % step.
  ConfigFile->WriteInteger("LastFont", 0);

  fixture.Stop();
  // 10 / 10 is the 100 % ratio the window ended at.
  QCOMPARE(fixture.StoredInteger("ScaleM", 0), 10);
  QCOMPARE(fixture.StoredInteger("ScaleD", 0), 10);
  QCOMPARE(fixture.StoredInteger("LastFont", -1), 0);
}

void AppearanceWindowTest::largestSizeRaisesTheMinimumSize() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // The design minimum at 100 %.
  QCOMPARE(form->minimumSize(), QSize(550, 350));
  ChooseSize(form, 4);
  // 550 × 350 times 18/10 gives 990 × 630.
  QCOMPARE(form->minimumSize(), QSize(990, 630));
  // 10 pt times 18/10 is 18 pt, which at 96 pixels per inch is 24 pixels.
  QCOMPARE(KaApp->TextFont.pixelSize(), 24);
  // 90 design pixels times 18/10 gives 162.
  QCOMPARE(form->ResultLabel->height(), 162);
  fixture.Stop();
  QCOMPARE(fixture.StoredInteger("ScaleM", 0), 18);
  QCOMPARE(fixture.StoredInteger("ScaleD", 0), 10);
  QCOMPARE(fixture.StoredInteger("LastFont", -1), 4);
}

void AppearanceWindowTest::textAreaFontFollowsTheSizeSteps_data() {
  QTest::addColumn<QList<int>>("steps");
  QTest::addColumn<QList<int>>("pixels");
  // Each step is paired with the pixel size expected after it; for example step 3 is 160 %, 16 pt,
  // which is 21.33 and shown as 21 pixels.
  QTest::newRow("up one by one, then back") << QList<int>{1, 2, 3, 4, 0} << QList<int>{16, 19, 21, 24, 13};
  QTest::newRow("down one by one") << QList<int>{4, 3, 2, 1, 0} << QList<int>{24, 21, 19, 16, 13};
  QTest::newRow("back and forth") << QList<int>{2, 4, 1, 3, 2, 0} << QList<int>{19, 24, 16, 21, 19, 13};
}

void AppearanceWindowTest::textAreaFontFollowsTheSizeSteps() {
  QFETCH(QList<int>, steps);
  QFETCH(QList<int>, pixels);
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  // 13 pixels is the 10 pt text font at 100 %.
  QCOMPARE(form->TextArea->font().pixelSize(), 13);
  // Recorded before any step, to show the steps change only the size and never the face.
  const QString face = form->TextArea->font().family();
  // However the steps were reached, the text area has the size of the
  // window's text font and keeps its own face.
  for (int i = 0; i < steps.size(); ++i) {
    ChooseSize(form, steps[i]);
    QCOMPARE(KaApp->TextFont.pixelSize(), pixels[i]);
    QCOMPARE(form->TextArea->font().pixelSize(), pixels[i]);
    QCOMPARE(form->TextArea->font().family(), face);
  }
}

void AppearanceWindowTest::languageMenuListsTranslationsWithFlags() {
  TShellFixture fixture;
  // Writing Language before Start makes language 3 current when the window is built.
  fixture.Configure([](TConfigFile& config) { config.WriteInteger("Language", 3); });
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  QMenu& menu = *form->MenuLanguage;
  const TImageList& flags = form->FlagImages;
  Open(&menu);
  QStringList expected;
  // The captions must be the language names in the manager's own order.
  for (int i = 0; i < LanguageManager->Count(); ++i) expected << Q(LanguageManager->Items(i).Name);
  QCOMPARE(Captions(menu), expected);
  // English comes first and all other names are sorted, which the comparison with a sorted copy
  // shows.
  QCOMPARE(expected.first(), QStringLiteral("English"));
  QStringList rest = expected.mid(1);
  rest.sort();
  QCOMPARE(expected.mid(1), rest);
  QVERIFY(expected.size() >= 7);
  // One flag per language, each of 16 × 12 pixels.
  QCOMPARE(flags.Count(), expected.size());
  QCOMPARE(QSize(flags.Width(), flags.Height()), QSize(16, 12));

  const QList<QAction*> items = menu.actions();
  for (int i = 0; i < items.size(); ++i) {
    // Each item carries its language's index as data, which is the same as its position in the
    // menu.
    QCOMPARE(items[i]->data().toInt(), i);
    // The current language is marked by a bold caption and by being the default action, not by a
    // check mark.
    QCOMPARE(items[i]->font().bold(), i == 3);
    QVERIFY(!items[i]->isCheckable());
    QCOMPARE(IconImage(items[i]), FlagImage(fixture.FolderQ() + "Languages/" + Q(LanguageManager->Items(i).Flag)));
  }
  QCOMPARE(menu.defaultAction(), items[3]);

  // Opening again keeps the items and moves the bold caption with the
  // current language.
  LanguageManager->SetCurrent(1);
  Open(&menu);
  // The same action objects come back, so with flags present the items are kept and only their
  // marks are updated.
  QCOMPARE(menu.actions(), items);
  QVERIFY(items[1]->font().bold());
  QVERIFY(!items[3]->font().bold());
  QCOMPARE(menu.defaultAction(), items[1]);
}

void AppearanceWindowTest::missingFlagLeavesOnlyItsOwnItemWithoutImage() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  const int missing = 2;
  const QString flags_folder = fixture.FolderQ() + "Languages/";
  // The flag file of language 2 is removed after Start but before the menu first opens.
  QVERIFY(QFile::remove(flags_folder + Q(LanguageManager->Items(missing).Flag)));
  QMenu& menu = *fixture.Form()->MenuLanguage;
  Open(&menu);
  // The image list holds one image fewer, one for each flag that could be loaded.
  QCOMPARE(fixture.Form()->FlagImages.Count(), LanguageManager->Count() - 1);
  const QList<QAction*> items = menu.actions();
  for (int i = 0; i < items.size(); ++i) {
    if (i == missing) {
      QVERIFY(items[i]->icon().isNull());
      continue;
    }
    // Every other item shows its own flag, also those after the missing one.
    QCOMPARE(IconImage(items[i]), FlagImage(flags_folder + Q(LanguageManager->Items(i).Flag)));
  }
}

void AppearanceWindowTest::flagOfAnotherSizeIsScaledToTheOthers() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  const int german = LanguageManager->IndexOfName(u"German");
  // German must not be first or last, so there are neighbours on both sides that must keep their
  // own flags.
  QVERIFY(german > 0 && german < LanguageManager->Count() - 1);
  const QString flags_folder = fixture.FolderQ() + "Languages/";
  // A 20 × 14 image of one colour replaces German's flag, a size different from the other flags.
  QImage larger(20, 14, QImage::Format_RGB32);
  larger.fill(QColor(0x12, 0x34, 0x56));
  QVERIFY(larger.save(flags_folder + Q(LanguageManager->Items(german).Flag), "BMP"));
  QMenu& menu = *fixture.Form()->MenuLanguage;
  Open(&menu);
  const TImageList& flags = fixture.Form()->FlagImages;
  QCOMPARE(flags.Count(), LanguageManager->Count());
  QCOMPARE(QSize(flags.Width(), flags.Height()), QSize(16, 12));
  const QList<QAction*> items = menu.actions();
  for (int i = 0; i < items.size(); ++i) {
    QImage expected = FlagImage(flags_folder + Q(LanguageManager->Items(i).Flag));
    if (i == german) {
      // A single colour stays that colour however it is scaled, so the expected 16 × 12 image does
      // not depend on how the scaling is done.
      expected = QImage(16, 12, QImage::Format_RGB32);
      expected.fill(QColor(0x12, 0x34, 0x56));
    }
    QVERIFY2(IconImage(items[i]) == expected, qPrintable(Q(LanguageManager->Items(i).Name)));
  }
}

void AppearanceWindowTest::withoutFlagsTheMenuIsRebuiltAtEveryOpening() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  // With this folder removed, no item gets an icon.
  QDir(fixture.FolderQ() + "Languages/Flags").removeRecursively();
  QMenu& menu = *fixture.Form()->MenuLanguage;
  Open(&menu);
  QCOMPARE(menu.actions().size(), LanguageManager->Count());
  for (QAction* item : menu.actions()) QVERIFY(item->icon().isNull());
  // The property marks this action object, so after the next opening it shows whether the item is
  // still the same object.
  menu.actions().first()->setProperty("seen", true);
  Open(&menu);
  QCOMPARE(menu.actions().size(), LanguageManager->Count());
  // The mark is gone, so the first item is a new action: without flags the menu is built again at
  // each opening.
  QVERIFY(!menu.actions().first()->property("seen").isValid());
  QCOMPARE(Captions(menu).first(), QStringLiteral("English"));
}

void AppearanceWindowTest::choosingALanguageRecaptionsTheWindow() {
  TShellFixture fixture;
  // English is current at start, so the German captions below come from the language change alone.
  fixture.Configure([](TConfigFile& config) { config.WriteInteger("Language", 0); });
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  const int german = LanguageManager->IndexOfName(u"German");
  QVERIFY(german > 0);
  // Recognizing English text first gives the result label a caption in the starting language to
  // compare against.
  form->TextArea->SetText(kEnglishText);
  form->RecognizeCommand();
  const QString english_result = Q(form->ResultLabel->Caption());

  QMenu& menu = *form->MenuLanguage;
  Open(&menu);
  // The menu item at German's index is triggered, because each item's position equals its language
  // index.
  menu.actions()[german]->trigger();
  QCOMPARE(LanguageManager->CurrentIndex(), german);
  QCOMPARE(ShownCaption(form->MenuFile->title()), QStringLiteral("Datei"));
  QCOMPARE(Q(form->ClearButton->Caption()), QStringLiteral("Leeren"));
  QCOMPARE(Q(form->RecognizeButton->Caption()), QStringLiteral("Erkennen   [F9]"));
  const QString german_result = Q(form->ResultLabel->Caption());
  QVERIFY(german_result != english_result);
  // The result caption is rewritten in the new language, starting with that language's translated
  // prefix.
  QVERIFY2(german_result.startsWith(Q(Translate(u"SLanguageRecognized"))), qPrintable(german_result));
  QCOMPARE(ShownCaption(form->MenuView->title()), QStringLiteral("Ansicht"));
  QCOMPARE(form->UpdateLock(), 0);
  Open(&menu);
  QCOMPARE(menu.defaultAction(), menu.actions()[german]);
  fixture.Stop();
  // The chosen index is stored at Stop.
  QCOMPARE(fixture.StoredInteger("Language", -1), german);
}

void AppearanceWindowTest::textFaceIsChosenAndPersists() {
  // Only outline fonts that are not private are used, because the chooser has to be able to pick
  // them.
  QStringList faces;
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isSmoothlyScalable(family) && !QFontDatabase::isPrivateFamily(family)) faces << family;
  if (faces.size() < 2) QSKIP("fewer than two outline fonts installed");
  QString chosen;
  {
    TShellFixture fixture;
    // The first face is stored before Start, so the window starts with it.
    fixture.Configure([&](TConfigFile& config) { config.WriteString("UnicodeFont", faces.first().toStdString()); });
    QVERIFY(fixture.Start());
    TFormMain* form = fixture.Form();
    QCOMPARE(form->TextArea->font().family(), faces.first());
    const int pixels = form->TextArea->font().pixelSize();
    // The last face differs from the first, so the choice is a real change.
    chosen = faces.last();
    bool one_size = false;
    QStringList offered;
    ChooseFace(form, chosen, &one_size, &offered);
    QVERIFY(one_size);  // the size cannot be changed
    // Only the face is offered: no style, size, script or colour to choose.
    QVERIFY2(offered.contains(QStringLiteral("Faces")), qPrintable(offered.join(' ')));
    for (const char* other : {"Styles", "Sizes", "Scripts", "Colors"})
      QVERIFY2(!offered.contains(QLatin1String(other)), other);
    QCOMPARE(form->TextArea->font().family(), chosen);
    // Changing the face keeps the pixel size set by the size step.
    QCOMPARE(form->TextArea->font().pixelSize(), pixels);
    QCOMPARE(QString::fromStdString(UnicodeFontName), chosen);
    // The busy count is back to 0 after the dialog closes.
    QCOMPARE(TFormBase::BusyCount(), 0);
    // QTRY_VERIFY lets the event loop run until focus is back on the text area or its inner
    // editor.
    QTRY_VERIFY(form->TextArea->hasFocus() || form->TextArea->Editor()->hasFocus());
    fixture.Stop();
    QCOMPARE(QString::fromStdString(fixture.StoredString("UnicodeFont", "")), chosen);
    // The next session's text area has the chosen face.
    QVERIFY(fixture.Start());
    QCOMPARE(fixture.Form()->TextArea->font().family(), chosen);
  }
}

void AppearanceWindowTest::cancellingTheFontDialogChangesNothing() {
  TShellFixture fixture;
  QVERIFY(fixture.Start());
  TFormMain* form = fixture.Form();
  const QFont before = form->TextArea->font();
  const std::string face = UnicodeFontName;
  // Focus is first put on the button, so the later check shows focus moved back to the text area
  // and was not simply left there.
  form->FontButton->setFocus();
  // An empty face makes the runner cancel.
  ChooseFace(form, QString());
  QCOMPARE(form->TextArea->font(), before);
  QCOMPARE(UnicodeFontName, face);
  QTRY_VERIFY(form->TextArea->hasFocus() || form->TextArea->Editor()->hasFocus());
  fixture.Stop();
  // The stored face is the one from before the dialog.
  QCOMPARE(fixture.StoredString("UnicodeFont", ""), face);
}

QTEST_MAIN(AppearanceWindowTest)
#include "appearance_window_test.moc"
