/*
 * Keeps at most one Qt translator installed for the UI language, replacing it on each call and,
 * once subscribed, on each language change that LanguageManager reports.
 */
#include "shell/toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <string>

#include "foundation/language_manager.h"
#include "foundation/platform_system.h"

namespace lexvarn {

namespace {

// Owns the installed translator; null while Qt's own English texts are in use.
std::unique_ptr<QTranslator> translator;

void LanguageChanged(void* /*context*/, void* /*sender*/) {
  // A change to no selected translation (index below 0) leaves the installed translator as it is.
  if (LanguageManager && LanguageManager->CurrentIndex() >= 0)
    ApplyToolkitTranslation(LanguageManager->CurrentLocale());
}

}  // namespace

bool ApplyToolkitTranslation(std::int32_t locale) {
  // The old translator is removed first, so a failed load or an English locale leaves none
  // installed.
  if (translator) {
    QCoreApplication::removeTranslator(translator.get());
    translator.reset();
  }
  // The mask keeps the low 10 bits, the primary language part of a Windows language identifier.
  const std::string code = LocaleNameFromLanguageId(static_cast<uint16_t>(locale & 0x3FF));
  if (code.empty() || code == "en") return false;
  auto loaded = std::make_unique<QTranslator>();
  if (!loaded->load(QStringLiteral("qtbase_") + QString::fromStdString(code),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  QCoreApplication::installTranslator(loaded.get());
  translator = std::move(loaded);
  return true;
}

void FollowToolkitTranslation() {
  if (LanguageManager) LanguageManager->Subscribe({&LanguageChanged, nullptr});
}

void StopToolkitTranslation() {
  if (LanguageManager) LanguageManager->Unsubscribe({&LanguageChanged, nullptr});
  // Whatever 0 resolves to, the call removes the installed translator before anything else.
  ApplyToolkitTranslation(0);
}

}  // namespace lexvarn
