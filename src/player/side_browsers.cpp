#include "player/side_browsers.h"

#include "player/game_browser_rules.h"
#include "player/player_layout.h"
#include "player/player_session.h"
#include "player/player_state.h"
#include "player/player_window_parts.h"

namespace gb {
namespace {

using platform::WindowHandle;

WindowHandle makeBrowser(platform::BrowserSpec spec) {
  const WindowHandle window = playerWindow().window;
  platform::Backend& backend = platform::backend();
  if (window == 0 || !backend.isWindow(window)) return 0;
  spec.parent = window;
  spec.visible = false;
  return backend.createBrowser(spec);
}

void drop(WindowHandle& browser) {
  const WindowHandle gone = browser;
  browser = 0;
  if (gone != 0) platform::backend().destroyWindow(gone);
}

}  // namespace

WindowHandle advertBrowser() {
  WindowHandle& ad = playerWindow().adBrowser;
  if (ad != 0) return ad;
  platform::BrowserSpec spec;
  spec.rect = kAdBrowserRect;
  // The link opens in the desktop's browser: cancel stays as it is.
  spec.events.newWindow = [](const std::string&, bool&) { playerSession().adLinkOpened(); };
  ad = makeBrowser(spec);
  layoutPlayerWindow();  // the window may have changed size since it opened
  return ad;
}

void dropAdvertBrowser() { drop(playerWindow().adBrowser); }

WindowHandle helpPageBrowser() {
  WindowHandle& help = playerWindow().helpBrowser;
  if (help != 0) return help;
  platform::BrowserSpec spec;
  spec.rect = kGameBrowserRect;
  // The help page is made from the catalogue's text: it runs no script at all.
  spec.scripts = false;
  spec.events.contextMenu = allowContextMenu;
  help = makeBrowser(spec);
  layoutPlayerWindow();
  return help;
}

void dropHelpPageBrowser() { drop(playerWindow().helpBrowser); }

}  // namespace gb
