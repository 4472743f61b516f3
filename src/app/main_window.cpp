#include "app/main_window.h"

#include <array>
#include <memory>

#include "app/app_texts.h"
#include "pages/all_games_page.h"
#include "pages/favourites_page.h"
#include "pages/history_page.h"
#include "pages/hot_page.h"
#include "pages/newest_page.h"
#include "pages/search_page.h"
#include "skin/builtin_pictures.h"
#include "platform/messages.h"
#include "skin/control_access.h"
#include "skin/keyboard_focus.h"
#include "skin/skin_manager.h"

namespace gb {
namespace {

// The pages live as long as the main window's run; the last one opened is
// released first.
struct MainPages {
  std::unique_ptr<NewestPage> newest;
  std::unique_ptr<HotPage> hot;
  std::unique_ptr<AllGamesPage> allGames;
  std::unique_ptr<RecordListPage> history;
  std::unique_ptr<RecordListPage> favourites;
  std::unique_ptr<SearchPage> search;
  std::array<std::string, kTabCount> tabs;  // the tabs' control names, in strip order
};

MainPages& mainPages() {
  static MainPages pages;
  return pages;
}

constexpr std::array<BuiltinPicture, kTabCount> kTabIcons{
    BuiltinPicture::TabIconNewest, BuiltinPicture::TabIconHot, BuiltinPicture::TabIconAllGames,
    BuiltinPicture::TabIconHistory, BuiltinPicture::TabIconFavourites, BuiltinPicture::TabIconSearch};

// A tab chosen by key takes the focus, then is selected as from code: its
// page shows (the search tab then puts the focus in its query box).
void selectTabByKey(WindowHandle mainWindow, std::size_t tab) {
  KeyboardFocus::focusControl(mainWindow, {FocusKind::Tab, static_cast<int>(tab) + 1});
  ControlAccess::selectTabPage(mainWindow, mainPages().tabs[tab]);
}

// The frame's own keys: F11 and Escape for full screen, Ctrl+Tab and
// Ctrl+Shift+Tab to the next and previous tab, Ctrl+1 to Ctrl+6 to a tab,
// Ctrl+F to the search tab.
bool mainWindowKeys(WindowHandle mainWindow, std::uintptr_t key, std::intptr_t modifiers) {
  namespace k = msg::key;
  const bool control = (modifiers & k::Control) != 0, alt = (modifiers & k::Alt) != 0;
  if (key == k::F11 && !control && !alt) {
    if ((modifiers & k::Repeat) == 0)
      ControlAccess::setFullScreen(mainWindow, ControlAccess::isFullScreen(mainWindow) ? 0 : 1);
    return true;
  }
  if (key == k::Escape && ControlAccess::isFullScreen(mainWindow)) {
    ControlAccess::setFullScreen(mainWindow, 0);
    return true;
  }
  if (!control || alt) return false;
  const std::size_t count = kTabCount;
  if (key == k::Tab) {
    const int selected = ControlAccess::getSelectedTab(mainWindow);  // 1-based, -1 for none
    const std::size_t current = selected >= 1 ? static_cast<std::size_t>(selected - 1) : 0;
    const bool back = (modifiers & k::Shift) != 0;
    selectTabByKey(mainWindow, selected < 1 && !back ? 0 : (current + (back ? count - 1 : 1)) % count);
    return true;
  }
  if (key >= '1' && key < '1' + count) {
    selectTabByKey(mainWindow, key - '1');
    return true;
  }
  if (key == 'F') {
    selectTabByKey(mainWindow, count - 1);
    return true;
  }
  return false;
}

}  // namespace

void attachPages(platform::WindowHandle mainWindow, Player& player) {
  // A fixed-size frame without a maximise button; everything else takes the
  // skin's defaults, among them the 80-pixel title area the tab strip fills.
  WindowLook look;
  look.fixedSize = 1;
  look.maximizeHidden = 1;
  SkinManager::skinWindow(mainWindow, kWindowTopLevel, look, WindowDefaults{},
                          {.onKey = [mainWindow](int, std::uintptr_t key, std::intptr_t modifiers) {
                            return mainWindowKeys(mainWindow, key, modifiers);
                          }});

  // The newest and hot pages hand their fetching to threads of their own
  // and return at once; the all-games page shows its first listing page
  // before it returns, the windows staying live meanwhile.
  MainPages& pages = mainPages();
  pages.newest = NewestPage::open(mainWindow, player);
  pages.hot = HotPage::open(mainWindow, player);
  pages.allGames = AllGamesPage::open(mainWindow, player);
  pages.history = HistoryPage::open(mainWindow, player);
  pages.favourites = FavouritesPage::open(mainWindow, player);
  pages.search = SearchPage::open(mainWindow, player);

  // A page whose window could not be made still gets its tab; selecting it
  // leaves the pages as they are.
  const std::array<platform::WindowHandle, kTabCount> windows{
      pages.newest->window(),  pages.hot->window(),        pages.allGames->window(),
      pages.history->window(), pages.favourites->window(), pages.search->window()};
  // Selecting the history, favourites or search tab refills its page, so it
  // shows what was just played or added; opening the search tab also puts
  // the keys in its query box.
  const std::array<ControlRoutine, kTabCount> onSelected{
      ControlRoutine{}, ControlRoutine{}, ControlRoutine{},
      [](int, int, int) {
        if (mainPages().history) mainPages().history->refillShownPage();
      },
      [](int, int, int) {
        if (mainPages().favourites) mainPages().favourites->refillShownPage();
      },
      [](int, int, int) {
        if (!mainPages().search) return;
        mainPages().search->refillShownPage();
        mainPages().search->focusQuery();
      }};
  for (std::size_t i = 0; i < kTabCount; ++i) {
    const std::string name = SkinManager::addTabPage(mainWindow, tabCaptions[i], builtinPicture(kTabIcons[i]),
                                                     TextStyle{}, windows[i], onSelected[i]);
    pages.tabs[i] = name;
  }
  ControlAccess::selectTabPage(mainWindow, pages.tabs[0]);
}

bool newestTilesShown() {
  const std::unique_ptr<NewestPage>& newest = mainPages().newest;
  return !newest || (newest->workerIdle() && !newest->busy());
}

void releasePages() {
  MainPages& pages = mainPages();
  pages.search.reset();
  pages.favourites.reset();
  pages.history.reset();
  pages.allGames.reset();
  pages.hot.reset();
  pages.newest.reset();
}

}  // namespace gb
