// The Help menu of the main window.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "foundation/language_manager.h"
#include "foundation/separators.h"
#include "shell/application_error.h"
#include "shell/form_about.h"
#include "shell/form_help.h"
#include "shell/form_main.h"
#include "shell/open_url.h"

namespace lexvarn {

// Items are made with empty texts, which UpdateHelpMenuTexts fills in, so it can run only after
// this. The action helper names each item and connects its trigger to RunCommand with the given
// handler.
void TFormMain::BuildHelpMenu() {
  MenuHelp = MenuBar->addMenu(QString());
  MenuHelp->setObjectName(QStringLiteral("MenuHelp"));
  const auto action = [this](const char* name, auto handler) {
    QAction* a = MenuHelp->addAction(QString());
    a->setObjectName(QString::fromLatin1(name));
    // The handler is captured by copy, so the temporary lambdas passed below stay alive for the
    // connection.
    connect(a, &QAction::triggered, this, [handler] { RunCommand(handler); });
    return a;
  };
  ActionContents = action("ActionContents", [] { ShowHelp(u"SFormHelp", CurrentHelpFile()); });
  ActionContents->setShortcut(QKeySequence(Qt::Key_F1));
  // With the window context, F1 opens the contents whenever the main window is active, not only
  // while the menu is open.
  ActionContents->setShortcutContext(Qt::WindowShortcut);
  MenuHelp->addSeparator();
  ActionWebSite = action("ActionWebSite", [] { OpenWebSite(); });
  ActionSendMail = action("ActionSendMail", [] { SendMail(); });
  MenuHelp->addSeparator();
  ActionAbout = action("ActionAbout", [] { ShowAbout(); });
}

void TFormMain::UpdateHelpMenuTexts() {
  // Every item gets the ellipsis; the menu title does not.
  const auto text = [](const char16_t* key) { return QString::fromStdU16String(Translate(key) + EllipsisText); };
  MenuHelp->setTitle(QString::fromStdU16String(Translate(u"SMenuHelp")));
  ActionContents->setText(text(u"SActionContents"));
  ActionWebSite->setText(text(u"SActionWebSite"));
  ActionSendMail->setText(text(u"SActionSendMail"));
  ActionAbout->setText(text(u"SActionAbout"));
}

}  // namespace lexvarn
