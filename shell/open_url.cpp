/*
 * Opens web and mail addresses through one replaceable handler: Open uses the installed
 * TUrlHandler when one is set, else QDesktopServices. OpenWebSite and SendMail show the address in
 * a message box when opening fails.
 */
#include "shell/open_url.h"

#include <QDesktopServices>
#include <QUrl>

#include "foundation/language_manager.h"
#include "shell/form_base.h"

namespace lexvarn {

namespace {

bool DesktopOpen(const std::u16string& address) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdU16String(address), QUrl::TolerantMode));
}

TUrlHandler& Handler() {
  // A function-local static, created on first use; it stays empty until SetUrlHandler installs
  // one.
  static TUrlHandler handler;
  return handler;
}

bool Open(const std::u16string& address) {
  const TUrlHandler& handler = Handler();
  return handler ? handler(address) : DesktopOpen(address);
}

}  // namespace

TUrlHandler SetUrlHandler(TUrlHandler handler) { return std::exchange(Handler(), std::move(handler)); }

bool OpenURLInBrowser(const std::u16string& address) { return Open(address); }

bool OpenURL(const std::u16string& address) {
  if (address.starts_with(u"http://")) return OpenURLInBrowser(address);
  return Open(address);
}

namespace {

// No program took the address: the message shows it, to be copied by hand.
void ShowAddress(const std::u16string& address) {
  QString text = QString::fromStdU16String(Translate(u"SAddressNotOpened"));
  // Every "%s" in the translated text, in either case, is replaced by the address.
  text.replace(QStringLiteral("%s"), QString::fromStdU16String(address), Qt::CaseInsensitive);
  TFormBase::ShowMessageBox(text.toStdU16String(), Translate(u"SApplicationTitle"), TMessageButtons::Ok,
                            TMessageIcon::Information);
}

}  // namespace

void OpenWebSite() {
  if (!OpenURL(kWebSiteAddress)) ShowAddress(kWebSiteAddress);
}

void SendMail() {
  // On failure the message shows the bare address, without the mailto: prefix.
  if (!OpenURL(std::u16string(u"mailto:") + kMailAddress)) ShowAddress(kMailAddress);
}

}  // namespace lexvarn
