// The release in the window's texts: the version and date of the release
// (lexvarn_release.h, from the CMake project) and the number of languages of
// the database fill the placeholders that translations and the help and
// history files carry instead of writing them out: "%d" in "SAboutInfo",
// "%YEAR%" in "SApplicationCopyright", and "%LANGUAGES%", "%VERSION%" and
// "%DATE%" in the files.
#pragma once

#include <QDate>
#include <string>

namespace lexvarn {

class TWideStringList;

// The release date.
QDate ReleaseDate();
// The number of languages of the database as a decimal ("0" without one).
std::u16string LanguageCountText();
// The release date in the short form of the selected translation's locale.
std::u16string ReleaseDateText();
// text with "%LANGUAGES%", "%VERSION%", "%DATE%" and "%YEAR%" filled in.
std::u16string FillReleaseFields(std::u16string text);
// The same for every line of lines.
void FillReleaseFields(TWideStringList& lines);

}  // namespace lexvarn
