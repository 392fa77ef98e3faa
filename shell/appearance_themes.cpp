/*
 * Holds the colour-theme table and applies one row of it to the main window. ThemeColor turns an
 * entry into a colour, reading desktop entries from the application palette, and ReadableTextColor
 * swaps a text colour for black or white when its contrast against its background is below 4.5.
 * ApplyThemeColors resets the form's palette and then colours each part. ApplyColorTheme and
 * ChooseColorTheme go through the "Color" setting, and BuildColorThemeMenu offers the themes as
 * exclusive items that call back with the chosen index.
 */
#include "shell/appearance_themes.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "foundation/config_file.h"
#include "foundation/language_manager.h"
#include "shell/form_main.h"
#include "shell/text_area.h"
#include "widgets/wide_label.h"
#include "widgets/wide_panel.h"

namespace lexvarn {

const std::array<std::array<std::uint32_t, kThemeColumnCount>, kColorThemeCount> ColorThemes = {{
    {clBtnFace, clWindowText, clWindow, clBtnShadow, clCaptionText, clWindow, clWindowText, clBtnFace},
    {0x4AA3C6, 0x000000, 0xDDEEF4, 0x318AAD, 0xFFFFFF, 0x318AAD, 0xFFFFFF, 0xDDEEF4},
    {0xB6D0E4, 0x000000, 0xAEEDEF, 0x5FDFE4, 0x000066, 0x09D2D9, 0x000000, 0xAEEDEF},
    {0xDDD8B9, 0x000000, 0xFDF8D9, 0xF9EC97, 0x222222, 0xF1CF00, 0x333333, 0xFDF8D9},
    {0x7777DD, 0x000000, 0xDDDDFF, 0x6666FF, 0xFFFFFF, 0x3333CC, 0xFFFFFF, 0xDDDDFF},
    {0xDD88DD, 0x000000, 0xFFDDFF, 0xCC66CC, 0xFFFFFF, 0x993399, 0xFFFFFF, 0xFFDDFF},
    {0xDDD8B9, 0x000000, 0xA9F6A7, 0x0DF907, 0x000000, 0x09C305, 0x000000, 0xA9F6A7},
    {0x99AA99, 0x000000, 0xDDFFDD, 0x669966, 0xFFFFFF, 0x336633, 0xFFFFFF, 0xDDFFDD},
    {0x999999, 0x000000, 0xDDDDDD, 0x666666, 0xFFFFFF, 0x666666, 0xFFFFFF, 0xDDDDDD},
    {0x90F1E2, 0x000000, 0x07FBD6, 0x08DCBC, 0x663333, 0x07BEA2, 0x000000, 0x07FBD6},
    {0xFFFFFF, 0x000000, 0xDDDDDD, 0x29B329, 0xFFFFFF, 0x5F95D7, 0xFFFFFF, 0xDDDDDD},
    {0xE9E9E9, 0x000000, 0xFFFFFF, 0xDDDDDD, 0x000000, 0xCCCCCC, 0x000000, 0xFFFFFF},
}};

// Out-of-range indices are clamped, not rejected: theme 15 reads row 11.
QColor ThemeColor(int theme, int column) {
  theme = std::clamp(theme, 0, kColorThemeCount - 1);
  column = std::clamp(column, 0, kThemeColumnCount - 1);
  const std::uint32_t value = ColorThemes[static_cast<size_t>(theme)][static_cast<size_t>(column)];
  // With the high bit clear the value is read as 0xRRGGBB.
  if ((value & kSystemColor) == 0) return QColor(QRgb(value));
  // The desktop's colours are those of the application's palette, whatever a
  // window's own palette holds.
  const QPalette system = QApplication::palette();
  switch (value) {
    case clBtnFace:
      return system.color(QPalette::Active, QPalette::Button);
    case clWindowText:
      return system.color(QPalette::Active, QPalette::WindowText);
    case clWindow:
      return system.color(QPalette::Active, QPalette::Base);
    case clBtnShadow:
      return system.color(QPalette::Active, QPalette::Dark);
    // clCaptionText, and any other desktop value, takes the highlighted-text colour.
    default:
      return system.color(QPalette::Active, QPalette::HighlightedText);
  }
}

namespace {

double Luminance(const QColor& color) {
  const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // The 0.05 keeps the ratio finite: black on white gives 1.05 / 0.05 = 21, and two equal colours
  // give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextColor(const QColor& background, const QColor& preferred) {
  // A preferred colour equal to the background gives ratio 1, so black or white is chosen; where
  // both tie, >= picks black.
  if (ContrastRatio(preferred, background) >= 4.5) return preferred;
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

int StoredColorTheme() {
  const int stored = ConfigFile ? ConfigFile->ReadInteger("Color", 0) : 0;
  const int theme = std::clamp(stored, 0, kColorThemeCount - 1);
  // Writing back replaces an out-of-range stored value, so later readers see the clamped one.
  if (ConfigFile) ConfigFile->WriteInteger("Color", theme);
  return theme;
}

namespace {

void SetColors(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles, const QColor& color) {
  if (!widget) return;
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : roles) palette.setColor(role, color);
  widget->setPalette(palette);
}

}  // namespace

void ApplyThemeColors(TFormMain& form, int theme) {
  const auto color = [theme](int column) { return ThemeColor(theme, column); };
  // A text colour of the table, or of the desktop, that would not stand out
  // on its background gives way to black or white.
  const auto text_on = [&](int background, const QColor& text) { return ReadableTextColor(color(background), text); };
  // Theme 1 is the desktop's colours. Every other theme shows its own
  // colours on everything of the window, buttons, boxes and scroll bars
  // included, whatever the desktop's palette is (a dark one would give dark
  // buttons on light panels): what the table does not name comes from the
  // style's standard palette.
  QPalette base;  // nothing set: the desktop's
  // Every group and role is set explicitly, so no role of the form is inherited from the
  // application palette.
  if (theme != 0) {
    const QPalette standard = QApplication::style()->standardPalette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
      for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto g = static_cast<QPalette::ColorGroup>(group);
        const auto r = static_cast<QPalette::ColorRole>(role);
        base.setColor(g, r, standard.color(g, r));
      }
  }
  // Replacing the form's palette first makes each call start from base, dropping the colours of an
  // earlier theme.
  form.setPalette(base);
  // Qt shows true colour: every background of the table is shown as it is.
  SetColors(&form, {QPalette::Window}, color(tcWindow));
  SetColors(&form, {QPalette::WindowText}, text_on(tcWindow, color(tcWindowText)));
  form.setAutoFillBackground(true);
  if (form.MenuBar) {
    SetColors(form.MenuBar, {QPalette::WindowText, QPalette::ButtonText}, text_on(tcMenuBar, color(tcWindowText)));
    SetColors(form.MenuBar, {QPalette::Window, QPalette::Button}, color(tcMenuBar));
    form.MenuBar->setAutoFillBackground(true);
  }
  // The text area keeps the desktop's text colour where it can be read there.
  SetColors(form.TextArea, {QPalette::Base}, color(tcTextArea));
  SetColors(form.TextArea, {QPalette::Text},
            text_on(tcTextArea, QApplication::palette().color(QPalette::Active, QPalette::Text)));
  for (TWideLabel* label : {form.ResultLabel, form.TextSizeLabel}) {
    if (!label) continue;
    label->SetTransparent(false);
    label->SetColor(color(tcResult));
    SetColors(label, {QPalette::WindowText}, text_on(tcResult, color(tcResultText)));
  }
  const QColor header_text = text_on(tcHeader, color(tcHeaderText));
  if (form.HeaderPanel) {
    form.HeaderPanel->SetColor(color(tcHeader));
    SetColors(form.HeaderPanel, {QPalette::WindowText}, header_text);
  }
  // These labels take the header's text colour but no background of their own.
  for (TWideLabel* label : {form.LogoLabel, form.CopyrightLabel}) SetColors(label, {QPalette::WindowText}, header_text);
  form.update();
}

int ApplyColorTheme(TFormMain& form) {
  const int theme = StoredColorTheme();
  ApplyThemeColors(form, theme);
  return theme;
}

void BuildColorThemeMenu(QMenu* menu, const std::function<void(int theme)>& on_choose) {
  menu->clear();
  // clear removes the menu's actions but not the group, a child of the menu, so the old group is
  // deleted by name.
  delete menu->findChild<QActionGroup*>(QStringLiteral("ColorThemeGroup"));
  auto* group = new QActionGroup(menu);
  group->setObjectName(QStringLiteral("ColorThemeGroup"));
  // At most one item is checked, and none when the stored value lies outside 0 … 11.
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  const int stored = ConfigFile ? ConfigFile->ReadInteger("Color", 0) : 0;
  const QString caption = QString::fromStdU16String(Translate(u"SColorTheme"));
  for (int i = 0; i < kColorThemeCount; ++i) {
    QAction* item = menu->addAction(caption + QLatin1Char(' ') + QString::number(i + 1));
    item->setObjectName(QStringLiteral("ColorTheme%1").arg(i));
    item->setData(i);
    item->setCheckable(true);
    group->addAction(item);
    item->setChecked(i == stored);
    QObject::connect(item, &QAction::triggered, menu, [on_choose, i] {
      if (on_choose) on_choose(i);
    });
  }
}

void ChooseColorTheme(TFormMain& form, int theme) {
  // The theme is stored as given; StoredColorTheme, called by ApplyColorTheme, clamps it and
  // writes it back.
  if (ConfigFile) ConfigFile->WriteInteger("Color", theme);
  ApplyColorTheme(form);
}

}  // namespace lexvarn
