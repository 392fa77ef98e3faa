// Qt's own texts (the text area's context menu, the buttons of message boxes,
// the file dialog) follow the UI language, from the toolkit's translations
// where they are installed.
#pragma once

#include <cstdint>

namespace lexvarn {

// Loads the toolkit's translation for a UI language (Windows primary language
// identifier, the LOCALE of a translation file); English and a language the
// toolkit has no translation for leave its own English texts. True when a
// translation is in use afterwards.
bool ApplyToolkitTranslation(std::int32_t locale);

// Follows every change of the UI language from now on.
void FollowToolkitTranslation();
// Stops following and removes the toolkit's translation.
void StopToolkitTranslation();

}  // namespace lexvarn
