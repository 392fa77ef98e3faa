// The web page and mail links: addresses handed to the desktop's default
// handler (the browser or the mail program). A failed start is not reported.
#pragma once

#include <functional>
#include <string>

namespace lexvarn {

// The project's web page and mail address.
inline constexpr char16_t kWebSiteAddress[] = u"https://lexvarn.org/";
inline constexpr char16_t kMailAddress[] = u"support@lexvarn.org";

// Opens an address; true when the handler took it.
using TUrlHandler = std::function<bool(const std::u16string& address)>;
// Replaces the handler (an empty one restores the desktop's); returns the
// previous one. Tests install their own so that no browser starts.
TUrlHandler SetUrlHandler(TUrlHandler handler);

// "http://" addresses go to the browser, every other one to the desktop's
// handler of its scheme; here both are the desktop's default handler.
void OpenURL(const std::u16string& address);
void OpenURLInBrowser(const std::u16string& address);
void OpenWebSite();
// "mailto:" and the mail address.
void SendMail();

}  // namespace lexvarn
