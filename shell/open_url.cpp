#include "shell/open_url.h"

#include <QDesktopServices>
#include <QUrl>

namespace lexvarn {

namespace {

bool DesktopOpen(const std::u16string& address) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdU16String(address), QUrl::TolerantMode));
}

TUrlHandler& Handler() {
  static TUrlHandler handler;
  return handler;
}

bool Open(const std::u16string& address) {
  const TUrlHandler& handler = Handler();
  return handler ? handler(address) : DesktopOpen(address);
}

}  // namespace

TUrlHandler SetUrlHandler(TUrlHandler handler) { return std::exchange(Handler(), std::move(handler)); }

void OpenURLInBrowser(const std::u16string& address) { Open(address); }

void OpenURL(const std::u16string& address) {
  if (address.starts_with(u"http://")) {
    OpenURLInBrowser(address);
    return;
  }
  Open(address);
}

void OpenWebSite() { OpenURL(kWebSiteAddress); }

void SendMail() { OpenURL(std::u16string(u"mailto:") + kMailAddress); }

}  // namespace lexvarn
