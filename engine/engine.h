#pragma once

// The recognition engine: the language database, text preparation, n-gram
// profiles and the recognition decision. Standard library only. The
// step-by-step path it is checked against lives in engine/reference/.

#include "engine/integer_list.h"
#include "engine/language_recognizer.h"
#include "engine/languages.h"
#include "engine/normalize_table.h"
#include "engine/recognize.h"
#include "engine/recognize_result.h"
#include "engine/segments.h"
#include "engine/wide_text.h"
