/*
 * Creates labels, buttons and panels inside a parent widget, giving a label its text layout and a
 * button its click handler before returning it.
 */
#include "widgets/wide_factories.h"

namespace lexvarn {

TWideLabel* CreateWideLabel(QWidget* parent, TTextLayout layout) {
  auto* label = new TWideLabel(parent);
  label->SetLayout(layout);
  return label;
}

TWideButton* CreateWideButton(QWidget* parent, TNotifyEvent onClick) {
  auto* button = new TWideButton(parent);
  button->OnClick = std::move(onClick);
  return button;
}

TWidePanel* CreateWidePanel(QWidget* parent) { return new TWidePanel(parent); }

}  // namespace lexvarn
