// The edit and memo controls: TWideEditControl, TWideMemo and the memo's
// lines TMemoStrings.
#pragma once

#include "widgets/memo_strings.h"
#include "widgets/wide_edit_control.h"
#include "widgets/wide_memo.h"
