// Tests that https:// addresses go out over TLS: a local TLS server with a
// self-signed certificate made for the test by the openssl program, trusted
// through setTrustedCertificates.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "net/http_client.h"
#include "support/local_server.h"
#include "support/server_log.h"

extern char** environ;

namespace gb {
namespace {

// Runs a program directly (no shell); true when it exits with 0.
bool runProgram(std::vector<std::string> arguments) {
  // These pointers lead into the strings of the by-value parameter, so the vector must not change
  // until the spawn call returns. The closing null marks the end of the list.
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns an error number instead of setting errno. On failure there is no child to
  // wait for.
  if (spawned != 0) return false;
  int status = 0;
  // Waiting also reaps the child. One killed by a signal counts as a failure, since WIFEXITED is
  // then false.
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class HttpsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test runs going on at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("gb-https-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    made = runProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                       "-keyout", (folder / "key.pem").string(), "-out", (folder / "cert.pem").string()});
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

  void SetUp() override {
    // The skip returns from SetUp, so site stays null and the test body does not run.
    if (!made) GTEST_SKIP() << "the openssl program could not make a certificate";
    std::string cert = (folder / "cert.pem").string(), key = (folder / "key.pem").string();
    site = std::make_unique<test::LocalServer>(
        std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()),
        [this](httplib::Server& s) {
          s.Get(".*", [this](const httplib::Request& q, httplib::Response& r) {
            log.record(q);
            r.set_content("secret " + q.target, "text/plain");
          });
        },
        "https");
    setTrustedCertificates(cert);
  }
  // The trust setting outlives the fixture object, so it is reset here for later tests.
  void TearDown() override { setTrustedCertificates(""); }

  static inline std::filesystem::path folder;
  static inline bool made = false;
  // Declared before site and so destroyed after it: the server's handler writes to this log.
  test::ServerLog log;
  std::unique_ptr<test::LocalServer> site;
};

TEST_F(HttpsTest, AnHttpsAddressIsFetchedOverTls) {
  EXPECT_EQ(httpRequest(site->url("/safe?q=1")), "secret /safe?q=1");
  auto seen = log.last();
  EXPECT_EQ(seen.header("Host"), "127.0.0.1:" + std::to_string(site->port()));
  EXPECT_EQ(seen.header("Referer"), site->url("/safe?q=1"));
  EXPECT_EQ(fetchWholeFile(site->url("/GameBox/Up.Txt")), "secret /GameBox/Up.Txt");
}

TEST_F(HttpsTest, AnUntrustedCertificateIsRefused) {
  // Takes back the trust SetUp gave. The empty log below shows that no request reached the
  // handler.
  setTrustedCertificates("");
  EXPECT_EQ(httpRequest(site->url("/safe")), "");
  EXPECT_EQ(fetchWholeFile(site->url("/safe")), "");
  EXPECT_EQ(log.count(), 0u);
}

// The plain scheme still goes out in the clear: a TLS server cannot read it.
TEST_F(HttpsTest, ThePlainSchemeIsNotUpgraded) {
  // Swaps the five letters "https" for "http" and keeps host and port, so the plain request
  // reaches the same TLS server.
  std::string plain = site->url("/x").replace(0, 5, "http");
  EXPECT_EQ(httpRequest(plain), "");
  EXPECT_EQ(log.count(), 0u);
}

}  // namespace
}  // namespace gb
