#pragma once

#include <cstdint>
#include <string>

namespace lexvarn::cli {

// The English name of the script family a character-set code stands for, as
// reported when only the family is recognised: "Cyrillic" for 204, ... Codes
// without a family of their own (0, 163, 208, unknown ones) are "Latin".
std::string FamilyName(std::int32_t charset);

}  // namespace lexvarn::cli
