// Site storage on the real engine: what a page of the site stored is read
// through the hidden page of its origin, a change is seen by the site's next
// page, a change that does not fit changes nothing, and another origin's
// storage in the same folder is neither read nor touched.
#include <unistd.h>

#include <filesystem>

#include "backend_fixture.h"
#include "support/local_server.h"

namespace gb::platform::test {
namespace {

namespace fs = std::filesystem;

// Save names are UTF-8 (the test's plain literals are GBK).
std::string u8s(std::u8string_view text) { return {text.begin(), text.end()}; }

class SiteStorageTest : public GtkBackendTest {
 protected:
  void SetUp() override {
    GtkBackendTest::SetUp();
    folder = fs::temp_directory_path() / ("gb-site-storage-" + std::to_string(getpid()));
    fs::remove_all(folder);
    window = topLevel({40, 40, 420, 320}, "gb-storage-test");
  }
  void TearDown() override {
    if (backend) backend->destroyWindow(window);
    GtkBackendTest::TearDown();
    fs::remove_all(folder);
  }

  // What the site's page found under "mark" (it then stores "kept" there).
  std::string pageSees() {
    BrowserSpec spec;
    spec.parent = window;
    spec.rect = {10, 10, 400, 300};
    spec.websiteData = folder;
    std::string seen;
    spec.events.aboutToNavigate = [&seen](const NavigationRequest& request, bool&) {
      if (const std::size_t at = request.address.find("/seen/"); at != std::string::npos)
        seen = request.address.substr(at + 6);
    };
    const WindowHandle view = backend->createBrowser(spec);
    if (!backend->navigate(view, site.url("/storage"))) return "no navigation";
    waitFor([&] { return !seen.empty(); }, 15000);
    backend->destroyWindow(view);
    return seen.empty() ? "nothing reported" : seen;
  }

  std::optional<std::vector<StorageItem>> read(const std::string& origin, const std::string& prefix = "") {
    return backend->readSiteStorage(folder, origin, prefix);
  }

  fs::path folder;
  WindowHandle window = 0;
  gb::test::LocalServer site{[](httplib::Server& server) {
    server.Get("/storage", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("<html><body><script>const had=localStorage.getItem('mark');"
                           "localStorage.setItem('mark','kept');"
                           "location.href='/seen/'+(had||'nothing');</script></body></html>",
                           "text/html");
    });
    server.Get(".*", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("<html><body>any</body></html>", "text/html");
    });
  }};
};

TEST_F(SiteStorageTest, ReadsAndChangesWhatTheSitesPagesSee) {
  const std::string origin = site.address();
  ASSERT_EQ(pageSees(), "nothing");
  EXPECT_EQ(read(origin), (std::vector<StorageItem>{{"mark", "kept"}}));

  // A key with Chinese, quotes and a backslash, and a removal, in one change.
  const std::string odd = u8s(u8"127.0.0.1/游戏/\"x\"\\y");
  ASSERT_EQ(backend->changeSiteStorage(folder, origin, {{odd, "AAEC"}, {"127.0.0.1/b", ""}}, {"mark"}),
            StorageOutcome::Done);
  EXPECT_EQ(read(origin, "127.0.0.1/"), (std::vector<StorageItem>{{odd, "AAEC"}, {"127.0.0.1/b", ""}}));
  EXPECT_EQ(pageSees(), "nothing") << "the page still saw the removed key";

  // More than the engine keeps for a site: nothing of the change stays.
  const auto before = read(origin);
  ASSERT_TRUE(before);
  EXPECT_EQ(backend->changeSiteStorage(folder, origin, {{"127.0.0.1/c", "1"}, {"big", std::string(6 << 20, 'x')}},
                                       {"127.0.0.1/b"}),
            StorageOutcome::Full);
  EXPECT_EQ(read(origin), before);

  // Another origin in the same folder has storage of its own.
  const std::string other = "http://localhost:" + std::to_string(site.port());
  EXPECT_EQ(read(other), std::vector<StorageItem>{});
  ASSERT_EQ(backend->changeSiteStorage(folder, other, {{"o", "1"}}, {}), StorageOutcome::Done);
  EXPECT_EQ(read(origin), before);
  EXPECT_FALSE(backend->readSiteStorage({}, origin, "")) << "a browser without a folder keeps no site storage";
}

}  // namespace
}  // namespace gb::platform::test
