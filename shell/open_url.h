// The web page and mail links: addresses handed to the desktop's default
// handler (the browser or the mail program). When no program takes the
// address, a message shows it, to be selected and copied from there.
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
// handler of its scheme; here both are the desktop's default handler. True
// when a program took the address.
bool OpenURL(const std::u16string& address);
bool OpenURLInBrowser(const std::u16string& address);
void OpenWebSite();
// "mailto:" and the mail address.
void SendMail();

}  // namespace lexvarn
