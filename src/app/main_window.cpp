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
#include "skin/control_access.h"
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
};

MainPages& mainPages() {
  static MainPages pages;
  return pages;
}

constexpr std::array<BuiltinPicture, kTabCount> kTabIcons{
    BuiltinPicture::TabIconNewest, BuiltinPicture::TabIconHot, BuiltinPicture::TabIconAllGames,
    BuiltinPicture::TabIconHistory, BuiltinPicture::TabIconFavourites, BuiltinPicture::TabIconSearch};

}  // namespace

void attachPages(platform::WindowHandle mainWindow) {
  // A fixed-size frame without a maximise button; everything else takes the
  // skin's defaults, among them the 80-pixel title area the tab strip fills.
  WindowLook look;
  look.fixedSize = 1;
  look.maximizeHidden = 1;
  SkinManager::skinWindow(mainWindow, kWindowTopLevel, look, WindowDefaults{});

  // The newest and hot pages hand their fetching to threads of their own
  // and return at once; the all-games page shows its first listing page
  // before it returns, the windows staying live meanwhile.
  MainPages& pages = mainPages();
  pages.newest = NewestPage::open(mainWindow);
  pages.hot = HotPage::open(mainWindow);
  pages.allGames = AllGamesPage::open(mainWindow);
  pages.history = HistoryPage::open(mainWindow);
  pages.favourites = FavouritesPage::open(mainWindow);
  pages.search = SearchPage::open(mainWindow);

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
  std::string firstTab;
  for (std::size_t i = 0; i < kTabCount; ++i) {
    const std::string name = SkinManager::addTabPage(mainWindow, tabCaptions[i], builtinPicture(kTabIcons[i]),
                                                     TextStyle{}, windows[i], onSelected[i]);
    if (i == 0) firstTab = name;
  }
  ControlAccess::selectTabPage(mainWindow, firstTab);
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
