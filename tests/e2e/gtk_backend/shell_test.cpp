// Shell services of the GTK backend: opening addresses through the opener,
// the clipboard as other programs see it, the screen, the system message box.
#include <gtk/gtk.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>

#include "backend_fixture.h"

namespace gb::platform::test {
namespace {

namespace fs = std::filesystem;

// Children of this process that have exited and were not waited for.
int zombieChildren() {
  int zombies = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) continue;
    std::istringstream fields(line.substr(nameEnd + 2));
    char state = 0;
    long parent = 0;
    fields >> state >> parent;
    if (parent == getpid() && state == 'Z') ++zombies;
  }
  return zombies;
}

class OpenerTest : public GtkBackendTest {
 protected:
  void SetUp() override {
    GtkBackendTest::SetUp();
    recorder.install("gb-opener");
  }
  void TearDown() override {
    recorder.remove();
    GtkBackendTest::TearDown();
  }
  std::string opened() const { return recorder.opened(); }

  std::multiset<std::string> openedLines() {
    std::multiset<std::string> lines;
    std::istringstream text(opened());
    for (std::string line; std::getline(text, line);) lines.insert(line);
    return lines;
  }

  RecordingOpener recorder;
};

TEST_F(OpenerTest, WebAddressesGoToTheOpenerAsOneArgumentWithoutAShell) {
  const std::string tricky = "http://127.0.0.1/a b;touch '" + (recorder.folder / "pwned").string() + "'&x=$(id)";
  EXPECT_TRUE(backend->openAddress("http://127.0.0.1:1/home"));
  EXPECT_TRUE(backend->openAddress("HTTPS://example.test/"));
  EXPECT_TRUE(backend->openAddress(tricky));
  // The openers run side by side, so their lines come in any order.
  std::multiset<std::string> expected = {"http://127.0.0.1:1/home", "HTTPS://example.test/", tricky};
  EXPECT_TRUE(waitFor([&] { return openedLines() == expected; })) << opened();
  EXPECT_FALSE(fs::exists(recorder.folder / "pwned"));
  // The children were reaped: none is left a zombie. (The web processes of
  // the browser tests are children too and keep running, so waitpid cannot
  // tell.)
  EXPECT_TRUE(waitFor([] { return zombieChildren() == 0; }));
}

TEST_F(OpenerTest, OtherAddressesAreRefused) {
  for (const char* address : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://x/", "http://", "-h",
                              "  http://x/"})
    EXPECT_FALSE(backend->openAddress(address)) << address;
  pump(100);
  EXPECT_EQ(opened(), "");
}

TEST_F(OpenerTest, AnOpenerThatCannotRunIsAFailure) {
  setenv("GAMEBOX_OPENER", (recorder.folder / "missing").c_str(), 1);
  EXPECT_FALSE(backend->openAddress("http://127.0.0.1/"));
}

TEST_F(GtkBackendTest, ClipboardHoldsGbkInsideAndUtf8ForOtherPrograms) {
  backend->setClipboardText("\xD6\xD0\xCE\xC4 share");  // "中文 share"
  EXPECT_EQ(backend->clipboardText(), "\xD6\xD0\xCE\xC4 share");
  // Another program reads it while this one serves it.
  auto reader = std::async(std::launch::async, [] { return xdotool("--version >/dev/null; xclip -o -selection clipboard"); });
  ASSERT_TRUE(waitFor([&] { return reader.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(reader.get(), reinterpret_cast<const char*>(u8"中文 share"));
}

TEST_F(GtkBackendTest, ScreenIsTheXvfbScreenAndWithoutPanelsAllOfItIsWorkArea) {
  EXPECT_EQ(backend->screenRect(), (Rect{0, 0, 1280, 1024}));
  EXPECT_EQ(backend->workArea(), (Rect{0, 0, 1280, 1024}));
}

// Finds the open message dialog, checks what it shows and presses OK.
gboolean answerDialog(gpointer seen) {
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next) {
    if (!GTK_IS_MESSAGE_DIALOG(item->data)) continue;
    gchar* text = nullptr;
    g_object_get(item->data, "text", &text, nullptr);
    *static_cast<std::string*>(seen) = std::string(gtk_window_get_title(GTK_WINDOW(item->data))) + "|" + text;
    g_free(text);
    gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_OK);
  }
  g_list_free(toplevels);
  return G_SOURCE_REMOVE;
}

TEST_F(GtkBackendTest, SystemMessageBoxShowsUtf8AndReturnsWhenDismissed) {
  std::string seen;
  g_timeout_add(200, answerDialog, &seen);
  backend->systemMessageBox("\xB8\xFC\xD0\xC2 text", "\xCC\xE1\xCA\xBE");  // "更新 text", "提示"
  EXPECT_EQ(seen, reinterpret_cast<const char*>(u8"提示|更新 text"));
}

}  // namespace
}  // namespace gb::platform::test
