// Browser controls on real WebKit: the four events as pages trigger them,
// the script switch, captures, addresses in the browser's own form, Flash
// movies through Ruffle, and the save dialog. Pages come from a local server.
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend_fixture.h"
#include "platform/gtk/web/prepared_view.h"
#include "platform/gtk/web/web_context.h"
#include "platform/web_address.h"
#include "support/local_server.h"
#include "support/server_log.h"

namespace gb::platform::test {
namespace {

namespace fs = std::filesystem;

// Margins are zero and both elements fill the view, so the background reaches every corner and a
// capture can be judged by single pixels. The body text is inserted as it is, without escaping.
std::string page(const std::string& background, const std::string& body = "") {
  return "<!DOCTYPE html><html><head><style>html,body{margin:0;height:100%;background:" + background +
         "}</style></head><body>" + body + "</body></html>";
}

// The smallest movie Ruffle plays: a 550 x 400 stage on one colour, one frame;
// with an address, its frame loads the movie there into level 1 (a GetURL
// action with the target "_level1").
std::string swfOfColour(std::uint32_t rgb, const std::string& loads = "") {
  // RECT 0..11000 x 0..8000 twips, 15 bits a field: 5 + 4 * 15 = 65 bits, 9 bytes.
  std::string bits = "01111";
  // The fields are signed, most significant bit first. 11000 lies between 8192 and 16384, so it
  // needs 14 bits and a zero sign bit, which gives the width of 15 announced by the leading 01111.
  for (int value : {0, 11000, 0, 8000})
    for (int bit = 14; bit >= 0; --bit) bits += ((value >> bit) & 1) ? '1' : '0';
  while (bits.size() % 8) bits += '0';
  std::string body;
  // Each group of eight digits becomes one byte; the first is 01111000, or 0x78. The padding above
  // ensures that the last group is complete: 65 bits grow to 72.
  for (std::size_t i = 0; i < bits.size(); i += 8) body += static_cast<char>(std::stoi(bits.substr(i, 8), nullptr, 2));
  // The explicit length is needed because the data starts with a zero byte, where a plain literal
  // would end. The rate is 8.8 fixed point with the low byte first, so 00 18 means 24.0.
  body += std::string("\x00\x18\x01\x00", 4);  // 24 frames a second, 1 frame
  // Short tag form: the code sits above six bits of length, low byte first. Code 9 with length 3
  // is 9 * 64 + 3 = 579 = 0x0243, written 43 02. The length must stay below 63, the value that
  // announces the long form.
  auto tagHeader = [](int code, int length) {
    const int word = (code << 6) | length;
    return std::string{static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
  };
  body += tagHeader(9, 3);  // SetBackgroundColor
  body += {static_cast<char>(rgb >> 16), static_cast<char>((rgb >> 8) & 0xFF), static_cast<char>(rgb & 0xFF)};
  if (!loads.empty()) {
    // The address and the target each end in a zero byte. Adding '\0' as a character appends that
    // byte, which a string literal would lose.
    const std::string fields = loads + '\0' + "_level1" + '\0';
    std::string action = "\x83";  // ActionGetURL
    // The action's length covers its two strings and not the end marker. For "more/part.swf" it is
    // 13 + 1 + 7 + 1 = 22, and the whole tag body is 1 + 2 + 22 + 1 = 26 bytes, still within the
    // short form.
    action += {static_cast<char>(fields.size() & 0xFF), static_cast<char>(fields.size() >> 8)};
    action += fields + '\0';  // and the end of the actions
    body += tagHeader(12, static_cast<int>(action.size())) + action;  // DoAction
  }
  body += tagHeader(1, 0);  // ShowFrame
  body += tagHeader(0, 0);  // End
  // The stated length counts the whole file, including the eight bytes of signature, version and
  // length. A movie that loads nothing has a body of 9 + 4 + 5 + 2 + 2 = 22 bytes and a length of
  // 30.
  const std::uint32_t length = 8 + body.size();
  std::string file = "FWS";
  // The version is a raw byte, not a digit. "FWS" stands for an uncompressed movie, so the body
  // can follow as it was built.
  file += static_cast<char>(6);
  for (int shift = 0; shift < 32; shift += 8) file += static_cast<char>((length >> shift) & 0xFF);
  return file + body;
}

// The stride is in bytes and may exceed the width, so the row is found on the byte pointer before
// it is read as 32-bit pixels. The mask drops the top byte, which carries no colour here. The
// surface must not be null and the point must lie inside it.
std::uint32_t rgbAt(cairo_surface_t* surface, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

// Compares channel by channel, so a small difference in blue can't spill over into green. With the
// default tolerance 0x3366CC and 0x3068C4 match (differences 3, 2 and 8), while 0x3366C3 is 9 away
// in blue and does not.
bool closeTo(std::uint32_t a, std::uint32_t b, int tolerance = 8) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
      return false;
  return true;
}

// Serves pages from a local site and records what the browser reports. Tests steer the answers
// through `cancelWhen`, `cancelNewWindows` and `allowContextMenu`, and look at the lists, the
// counters and the server's log after the loop has run.
class BrowserTest : public GtkBackendTest {
 protected:
  void SetUp() override {
    GtkBackendTest::SetUp();
    // The window stands at 40,40 and browser() puts the view at 10,10 inside it, so page point (x,
    // y) is screen point (50 + x, 50 + y). The clicks and pixel checks below depend on these
    // numbers.
    window = topLevel({40, 40, 420, 320}, "gb-browser-test");
  }

  void TearDown() override {
    // The browser's events write into this fixture, so the window goes while the fixture is still
    // whole.
    if (backend) backend->destroyWindow(window);  // the browser goes with it
    created.clear();
    GtkBackendTest::TearDown();
  }

  // A browser filling the window whose events land in the lists below.
  WindowHandle browser(bool scripts = true, const fs::path& websiteData = {}, bool takePrepared = false) {
    BrowserSpec spec;
    spec.parent = window;
    spec.rect = {10, 10, 400, 300};
    spec.scripts = scripts;
    spec.websiteData = websiteData;
    spec.takePrepared = takePrepared;
    spec.events.aboutToNavigate = [this](const NavigationRequest& request, bool& cancel) {
      // Recorded before the decision, so a cancelled navigation is in the list as well. Without a
      // `cancelWhen` everything is let through.
      navigations.push_back(request);
      cancel = cancelWhen && cancelWhen(request.address);
    };
    spec.events.newWindow = [this](const std::string& address, bool& cancel) {
      newWindows.push_back(address);
      cancel = cancelNewWindows;
    };
    spec.events.downloadComplete = [this](const LoadReport& report) {
      // Counts ends of every kind: failed and cancelled loads add to it just as finished ones do.
      // A test that cares about the kind looks at the report.
      ++completions;
      reports.push_back(report);
    };
    spec.events.contextMenu = [this] {
      ++contextMenus;
      // True lets the menu appear, false suppresses it.
      return allowContextMenu;
    };
    return backend->createBrowser(spec);
  }

  // Looks for the exact address among the reports of all frames, cancelled ones included.
  bool navigatedTo(const std::string& address) const {
    for (const NavigationRequest& request : navigations)
      if (request.address == address) return true;
    return false;
  }

  // Loads the address and waits for its download to complete.
  bool load(WindowHandle view, const std::string& address) {
    // The count is taken before the navigation starts. Any later completion satisfies the wait, so
    // a load still under way from before could end it early; success says that a load ended, not
    // that the page was shown.
    const int before = completions;
    return backend->navigate(view, address) && waitFor([&] { return completions > before; }, 15000);
  }

  // Captures until the centre shows the colour (pages paint a moment after loading).
  OwnedSurface captureShowing(WindowHandle view, std::uint32_t rgb, int timeoutMs) {
    // The outcome of the wait is dropped and the last capture returned, even if the colour never
    // came up. That is why callers test the pointer and often the colour again. The point 200,150
    // is the centre of the 400 x 300 view.
    OwnedSurface picture;
    waitFor(
        [&] {
          picture = backend->captureBrowser(view);
          return picture && closeTo(rgbAt(picture.get(), 200, 150), rgb);
        },
        timeoutMs);
    return picture;
  }

  // Declared before the server whose logger writes to it: members are destroyed in reverse order,
  // so the log outlives the server.
  gb::test::ServerLog log;
  gb::test::LocalServer site{[this](httplib::Server& server) {
    server.set_logger([this](const httplib::Request& request, const httplib::Response&) { log.record(request); });
    server.Get("/plain", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(page("#3366CC"), "text/html");
    });
    server.Get("/second", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(page("#FFFFFF", "second"), "text/html");
    });
    // The short delay lets the page finish loading first, so that its move to /second is a
    // navigation, and a completion, of its own.
    server.Get("/moves", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(page("#FFFFFF", "<script>setTimeout(function(){location.href='/second';},50);</script>"),
                           "text/html");
    });
    server.Get("/framed", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(page("#FFFFFF", "<iframe src=\"/inner\"></iframe>"), "text/html");
    });
    server.Get("/inner", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(page("#EEEEEE", "inner"), "text/html");
    });
    // The script opens its window while the page loads, with no click behind it; /click-popups is
    // the counterpart that waits for one.
    server.Get("/popup", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(page("#FFFFFF", "<script>window.open('/popped');</script>"), "text/html");
    });
    // A click anywhere on the page asks for two windows.
    server.Get("/click-popups", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(page("#FFFFFF", "<div style=\"position:fixed;inset:0\"></div><script>"
                                           "document.body.addEventListener('click',()=>{"
                                           "window.open('/first');window.open('/second');});</script>"),
                           "text/html");
    });
    // The script clicks the link itself, so this is a request for a new window by way of a target
    // and again without the user.
    server.Get("/blank-link", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(page("#FFFFFF", "<a id=\"out\" target=\"_blank\" href=\"/linked\">out</a>"
                                           "<script>document.getElementById('out').click();</script>"),
                           "text/html");
    });
    server.Get("/scripted", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(page("#FFFFFF", "<script>document.body.style.background='#FF0000';</script>"),
                           "text/html");
    });
    server.Get("/player-files", [](const httplib::Request&, httplib::Response& response) {
      // Green when the player's script can be fetched from this origin and
      // what is not the player's cannot; red otherwise.
      response.set_content(
          page("#FFFFFF",
               "<script>const base='gamebox-ruffle://player/';"
               "const ok=u=>fetch(base+u).then(r=>r.ok,()=>false);"
               "Promise.all([ok('ruffle.js'),ok('package.json'),ok('..%2Fpackage.json'),ok('README.md')])"
               ".then(r=>{document.body.style.background=(r[0]&&!r[1]&&!r[2]&&!r[3])?'#00FF00':'#FF0000';});"
               "</script>"),
          "text/html");
    });
    // A content type that the browser can't display, which puts the question of a download.
    server.Get("/data.bin", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(4096, 'x'), "application/octet-stream");
    });
    server.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/second");
    });
    server.Get("/movie.swf", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(swfOfColour(0x20C040), "application/x-shockwave-flash");
    });
    server.Get("/red.swf", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(swfOfColour(0xC02020), "application/x-shockwave-flash");
    });
    server.Get("/blue.swf", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(swfOfColour(0x2040C0), "application/x-shockwave-flash");
    });
    server.Get("/storage", [](const httplib::Request&, httplib::Response& response) {
      // Goes on to /seen/<what the site's local storage held>, and marks it.
      response.set_content(page("#FFFFFF", "<script>const had=localStorage.getItem('mark');"
                                           "localStorage.setItem('mark','kept');"
                                           "location.href='/seen/'+(had||'nothing');</script>"),
                           "text/html");
    });
    // Catches whatever has no page of its own. httplib tries handlers in the order they were
    // registered, so this has to stay last or it would hide the ones above.
    server.Get(".*", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(page("#FFFFFF", "any"), "text/html");
    });
  }};
  WindowHandle window = 0;
  std::vector<NavigationRequest> navigations;
  std::vector<std::string> newWindows;
  // Empty means that nothing is cancelled; a test may set it and clear it again between loads.
  std::function<bool(const std::string&)> cancelWhen;
  // Cancelling is the default, so a test must ask before an address is handed on to be opened
  // outside.
  bool cancelNewWindows = true;
  bool allowContextMenu = false;
  int completions = 0;
  std::vector<LoadReport> reports;
  int contextMenus = 0;
};

TEST_F(BrowserTest, AProgramNavigationIsReportedLoadsAndCompletesOnce) {
  WindowHandle view = browser();
  ASSERT_NE(view, 0u);
  // Before the first navigation the address is an empty string.
  EXPECT_EQ(backend->browserAddress(view), "");
  ASSERT_TRUE(load(view, site.url("/plain")));
  ASSERT_EQ(navigations.size(), 1u);
  EXPECT_EQ(navigations[0].address, site.url("/plain"));
  EXPECT_TRUE(navigations[0].mainFrame);
  EXPECT_EQ(backend->browserAddress(view), site.url("/plain"));
  // Time for a second completion to turn up, which the exact count would then reveal.
  pump(300);
  EXPECT_EQ(completions, 1);
}

TEST_F(BrowserTest, CancellingAPageNavigationKeepsThePage) {
  WindowHandle view = browser();
  cancelWhen = [&](const std::string& address) { return address == site.url("/second"); };
  ASSERT_TRUE(load(view, site.url("/moves")));
  ASSERT_TRUE(waitFor([&] { return navigatedTo(site.url("/second")); }, 5000));
  EXPECT_TRUE(navigations.back().mainFrame);
  // The cancelled move gets time to go ahead regardless. Both sides are then checked: the browser
  // still gives the old address, and the server was never asked for the new one.
  pump(500);
  EXPECT_EQ(backend->browserAddress(view), site.url("/moves"));
  for (const gb::test::SeenRequest& request : log.all()) EXPECT_NE(request.target, "/second");
  EXPECT_EQ(completions, 1);

  cancelWhen = nullptr;  // the same move let through loads the other page
  ASSERT_TRUE(load(view, site.url("/moves")));
  // Three completions in all: /moves from the first part, /moves again, and /second, which the
  // page's script now reaches.
  EXPECT_TRUE(waitFor([&] { return backend->browserAddress(view) == site.url("/second") && completions == 3; }, 5000));
}

TEST_F(BrowserTest, AProgramNavigationCanBeCancelledToo) {
  WindowHandle view = browser();
  ASSERT_TRUE(load(view, site.url("/plain")));
  cancelWhen = [&](const std::string& address) { return address == site.url("/second"); };
  // The call succeeds although the load will be cancelled, because the handler is asked later,
  // from the loop. The load's number is therefore read straight after it.
  EXPECT_TRUE(backend->navigate(view, site.url("/second")));
  const std::uint64_t cancelled = backend->browserLoad(view);
  ASSERT_TRUE(waitFor([&] { return navigatedTo(site.url("/second")); }));
  pump(300);
  EXPECT_EQ(backend->browserAddress(view), site.url("/plain"));
  // The cancelled load is answered as such, once: nothing waits for it.
  ASSERT_EQ(completions, 2);
  EXPECT_EQ(reports.back().load, cancelled);
  EXPECT_EQ(reports.back().end, LoadEnd::Cancelled);
}

// The server's redirect belongs to the navigation that asked: it is not a
// navigation of its own (a handler comparing addresses would cancel it).
TEST_F(BrowserTest, AServerRedirectIsPartOfTheNavigation) {
  WindowHandle view = browser();
  // A trap: if the redirect's target were reported as a navigation, this would cancel it and the
  // final address would not be /second.
  cancelWhen = [&](const std::string& address) { return address == site.url("/second"); };
  ASSERT_TRUE(load(view, site.url("/redirect")));
  ASSERT_EQ(navigations.size(), 1u);
  EXPECT_EQ(navigations[0].address, site.url("/redirect"));
  EXPECT_EQ(backend->browserAddress(view), site.url("/second"));
}

TEST_F(BrowserTest, WhatWebKitCannotShowIsNeitherShownNorDownloaded) {
  int downloads = 0;
  // The swapped connection passes the counter as the handler's first argument. The empty folder
  // selects the same context that browser() uses by default.
  const gulong watch = g_signal_connect_swapped(webContextFor({}), "download-started",
                                                G_CALLBACK(+[](int* count) { ++*count; }), &downloads);
  WindowHandle view = browser();
  ASSERT_TRUE(load(view, site.url("/plain")));
  ASSERT_TRUE(load(view, site.url("/data.bin")));
  pump(300);
  // The counter is a local variable, so the handler is disconnected before it goes out of scope.
  g_signal_handler_disconnect(webContextFor({}), watch);
  EXPECT_EQ(downloads, 0);
  // One completion for the page and one for the data that could not be shown: a refused load is
  // still answered, or load() above would have timed out.
  EXPECT_EQ(completions, 2);
  ASSERT_TRUE(waitUntilShown(window));
  // The earlier page must still be on view after the refused load.
  OwnedSurface picture = captureShowing(view, 0x3366CC, 5000);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(closeTo(rgbAt(picture.get(), 200, 150), 0x3366CC)) << std::hex << rgbAt(picture.get(), 200, 150);
}

TEST_F(BrowserTest, ThePlayersSchemeServesOnlyThePlayersFilesToAWebPage) {
  WindowHandle view = browser();
  ASSERT_TRUE(load(view, site.url("/player-files")));
  ASSERT_TRUE(waitUntilShown(window));
  // White is the colour while the four fetches are pending, so waiting for green also waits for
  // their answers. A wrong answer turns the page red and lets the wait run out.
  OwnedSurface picture = captureShowing(view, 0x00FF00, 10000);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(closeTo(rgbAt(picture.get(), 200, 150), 0x00FF00)) << std::hex << rgbAt(picture.get(), 200, 150);
}

// What a site stores stays with the browser's website-data folder: browsers
// of one folder share it, a browser without one never sees it and its own
// storage never reaches the folder's browsers. The folder fills on disk.
TEST_F(BrowserTest, SiteStorageStaysWithItsWebsiteDataFolder) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path folder = fs::temp_directory_path() / ("gb-browser-data-" + std::to_string(getpid()));
  // A mark left in an old folder would make the first browser read "kept" instead of "nothing".
  fs::remove_all(folder);
  // Loads /storage and learns what the page found from the address it moves on to, so the storage
  // is read without any access to the browser's inside. Each visit also leaves the mark, which
  // makes the order of the calls below matter.
  auto storageSeen = [&](WindowHandle view) -> std::string {
    const std::size_t before = navigations.size();
    if (!backend->navigate(view, site.url("/storage"))) return "no navigation";
    std::string seen = "nothing reported";
    waitFor(
        [&] {
          // Starts at the count from before this visit, since the list still holds the /seen/
          // addresses of earlier browsers.
          for (std::size_t i = before; i < navigations.size(); ++i)
            if (navigations[i].address.find("/seen/") != std::string::npos) {
              // Skips the six characters of "/seen/", so an address ending in /seen/kept yields
              // "kept".
              seen = navigations[i].address.substr(navigations[i].address.find("/seen/") + 6);
              return true;
            }
          return false;
        },
        15000);
    return seen;
  };
  // The first browser marks the folder's storage before the others look. Each later answer then
  // tells whether that mark was shared with them or not.
  const WindowHandle kept = browser(true, folder);
  EXPECT_EQ(storageSeen(kept), "nothing");
  const WindowHandle unkept = browser(true);
  EXPECT_EQ(storageSeen(unkept), "nothing") << "a browser without a folder saw the folder's storage";
  EXPECT_EQ(storageSeen(unkept), "kept") << "its own storage lasts while the program runs";
  const fs::path other = folder.string() + "-other";
  EXPECT_EQ(storageSeen(browser(true, other)), "nothing") << "another folder shared the storage";
  const WindowHandle sameFolder = browser(true, folder);
  EXPECT_EQ(storageSeen(sameFolder), "kept");
  // The data reaches the disk some time after the script has stored it, hence the wait.
  EXPECT_TRUE(waitFor([&] { return fs::exists(folder) && !fs::is_empty(folder); }, 10000));
  backend->destroyWindow(kept);
  backend->destroyWindow(sameFolder);
  fs::remove_all(folder);
  fs::remove_all(other);
}

// The view sits where the browser's rectangle says, and hides with it.
TEST_F(BrowserTest, TheViewFollowsTheBrowsersPlaceAndVisibility) {
  WindowHandle view = browser();
  ASSERT_TRUE(load(view, site.url("/plain")));
  ASSERT_TRUE(waitUntilShown(window));
  // Screen point 60,60 is page point 10,10 while the view is at its first place.
  EXPECT_TRUE(waitFor([] { return screenPixel(60, 60) == 0x3366CC; })) << std::hex << screenPixel(60, 60);
  // The view now covers 240 to 339 across and 190 to 289 down on the screen, so 290,240 is its
  // centre and 60,60 shows the white window behind it again.
  backend->moveWindow(view, {200, 150, 100, 100}, true);
  EXPECT_TRUE(waitFor([] { return screenPixel(60, 60) == 0xFFFFFF && screenPixel(290, 240) == 0x3366CC; }))
      << std::hex << screenPixel(60, 60) << " " << screenPixel(290, 240);
  // The rectangle comes back in screen coordinates although it was set relative to the parent: 40
  // + 200 and 40 + 150.
  EXPECT_EQ(backend->windowRect(view), (Rect{240, 190, 100, 100}));
  backend->showWindow(view, false);
  EXPECT_TRUE(waitFor([] { return screenPixel(290, 240) == 0xFFFFFF; })) << std::hex << screenPixel(290, 240);
  backend->showWindow(view, true);
  EXPECT_TRUE(waitFor([] { return screenPixel(290, 240) == 0x3366CC; })) << std::hex << screenPixel(290, 240);
}

TEST_F(BrowserTest, ALocalFileIsShownAndItsLinksAreReported) {
  const fs::path file = fs::temp_directory_path() / ("gb-browser-help-" + std::to_string(getpid()) + ".html");
  std::ofstream(file) << page("#884422", "<a id=\"away\" href=\"" + site.url("/second") + "\">away</a>");
  WindowHandle view = browser();
  const int before = completions;
  ASSERT_TRUE(backend->showFile(view, file));
  ASSERT_TRUE(waitFor([&] { return completions > before; }, 10000));
  EXPECT_EQ(backend->browserAddress(view), "file://" + file.string());
  EXPECT_TRUE(navigations.empty());  // the program's own file is no web navigation
  ASSERT_TRUE(waitUntilShown(window));
  OwnedSurface picture = captureShowing(view, 0x884422, 5000);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(closeTo(rgbAt(picture.get(), 200, 150), 0x884422)) << std::hex << rgbAt(picture.get(), 200, 150);
  // The link is at the page's top left: a click on it is a navigation of the page.
  cancelWhen = [](const std::string&) { return true; };
  // Screen point 62,58 is page point 12,8, inside the link's text. Cancelling everything first
  // keeps the click from leaving the page.
  xdotool("mousemove --sync 62 58 click 1");
  EXPECT_TRUE(waitFor([&] { return navigatedTo(site.url("/second")); }, 5000));
  fs::remove(file);
}

// The help pages are XHTML-typed GBK files named ".Html": shown as HTML in
// GBK, not parsed as XML (which would refuse the GBK bytes). The page's
// script colours the page by the title it read.
TEST_F(BrowserTest, ALocalFileIsShownAsGbkHtmlWhateverItsDocumentType) {
  const fs::path file = fs::temp_directory_path() / ("gb-browser-help-" + std::to_string(getpid()) + ".Html");
  // Binary mode keeps the line breaks and the GBK bytes as written. The mismatched <br></Br> would
  // also stop an XML parser, so green needs both an HTML parse and a title decoded as GBK.
  std::ofstream(file, std::ios::binary)
      << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
         "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
         "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head>\r\n"
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\" />\r\n"
         "<title>\xB0\xEF\xD6\xFA</title>\r\n"  // "帮助"
         "<style>html,body{margin:0;height:100%}</style>\r\n</head>\r\n<body><br></Br>"
         "<script>document.documentElement.style.background = "
         "document.title == \"\\u5e2e\\u52a9\" ? \"#228844\" : \"#cc2222\";</script></body>\r\n</html>";
  WindowHandle view = browser();
  const int before = completions;
  ASSERT_TRUE(backend->showFile(view, file));
  ASSERT_TRUE(waitFor([&] { return completions > before; }, 10000));
  ASSERT_TRUE(waitUntilShown(window));
  OwnedSurface picture = captureShowing(view, 0x228844, 5000);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(closeTo(rgbAt(picture.get(), 200, 150), 0x228844)) << std::hex << rgbAt(picture.get(), 200, 150);
  fs::remove(file);
}

TEST_F(BrowserTest, AFrameLoadingInThePageIsNotTheMainFrame) {
  WindowHandle view = browser();
  ASSERT_TRUE(load(view, site.url("/framed")));
  ASSERT_TRUE(waitFor([&] { return navigatedTo(site.url("/inner")); }));
  // The flag must be true for the outer page and false for everything else, which one comparison
  // covers for both.
  for (const NavigationRequest& request : navigations)
    EXPECT_EQ(request.mainFrame, request.address == site.url("/framed")) << request.address;
  // The frame's load is part of the page's: it adds no completion.
  EXPECT_EQ(completions, 1);
}

TEST_F(BrowserTest, AFailedLoadCompletesOnce) {
  int closedPort = 0;
  {
    // The server lives just long enough to obtain a port. Once it is gone nothing listens there,
    // and the connection is refused.
    gb::test::LocalServer gone([](httplib::Server&) {});
    closedPort = gone.port();
  }
  WindowHandle view = browser();
  // load() holds here because a failed load is answered too.
  ASSERT_TRUE(load(view, "http://127.0.0.1:" + std::to_string(closedPort) + "/nothing"));
  pump(500);
  EXPECT_EQ(completions, 1);
}

TEST_F(BrowserTest, OnlyWebAddressesAreNavigatedTo) {
  WindowHandle view = browser();
  // An empty string, schemes that are not for the web, and a web scheme without a host. All are
  // turned down by the call itself, so no event may follow.
  for (const char* address : {"", "file:///etc/passwd", "javascript:alert(1)", "about:blank", "ftp://x/", "http://"})
    EXPECT_FALSE(backend->navigate(view, address)) << address;
  EXPECT_FALSE(backend->navigate(window, site.url("/plain")));  // no browser
  pump(200);
  EXPECT_TRUE(navigations.empty());
  EXPECT_EQ(backend->browserAddress(view), "");
}

// The address as the program gives it, and as WebKit reports it back.
TEST_F(BrowserTest, NormalisedAddressesAgreeWithWhatWebKitReports) {
  const std::string host = "127.0.0.1:" + std::to_string(site.port());
  // Each entry tries one point: upper case in the scheme or the host (the path keeps its case),
  // blanks in the path, the query or the fragment, raw bytes beyond ASCII, dot segments, and a
  // missing path.
  const std::string addresses[] = {
      "HTTP://" + host + "/Case/Path",
      "http://LOCALHOST:" + std::to_string(site.port()) + "/host",
      "http://" + host + "/a b/c d.html",
      "http://" + host + "/games/\xD3\xCE.html",
      "http://" + host + "/x/./y/../z/index.html",
      "http://" + host + "/q?name=a b&v=1 2",
      "http://" + host + "/f#part one",
      "http://" + host,
  };
  WindowHandle view = browser();
  for (const std::string& address : addresses) {
    // Emptied for each address, so that the first entry belongs to the load that follows.
    navigations.clear();
    ASSERT_TRUE(load(view, address)) << address;
    ASSERT_FALSE(navigations.empty()) << address;
    EXPECT_EQ(navigations[0].address, normalisedWebAddress(address)) << address;
    EXPECT_EQ(backend->browserAddress(view), normalisedWebAddress(address)) << address;
  }
}

class OpenerBrowserTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    recorder.install("gb-browser-opener");
  }
  void TearDown() override {
    recorder.remove();
    BrowserTest::TearDown();
  }
  std::string opened() const { return recorder.opened(); }
  // Counts visible top-level windows of any kind, the test's own included. The number means
  // something only when compared with one taken before.
  static int webViewWindows() {
    int count = 0;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next)
      if (gtk_widget_get_visible(GTK_WIDGET(item->data))) ++count;
    g_list_free(toplevels);
    return count;
  }
  RecordingOpener recorder;
};

// The game browser (it keeps website data): a movie's window.open comes from
// its own frame loop, not from the click's event, and still reaches the
// new-window event.
TEST_F(OpenerBrowserTest, WindowOpenReachesNewWindowAndNeverOpensAWebKitWindow) {
  const fs::path data = fs::temp_directory_path() / ("gb-opener-data-" + std::to_string(getpid()));
  WindowHandle view = browser(true, data);
  // Taken with the browser already in place, so any growth is a window that the page's request
  // opened.
  const int windowsBefore = webViewWindows();
  cancelNewWindows = true;
  ASSERT_TRUE(load(view, site.url("/popup")));
  ASSERT_TRUE(waitFor([&] { return !newWindows.empty(); }));
  EXPECT_EQ(newWindows[0], site.url("/popped"));
  // Leaves time for a repeated report or a late window before the counts are checked.
  pump(500);
  EXPECT_EQ(newWindows.size(), 1u);
  EXPECT_EQ(webViewWindows(), windowsBefore);
  EXPECT_EQ(opened(), "");  // cancelled: nothing is opened

  cancelNewWindows = false;
  ASSERT_TRUE(load(view, site.url("/popup")));
  // The opener is a separate process that appends a line per address, so its file is waited for.
  // The line break in the comparison also excludes a second entry.
  EXPECT_TRUE(waitFor([&] { return opened() == site.url("/popped") + "\n"; }, 5000)) << opened();
  EXPECT_EQ(newWindows.size(), 2u);
  EXPECT_EQ(webViewWindows(), windowsBefore);

  // A link into a new window is the same request, once.
  cancelNewWindows = true;
  ASSERT_TRUE(load(view, site.url("/blank-link")));
  ASSERT_TRUE(waitFor([&] { return newWindows.size() == 3u; }));
  EXPECT_EQ(newWindows[2], site.url("/linked"));
  pump(500);
  EXPECT_EQ(newWindows.size(), 3u);
  EXPECT_EQ(webViewWindows(), windowsBefore);
  // The link was not followed in the browser itself either.
  EXPECT_EQ(backend->browserAddress(view), site.url("/blank-link"));
  // The browser still exists at this point and may be using the folder, so a failed removal is
  // ignored rather than thrown.
  std::error_code ignored;
  fs::remove_all(data, ignored);
}

// A vendor's page (a browser that keeps nothing: the advertisement, browse
// and help pages) opens a window only for the user's click, one per click.
TEST_F(OpenerBrowserTest, AVendorPageOpensAWindowOnlyForAClickAndOncePerClick) {
  WindowHandle view = browser();
  const int windowsBefore = webViewWindows();
  cancelNewWindows = false;
  ASSERT_TRUE(waitUntilShown(window));
  // Both pages ask by script during loading. With cancelling off, a request that got through would
  // show in the opener's file too.
  for (const char* unasked : {"/popup", "/blank-link"}) {
    ASSERT_TRUE(load(view, site.url(unasked)));
    pump(1000);
    // The streamed part is evaluated only if the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(newWindows.empty()) << unasked << " asked for " << newWindows.front();
    EXPECT_EQ(opened(), "") << unasked;
  }
  ASSERT_TRUE(load(view, site.url("/click-popups")));
  pump(300);
  EXPECT_TRUE(newWindows.empty());
  // The page asks for /first and /second on each click; one new entry per click, always /first,
  // shows that the second request is dropped.
  for (std::size_t click = 1; click <= 2; ++click) {
    xdotool(click == 1 ? "mousemove --sync 250 200 click 1" : "mousemove --sync 260 210 click 1");
    ASSERT_TRUE(waitFor([&] { return newWindows.size() >= click; }, 5000)) << "click " << click;
    // A second request from the same click would arrive within this time.
    pump(500);
    EXPECT_EQ(newWindows.size(), click);
    EXPECT_EQ(newWindows.back(), site.url("/first"));
  }
  EXPECT_TRUE(waitFor([&] { return opened() == site.url("/first") + "\n" + site.url("/first") + "\n"; }, 5000))
      << opened();
  EXPECT_EQ(webViewWindows(), windowsBefore);
}

// The right button on the page asks for the context menu; the handler's
// answer decides whether a menu (a popup window) appears.
TEST_F(BrowserTest, TheContextMenuHandlersAnswerSuppressesTheMenu) {
  WindowHandle view = browser();
  ASSERT_TRUE(load(view, site.url("/plain")));
  ASSERT_TRUE(waitUntilShown(window));
  // GTK menus live in top-level windows of the popup type. Requiring a mapped one leaves out
  // popups that exist but are not on the screen.
  auto menuShown = [] {
    bool shown = false;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next)
      if (gtk_window_get_window_type(GTK_WINDOW(item->data)) == GTK_WINDOW_POPUP &&
          gtk_widget_get_mapped(GTK_WIDGET(item->data)))
        shown = true;
    g_list_free(toplevels);
    return shown;
  };
  allowContextMenu = false;
  xdotool("mousemove --sync 250 200 click 3");
  ASSERT_TRUE(waitFor([&] { return contextMenus == 1; }, 5000));
  // The handler has been asked, but a menu would take a moment to appear; checking at once could
  // miss it.
  pump(500);
  EXPECT_FALSE(menuShown());

  allowContextMenu = true;
  xdotool("mousemove --sync 260 210 click 3");
  ASSERT_TRUE(waitFor([&] { return contextMenus == 2; }, 5000));
  EXPECT_TRUE(waitFor(menuShown, 3000));
  // Closes the menu before the test ends, and the loop then runs so that the key takes effect.
  xdotool("key Escape");
  pump(200);
}

TEST_F(BrowserTest, WithScriptsOffAPageScriptDoesNotRun) {
  WindowHandle quiet = browser(false);
  ASSERT_TRUE(load(quiet, site.url("/scripted")));
  ASSERT_TRUE(waitUntilShown(window));
  // White is what the page shows before its script runs, so this first match alone proves little;
  // the second capture after a pause is the one that would catch a late script.
  OwnedSurface picture = captureShowing(quiet, 0xFFFFFF, 5000);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(closeTo(rgbAt(picture.get(), 200, 150), 0xFFFFFF)) << std::hex << rgbAt(picture.get(), 200, 150);
  pump(300);
  picture = backend->captureBrowser(quiet);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(closeTo(rgbAt(picture.get(), 200, 150), 0xFFFFFF)) << std::hex << rgbAt(picture.get(), 200, 150);

  // The same page with scripts on turns red: the page does run a script.
  backend->destroyWindow(quiet);
  WindowHandle scripted = browser(true);
  ASSERT_TRUE(load(scripted, site.url("/scripted")));
  // Without this half the test would also pass if the page's script were broken.
  picture = captureShowing(scripted, 0xFF0000, 5000);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(closeTo(rgbAt(picture.get(), 200, 150), 0xFF0000)) << std::hex << rgbAt(picture.get(), 200, 150);
}

TEST_F(BrowserTest, ACaptureIsTheBrowsersSizeAndShowsThePage) {
  WindowHandle view = browser();
  EXPECT_FALSE(backend->captureBrowser(window));  // no browser
  ASSERT_TRUE(load(view, site.url("/plain")));
  ASSERT_TRUE(waitUntilShown(window));
  OwnedSurface picture = captureShowing(view, 0x3366CC, 5000);
  ASSERT_TRUE(picture);
  // rgbAt reads 32-bit pixels, which is how cairo stores this format.
  EXPECT_EQ(cairo_image_surface_get_format(picture.get()), CAIRO_FORMAT_RGB24);
  EXPECT_EQ(cairo_image_surface_get_width(picture.get()), 400);
  EXPECT_EQ(cairo_image_surface_get_height(picture.get()), 300);
  // The centre and the last pixel in each corner: a border, a scroll bar or a picture that is one
  // pixel short would show there.
  for (auto [x, y] : {std::pair{200, 150}, {0, 0}, {399, 0}, {0, 299}, {399, 299}})
    EXPECT_TRUE(closeTo(rgbAt(picture.get(), x, y), 0x3366CC)) << x << "," << y << " " << std::hex
                                                                 << rgbAt(picture.get(), x, y);
  // A hidden browser gives no picture, at once.
  backend->showWindow(view, false);
  pump(100);
  // A monotonic clock, so a change of the system time can't upset the measurement. Both values are
  // in microseconds, and the limit is one second.
  const gint64 start = g_get_monotonic_time();
  EXPECT_FALSE(backend->captureBrowser(view));
  EXPECT_LT(g_get_monotonic_time() - start, G_USEC_PER_SEC);
}

TEST_F(BrowserTest, AFlashMovieIsPlayedByRuffleUnderItsOwnAddress) {
  WindowHandle view = browser();
  ASSERT_TRUE(waitUntilShown(window));
  ASSERT_TRUE(load(view, site.url("/movie.swf")));
  EXPECT_EQ(backend->browserAddress(view), site.url("/movie.swf"));
  ASSERT_FALSE(navigations.empty());
  EXPECT_EQ(navigations[0].address, site.url("/movie.swf"));
  // The long limit leaves room for the player to start before the movie's colour appears.
  OwnedSurface picture = captureShowing(view, 0x20C040, 20000);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(closeTo(rgbAt(picture.get(), 200, 150), 0x20C040)) << std::hex << rgbAt(picture.get(), 200, 150);
  // The page that carries the player must not show up in the reports under an address of its own.
  for (const NavigationRequest& request : navigations) EXPECT_EQ(request.address, site.url("/movie.swf"));
}

// A browser that takes the prepared view starts movies of the view's origin
// in place: no navigation is reported (the rules have nothing to judge), the
// page takes each movie's address, and each start completes once, also one
// that a newer start replaced. A movie of another origin loads its page
// anew. The view, given back with its browser, serves the next browser.
TEST_F(BrowserTest, APreparedViewStartsMoviesOfItsOriginInPlace) {
  const fs::path data = fs::temp_directory_path() / ("gb-prepared-view-" + std::to_string(getpid()));
  // The view is prepared for one folder and one origin, the site's; the movies below are started
  // in place because they share that origin.
  backend->prepareFlashBrowser(data, webOrigin(site.url("/")));
  // Preparation goes on in the loop, so a browser created before this holds might find nothing to
  // take.
  ASSERT_TRUE(waitFor([&] { return preparedViewReady(data); }, 20000));
  WindowHandle view = browser(true, data, true);
  ASSERT_TRUE(waitUntilShown(window));
  // A prepared view goes to one browser at a time: once taken it is no longer offered.
  EXPECT_FALSE(preparedViewReady(data)) << "taken";
  ASSERT_TRUE(load(view, site.url("/movie.swf")));
  EXPECT_TRUE(navigations.empty());
  EXPECT_TRUE(waitFor([&] { return backend->browserAddress(view) == site.url("/movie.swf"); }));
  EXPECT_TRUE(captureShowing(view, 0x20C040, 20000));

  // The second start supersedes the first: only the second is answered.
  const int before = completions;
  ASSERT_TRUE(backend->navigate(view, site.url("/red.swf")));
  // Read between the two starts, since the second one replaces the number.
  const std::uint64_t first = backend->browserLoad(view);
  ASSERT_TRUE(backend->navigate(view, site.url("/blue.swf")));
  const std::uint64_t second = backend->browserLoad(view);
  EXPECT_NE(first, second);
  // Two starts, one completion. The count is checked once more after the capture, which gives a
  // late answer for the first start time to show itself.
  EXPECT_TRUE(waitFor([&] { return completions == before + 1; }, 15000));
  EXPECT_TRUE(captureShowing(view, 0x2040C0, 20000));
  EXPECT_EQ(completions, before + 1);
  EXPECT_EQ(reports.back().load, second);
  EXPECT_EQ(backend->browserAddress(view), site.url("/blue.swf"));
  EXPECT_TRUE(navigations.empty());

  // Changing the host's name makes another origin, while the request still reaches the same local
  // server.
  std::string foreign = site.url("/movie.swf");
  foreign.replace(foreign.find("127.0.0.1"), 9, "localhost");
  ASSERT_TRUE(load(view, foreign));
  EXPECT_TRUE(navigatedTo(foreign)) << "another origin loads its page";

  backend->destroyWindow(view);
  // The browser had last loaded a page of a foreign origin, so the view has to become ready again
  // before the next browser can start a movie in place.
  ASSERT_TRUE(waitFor([&] { return preparedViewReady(data); }, 20000)) << "the view was not given back";
  navigations.clear();
  WindowHandle again = browser(true, data, true);
  ASSERT_TRUE(load(again, site.url("/red.swf")));
  EXPECT_TRUE(navigations.empty());
  EXPECT_TRUE(captureShowing(again, 0xC02020, 20000));
  std::error_code ignored;
  fs::remove_all(data, ignored);
}

// The file's movie has a colour of its own: what shows came from the file,
// and the site never heard of the movie. What the movie loads by a relative
// address comes from the game's site.
TEST_F(BrowserTest, ALocalMovieIsPlayedUnderTheGamesAddressWithoutFetchingIt) {
  WindowHandle view = browser();
  ASSERT_TRUE(waitUntilShown(window));
  const fs::path file = fs::temp_directory_path() / ("gb-local-movie-" + std::to_string(getpid()));
  // The file's colour is used by none of the site's movies. Its relative address must resolve
  // against the address given below: /flash/movie.swf leads to /flash/more/part.swf.
  std::ofstream(file, std::ios::binary) << swfOfColour(0xC04020, "more/part.swf");
  const int before = completions;
  ASSERT_TRUE(backend->navigateWithLocalMovie(view, site.url("/flash/movie.swf"), file));
  ASSERT_TRUE(waitFor([&] { return completions > before; }, 15000));
  EXPECT_EQ(backend->browserAddress(view), site.url("/flash/movie.swf"));
  OwnedSurface picture = captureShowing(view, 0xC04020, 20000);
  // Removed before the assertion that may end the test, so that no file is left behind.
  fs::remove(file);
  ASSERT_TRUE(picture);
  EXPECT_TRUE(closeTo(rgbAt(picture.get(), 200, 150), 0xC04020)) << std::hex << rgbAt(picture.get(), 200, 150);
  for (const NavigationRequest& request : navigations) EXPECT_EQ(request.address, site.url("/flash/movie.swf"));
  // The server's log is the proof that the movie's own address was not fetched.
  for (const gb::test::SeenRequest& request : log.all()) EXPECT_NE(request.target, "/flash/movie.swf");
  // The request comes when the player runs the frame's action, which may be after the colour
  // shows, so it is polled. The site answers it with an ordinary page; only the asking counts.
  const auto partAsked = [&] {
    for (const gb::test::SeenRequest& request : log.all())
      if (request.target == "/flash/more/part.swf") return true;
    return false;
  };
  EXPECT_TRUE(waitFor(partAsked, 10000)) << "the relative load did not reach the game's site";
  // Refused at the call, because the address does not name a Flash movie.
  EXPECT_FALSE(backend->navigateWithLocalMovie(view, site.url("/plain"), file)) << "no Flash movie";
  EXPECT_FALSE(backend->navigateWithLocalMovie(view, "file:///x.swf", file)) << "no web address";
}

TEST_F(BrowserTest, AnEventHandlerMayDestroyItsBrowser) {
  BrowserSpec spec;
  spec.parent = window;
  spec.rect = {0, 0, 100, 100};
  int after = 0;
  WindowHandle doomed = 0;
  // The handler captures `doomed` by reference: the handle is assigned after the events are set up
  // and read when the first event arrives. The browser is destroyed while the backend is still
  // inside its own callback.
  spec.events.aboutToNavigate = [&](const NavigationRequest&, bool&) { backend->destroyWindow(doomed); };
  spec.events.downloadComplete = [&](const LoadReport&) { ++after; };
  doomed = backend->createBrowser(spec);
  ASSERT_TRUE(backend->navigate(doomed, site.url("/plain")));
  // The navigation event comes from the loop, so the browser still exists when navigate returns.
  EXPECT_TRUE(waitFor([&] { return !backend->isWindow(doomed); }, 10000));
  pump(1000);  // nothing more of it arrives, and nothing breaks
  EXPECT_EQ(after, 0);
  WindowHandle view = browser();  // the shared web processes carry on
  EXPECT_TRUE(load(view, site.url("/plain")));
}

// --- The save dialog -----------------------------------------------------------------

GtkFileChooserDialog* openSaveDialog() {
  // Stays null as long as no file dialog is visible; a hidden one does not count. The pointer is
  // borrowed, so callers look the dialog up anew each time.
  GtkFileChooserDialog* found = nullptr;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next)
    if (GTK_IS_FILE_CHOOSER_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
      found = GTK_FILE_CHOOSER_DIALOG(item->data);
  g_list_free(toplevels);
  return found;
}

// `folder` goes in, as the place the played user switches to; the rest is what was read from the
// dialog.
struct DialogAnswer {
  std::string title, filterName, folder;
  bool matchesUpperCase = false, matchesOther = false;
};

// Plays the user from a timer, because saveFileDialog does not return until the dialog is
// answered. It fires again at its interval until the dialog is there and then acts once.
gboolean chooseName(gpointer data) {
  auto* answer = static_cast<DialogAnswer*>(data);
  GtkFileChooserDialog* dialog = openSaveDialog();
  if (!dialog) return G_SOURCE_CONTINUE;
  answer->title = gtk_window_get_title(GTK_WINDOW(dialog));
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
  answer->filterName = filter ? gtk_file_filter_get_name(filter) : "";
  if (filter) {
    // A filter can be asked without any file: the flag says that the display name is the one field
    // filled in. The upper-case name tests that "*.Bmp" matches regardless of case, the other that
    // it doesn't match everything.
    GtkFileFilterInfo info{};
    info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    info.display_name = "SHOT.BMP";
    answer->matchesUpperCase = gtk_file_filter_filter(filter, &info);
    info.display_name = "shot.png";
    answer->matchesOther = gtk_file_filter_filter(filter, &info);
  }
  gtk_file_chooser_set_current_folder(chooser, answer->folder.c_str());
  // Typed without an extension, so the result shows whether the default one was added.
  gtk_file_chooser_set_current_name(chooser, "shot");
  // The chooser loads the folder first; the answer comes once it has.
  g_timeout_add(500, [](gpointer) -> gboolean {
    // Half a second has passed, so the dialog is looked up again rather than a kept pointer used.
    if (GtkFileChooserDialog* open = openSaveDialog()) gtk_dialog_response(GTK_DIALOG(open), GTK_RESPONSE_ACCEPT);
    return G_SOURCE_REMOVE;
  }, nullptr);
  return G_SOURCE_REMOVE;
}

class SaveDialogTest : public GtkBackendTest {};

TEST_F(SaveDialogTest, ShowsItsQuestionAndAddsTheDefaultExtension) {
  WindowHandle owner = topLevel({50, 50, 200, 100});
  DialogAnswer answer;
  answer.folder = fs::temp_directory_path().string();
  // Must be scheduled before the dialog is opened; afterwards this test is blocked until someone
  // answers.
  g_timeout_add(200, chooseName, &answer);
  SaveDialogSpec spec;
  spec.title = "\xB1\xA3\xB4\xE6";  // "保存"
  spec.filterName = "\xBD\xD8\xCD\xBC (*.Bmp)";  // "截图 (*.Bmp)"
  spec.filterPattern = "*.Bmp";
  spec.defaultExtension = "Bmp";
  std::optional<fs::path> chosen = backend->saveFileDialog(owner, spec);
  ASSERT_TRUE(chosen);
  // "shot" and the default extension "Bmp" give shot.Bmp, with the extension's case kept.
  EXPECT_EQ(*chosen, fs::path(answer.folder) / "shot.Bmp");
  EXPECT_EQ(answer.title, reinterpret_cast<const char*>(u8"保存"));
  EXPECT_EQ(answer.filterName, reinterpret_cast<const char*>(u8"截图 (*.Bmp)"));
  EXPECT_TRUE(answer.matchesUpperCase);
  EXPECT_FALSE(answer.matchesOther);
}

// The folder it opens in and the name filled in (GBK, shown in UTF-8), as
// the dialog came up; the user takes the name as it is. The chooser drops an
// answer given before its folder has loaded, so the answer is given again
// until the dialog goes.
struct FilledIn {
  std::string folder, name;
  // Tells a dialog that has not come up yet from one that has already gone, which openSaveDialog
  // reports alike.
  bool seen = false;
};

gboolean acceptAsFilledIn(gpointer data) {
  auto* filled = static_cast<FilledIn*>(data);
  GtkFileChooserDialog* dialog = openSaveDialog();
  // Before the first sight the timer goes on waiting; after it, a missing dialog means that the
  // answer was taken and the timer ends.
  if (!dialog) return filled->seen ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  if (!filled->seen) {
    // Folder and name are read at the first sight only, so later rounds can't replace them with
    // what the repeated answers changed.
    filled->seen = true;
    if (gchar* folder = gtk_file_chooser_get_current_folder(chooser)) {
      filled->folder = folder;
      g_free(folder);
    }
    if (gchar* name = gtk_file_chooser_get_current_name(chooser)) {
      filled->name = name;
      g_free(name);
    }
  }
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  // Keeps the timer going, so the answer is repeated until the check above finds the dialog gone.
  return G_SOURCE_CONTINUE;
}

TEST_F(SaveDialogTest, OpensInTheGivenFolderWithTheNameFilledIn) {
  WindowHandle owner = topLevel({50, 50, 200, 100});
  // A blank and Chinese characters in the folder's name test that the path passes through
  // unharmed.
  const fs::path folder = fs::temp_directory_path() / reinterpret_cast<const char*>(u8"gb 图片");
  fs::create_directories(folder);
  FilledIn filled;
  g_timeout_add(200, acceptAsFilledIn, &filled);
  SaveDialogSpec spec;
  spec.filterName = "Bmp";
  spec.filterPattern = "*.Bmp";
  spec.defaultExtension = "Bmp";
  spec.folder = folder;
  spec.fileName = "\xC1\xAC\xC1\xAC\xBF\xB4_1.Bmp";  // "连连看_1.Bmp"
  std::optional<fs::path> chosen = backend->saveFileDialog(owner, spec);
  // The timer holds a pointer to the local `filled`, so it must have ended before the test
  // returns. It fires every 200 ms, and 300 ms leave room for that last round.
  pump(300);  // the answering source sees the dialog gone and ends
  fs::remove_all(folder);
  EXPECT_EQ(filled.folder, folder.string());
  EXPECT_EQ(filled.name, reinterpret_cast<const char*>(u8"连连看_1.Bmp"));
  ASSERT_TRUE(chosen);
  // The name filled in already ends in .Bmp, so the default extension must not be added a second
  // time.
  EXPECT_EQ(*chosen, folder / reinterpret_cast<const char*>(u8"连连看_1.Bmp"));
}

// The user presses Escape: nothing is chosen.
gboolean pressEscape(gpointer) {
  GtkFileChooserDialog* dialog = openSaveDialog();
  // The search below considers visible windows only, so a dialog not yet mapped would not be
  // found.
  if (!dialog || !gtk_widget_get_mapped(GTK_WIDGET(dialog))) return G_SOURCE_CONTINUE;
  // The name is a regular expression, anchored to match the title set in the test and nothing
  // longer. Waiting for the focus makes sure that Escape goes to the dialog.
  xdotool("search --onlyvisible --name '^gb-save-test$' windowfocus --sync key Escape");
  return G_SOURCE_REMOVE;
}

TEST_F(SaveDialogTest, CancelledWithEscapeChoosesNothing) {
  WindowHandle owner = topLevel({50, 50, 200, 100});
  g_timeout_add(300, pressEscape, nullptr);
  SaveDialogSpec spec;
  spec.title = "gb-save-test";
  spec.filterName = "Bmp";
  spec.filterPattern = "*.Bmp";
  spec.defaultExtension = "Bmp";
  EXPECT_FALSE(backend->saveFileDialog(owner, spec));
  // The dialog must be off the screen as well, not just answered.
  EXPECT_FALSE(openSaveDialog());
}

}  // namespace
}  // namespace gb::platform::test
