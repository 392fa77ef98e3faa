/*
 * Applies a size step to the main window and a face to its text area: SetFontScale sets the
 * application font size, rescales the window, recomputes its limits and stores the step,
 * MarkFontScaleItems checks the stored step's item, and ChooseTextFont runs the font dialog.
 */
#include "shell/appearance_scale.h"

#include <QAction>

#include "foundation/config_file.h"
#include "shell/form_main.h"
#include "shell/shell_settings.h"
#include "shell/text_area.h"
#include "widgets/ka_app.h"
#include "widgets/wide_font_dialog.h"

namespace lexvarn {

void SetFontScale(TFormMain& form, int points, int index) {
  KaApp->SetFontSize(points);
  form.SetScale(points, 10, true);
  form.UpdateConstraints();
  if (ConfigFile) ConfigFile->WriteInteger("LastFont", index);
}

void MarkFontScaleItems(const QList<QAction*>& items) {
  // A stored value outside the items' range leaves every item unchecked.
  const int stored = ConfigFile ? ConfigFile->ReadInteger("LastFont", 0) : 0;
  for (int i = 0; i < items.size(); ++i) items[i]->setChecked(i == stored);
}

void ChooseTextFont(TFormMain& form) {
  TWideFontDialog dialog;
  QFont font = form.font();
  font.setFamily(QString::fromStdString(UnicodeFontName));
  dialog.SetFont(font);
  dialog.Options = FontOption(fdTrueTypeOnly) | FontOption(fdForceFontExist) | FontOption(fdNoOEMFonts) |
                   FontOption(fdLimitSize) | FontOption(fdScalableOnly);
  // Minimum and maximum are both the current size, so only a face can be picked.
  dialog.MinFontSize = dialog.FontPointSize();
  dialog.MaxFontSize = dialog.MinFontSize;
  // Only the face is kept: the dialog offers nothing else.
  dialog.FaceOnly = true;
  if (dialog.Execute(&form)) {
    TFormMain::BeginBusy(true);
    UnicodeFontName = dialog.Font.family().toStdString();
    QFont text_font = form.TextArea->font();
    text_font.setFamily(dialog.Font.family());
    form.TextArea->setFont(text_font);
    TFormMain::EndBusy();
  }
  form.TextArea->setFocus();
}

}  // namespace lexvarn
