// Factories that create a control owned by and placed in a parent widget.
#pragma once

#include "widgets/wide_button.h"
#include "widgets/wide_label.h"
#include "widgets/wide_panel.h"

namespace lexvarn {

TWideLabel* CreateWideLabel(QWidget* parent, TTextLayout layout);
TWideButton* CreateWideButton(QWidget* parent, TNotifyEvent onClick);
TWidePanel* CreateWidePanel(QWidget* parent);

}  // namespace lexvarn
