// The lists of the foundation and their text functions.
#pragma once

#include "foundation/ansi_string_list.h"
#include "foundation/list_error.h"
#include "foundation/pointer_list.h"
#include "foundation/text_functions.h"
#include "foundation/wide_string_list.h"
