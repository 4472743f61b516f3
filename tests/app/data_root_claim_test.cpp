// One copy per data root: the lock, the handover through the local socket,
// and the cases where no handover is possible.
#include "app/data_root_claim.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace gb {
namespace {
using Outcome = DataRootClaim::Outcome;

class DataRootClaimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = std::filesystem::temp_directory_path() /
           ("gamebox-claim-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(base);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
  }
  std::filesystem::path base;
};

TEST_F(DataRootClaimTest, SecondClaimHandsOverToTheServingOwner) {
  std::filesystem::path root = base / "home";  // made on the way
  DataRootClaim first = DataRootClaim::claim(root);
  ASSERT_EQ(first.outcome(), Outcome::Owner);
  std::atomic<int> presented{0};
  first.serve([&presented] { ++presented; });

  for (int start = 1; start <= 2; ++start) {
    DataRootClaim later = DataRootClaim::claim(root, 2000);
    EXPECT_EQ(later.outcome(), Outcome::HandedOver);
    // The listener answers before it presents; wait for the call itself.
    for (int i = 0; i < 200 && presented < start; ++i) ::usleep(1000 * 5);
    EXPECT_EQ(presented, start);
  }
}

TEST_F(DataRootClaimTest, DifferentRootsRunSideBySide) {
  DataRootClaim one = DataRootClaim::claim(base / "one");
  DataRootClaim two = DataRootClaim::claim(base / "two");
  EXPECT_EQ(one.outcome(), Outcome::Owner);
  EXPECT_EQ(two.outcome(), Outcome::Owner);
  EXPECT_NE(one.socketName(), two.socketName());
}

TEST_F(DataRootClaimTest, TheRootIsFreeAgainOnceTheOwnerEnds) {
  std::filesystem::path root = base / "home";
  {
    DataRootClaim first = DataRootClaim::claim(root);
    ASSERT_EQ(first.outcome(), Outcome::Owner);
    first.serve([] {});
  }
  EXPECT_FALSE(std::filesystem::exists(root / "gamebox.sock"));
  DataRootClaim next = DataRootClaim::claim(root, 0);
  EXPECT_EQ(next.outcome(), Outcome::Owner);
}

// A copy that was killed leaves its socket file; the lock went with it.
TEST_F(DataRootClaimTest, ACrashedCopysSocketFileDoesNotBlockTheNextStart) {
  std::filesystem::path root = base / "home";
  std::filesystem::create_directories(root);
  pid_t child = ::fork();
  if (child == 0) {
    DataRootClaim crashed = DataRootClaim::claim(root);
    crashed.serve([] {});
    ::_exit(crashed.outcome() == Outcome::Owner ? 0 : 1);  // no destructor runs
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(std::filesystem::exists(root / "gamebox.sock"));

  DataRootClaim next = DataRootClaim::claim(root, 0);
  ASSERT_EQ(next.outcome(), Outcome::Owner);
  std::atomic<bool> presented{false};
  next.serve([&presented] { presented = true; });
  EXPECT_EQ(DataRootClaim::claim(root, 2000).outcome(), Outcome::HandedOver);
}

// The owner is still coming up: it holds the lock but listens only later.
TEST_F(DataRootClaimTest, ALaterStartWaitsForAnOwnerThatIsComingUp) {
  std::filesystem::path root = base / "home";
  DataRootClaim first = DataRootClaim::claim(root);
  ASSERT_EQ(first.outcome(), Outcome::Owner);
  std::thread late([&first] {
    ::usleep(1000 * 200);
    first.serve([] {});
  });
  // The connection waits in the socket's queue until the owner serves.
  DataRootClaim later = DataRootClaim::claim(root, 3000);
  late.join();
  EXPECT_EQ(later.outcome(), Outcome::HandedOver);
}

TEST_F(DataRootClaimTest, AnOwnerThatNeverAnswersLeavesTheRootBusy) {
  std::filesystem::path root = base / "home";
  DataRootClaim first = DataRootClaim::claim(root);
  ASSERT_EQ(first.outcome(), Outcome::Owner);
  // Not serving and its socket gone: nobody answers.
  std::filesystem::remove(root / "gamebox.sock");
  EXPECT_EQ(DataRootClaim::claim(root, 100).outcome(), Outcome::Busy);
}

// A root too long for a socket path uses an abstract socket named after it.
TEST_F(DataRootClaimTest, ALongRootHandsOverThroughAnAbstractSocket) {
  std::filesystem::path root = base / std::string(120, 'x') / "数据";
  DataRootClaim first = DataRootClaim::claim(root);
  ASSERT_EQ(first.outcome(), Outcome::Owner);
  EXPECT_EQ(first.socketName().front(), '@');
  first.serve([] {});
  EXPECT_EQ(DataRootClaim::claim(root, 2000).outcome(), Outcome::HandedOver);
  EXPECT_EQ(DataRootClaim::claim(base / std::string(120, 'y'), 0).outcome(), Outcome::Owner);
}

TEST_F(DataRootClaimTest, ARootThatCannotHoldALockIsUnguarded) {
  std::filesystem::path file = base / "plain-file";
  std::ofstream(file) << "x";
  EXPECT_EQ(DataRootClaim::claim(file, 0).outcome(), Outcome::Unguarded);
}

// Many starts at once: exactly one keeps the root, every other hands over.
TEST_F(DataRootClaimTest, StartsAtOnceLeaveExactlyOneOwner) {
  std::filesystem::path root = base / "home";
  std::vector<pid_t> children;
  for (int i = 0; i < 4; ++i) {
    pid_t child = ::fork();
    if (child == 0) {
      DataRootClaim claim = DataRootClaim::claim(root, 3000);
      if (claim.outcome() == Outcome::Owner) {
        claim.serve([] {});
        ::usleep(1000 * 1500);  // long enough for the others
        ::_exit(10);
      }
      ::_exit(claim.outcome() == Outcome::HandedOver ? 20 : 30);
    }
    children.push_back(child);
  }
  int owners = 0, handedOver = 0;
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    owners += WEXITSTATUS(status) == 10;
    handedOver += WEXITSTATUS(status) == 20;
  }
  EXPECT_EQ(owners, 1);
  EXPECT_EQ(handedOver, 3);
}

}  // namespace
}  // namespace gb
