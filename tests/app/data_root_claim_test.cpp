// One copy per data root: the lock, the handover through the local socket,
// and the cases where no handover is possible.
#include "app/data_root_claim.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gb {
namespace {
using Outcome = DataRootClaim::Outcome;

class DataRootClaimTest : public ::testing::Test {
 protected:
  // Short, so that a socket in the test's own private folder fits an address.
  void SetUp() override {
    char made[] = "/tmp/gb-claim-XXXXXX";
    ASSERT_NE(::mkdtemp(made), nullptr);
    base = made;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
  }
  // Private places of the test's own for sockets too long for their root.
  SocketPlaces places() {
    std::filesystem::create_directories(base / "run");
    std::filesystem::create_directories(base / "tmp");
    ::chmod((base / "run").c_str(), 0700);
    ::chmod((base / "tmp").c_str(), 01777);
    return {base / "run", base / "tmp"};
  }
  // A root whose "gamebox.sock" path is exactly length bytes long.
  std::filesystem::path rootWithSocketPathOf(std::size_t length) {
    std::size_t fixed = (base / "r" / "gamebox.sock").native().size() - 1;
    return base / ("r" + std::string(length - fixed - 1, 'x'));
  }
  std::filesystem::path base;
};

bool isSocket(const std::string& file) {
  struct stat seen {};
  return ::lstat(file.c_str(), &seen) == 0 && S_ISSOCK(seen.st_mode);
}

// A connection to the socket at file; -1 when none is made.
int connectTo(const std::string& file) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, file.c_str(), sizeof address.sun_path - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A socket bound and listening at file, never answering.
int bindAt(const std::string& file) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, file.c_str(), sizeof address.sun_path - 1);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << file;
  EXPECT_EQ(::listen(fd, 8), 0);
  return fd;
}

// True once the other end closed fd (within a few seconds).
bool closedByPeer(int fd) {
  pollfd watched{fd, POLLIN, 0};
  char byte;
  return ::poll(&watched, 1, 5000) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

bool waitFor(const std::atomic<int>& count, int atLeast) {
  for (int i = 0; i < 400 && count < atLeast; ++i) ::usleep(1000 * 5);
  return count >= atLeast;
}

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

// sun_path holds 108 bytes with the NUL: 107 fits beside the lock; longer
// paths go to the private folder, never to the abstract namespace.
TEST_F(DataRootClaimTest, SocketPathLengthsAroundTheAddressSize) {
  const SocketPlaces where = places();
  for (std::size_t length : {107u, 108u, 109u, 200u}) {
    SCOPED_TRACE(length);
    std::filesystem::path root = rootWithSocketPathOf(length);
    ASSERT_EQ((root / "gamebox.sock").native().size(), length);
    DataRootClaim first = DataRootClaim::claim(root, 3000, where);
    ASSERT_EQ(first.outcome(), Outcome::Owner);
    std::atomic<int> presented{0};
    first.serve([&presented] { ++presented; });
    const std::string socket = first.socketName();
    if (length < 108) {
      EXPECT_EQ(socket, (root / "gamebox.sock").string());
    } else {
      EXPECT_EQ(std::filesystem::path(socket).parent_path(), base / "run" / "plenvo-gamebox");
      struct stat folder {};
      ASSERT_EQ(::stat((base / "run" / "plenvo-gamebox").c_str(), &folder), 0);
      EXPECT_EQ(folder.st_mode & 0777, 0700u);
    }
    EXPECT_TRUE(isSocket(socket)) << socket;
    DataRootClaim later = DataRootClaim::claim(root, 2000, where);
    EXPECT_EQ(later.outcome(), Outcome::HandedOver);
    EXPECT_EQ(later.socketName(), socket);
    EXPECT_TRUE(waitFor(presented, 1));
  }
}

// Long roots: one socket each, and a root reached through a link is the same
// root. Without $XDG_RUNTIME_DIR the private folder is made in the shared
// temporary folder.
TEST_F(DataRootClaimTest, LongRootsNeverShareASocket) {
  for (bool withRuntime : {true, false}) {
    SCOPED_TRACE(withRuntime);
    SocketPlaces where = places();
    if (!withRuntime) where.runtimeFolder.clear();
    std::filesystem::path one = base / std::string(120, 'x') / "数据";
    std::filesystem::path two = base / std::string(120, 'y') / "数据";
    DataRootClaim first = DataRootClaim::claim(one, 0, where);
    DataRootClaim second = DataRootClaim::claim(two, 0, where);
    ASSERT_EQ(first.outcome(), Outcome::Owner);
    ASSERT_EQ(second.outcome(), Outcome::Owner);
    EXPECT_NE(first.socketName(), second.socketName());
    std::filesystem::path folder = withRuntime ? base / "run" / "plenvo-gamebox"
                                               : base / "tmp" / ("plenvo-gamebox-" + std::to_string(::geteuid()));
    EXPECT_EQ(std::filesystem::path(first.socketName()).parent_path(), folder);
    std::atomic<int> presented{0};
    first.serve([&presented] { ++presented; });
    second.serve([] {});

    std::filesystem::path link = base / "link";
    std::filesystem::remove(link);
    std::filesystem::create_directory_symlink(one, link);
    std::filesystem::path linked = link / std::string(120, 'z') / "..";
    EXPECT_EQ(DataRootClaim::claim(linked, 2000, where).outcome(), Outcome::HandedOver);
    EXPECT_TRUE(waitFor(presented, 1));
  }
}

// Connections that never ask are served beside the later start, and each is
// closed after a short time; more of them than the owner keeps at once close
// the oldest.
TEST_F(DataRootClaimTest, IdleCallersDoNotHoldUpALaterStart) {
  struct Row {
    const char* name;
    int callers;
    std::string sends;  // what each sends before it falls silent
  } rows[] = {
      {"one silent", 1, ""},
      {"sixteen silent", 16, ""},
      {"more than kept at once", DataRootClaim::kMostCallers + 8, ""},
      {"half a request", 16, "pres"},
      {"something else", 16, "hello\n"},
  };
  const SocketPlaces where = places();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (std::filesystem::path root : {base / "home", rootWithSocketPathOf(150)}) {
      DataRootClaim first = DataRootClaim::claim(root, 0, where);
      ASSERT_EQ(first.outcome(), Outcome::Owner);
      std::atomic<int> presented{0};
      first.serve([&presented] { ++presented; });
      std::vector<int> idle;
      for (int i = 0; i < row.callers; ++i) {
        int fd = connectTo(first.socketName());
        ASSERT_GE(fd, 0);
        if (!row.sends.empty()) {
          ASSERT_EQ(::send(fd, row.sends.data(), row.sends.size(), 0), ssize_t(row.sends.size()));
        }
        idle.push_back(fd);
      }
      EXPECT_EQ(DataRootClaim::claim(root, 3000, where).outcome(), Outcome::HandedOver);
      EXPECT_TRUE(waitFor(presented, 1));
      for (int fd : idle) {
        EXPECT_TRUE(closedByPeer(fd));
        ::close(fd);
      }
      EXPECT_EQ(presented, 1);
    }
  }
}

// Something bound the socket's path before the owner came: the owner binds
// its own in its place, and a later start reaches the owner, never the first.
TEST_F(DataRootClaimTest, AHostilePreBoundPathIsTakenOver) {
  const SocketPlaces where = places();
  for (std::filesystem::path root : {base / "home", rootWithSocketPathOf(108), rootWithSocketPathOf(150)}) {
    SCOPED_TRACE(root.string());
    // Where the owner will listen: ask a claim that ends at once.
    std::string socket = DataRootClaim::claim(root, 0, where).socketName();
    ASSERT_FALSE(socket.empty());
    int hostile = bindAt(socket);

    DataRootClaim first = DataRootClaim::claim(root, 0, where);
    ASSERT_EQ(first.outcome(), Outcome::Owner);
    ASSERT_EQ(first.socketName(), socket);
    std::atomic<int> presented{0};
    first.serve([&presented] { ++presented; });
    EXPECT_EQ(DataRootClaim::claim(root, 2000, where).outcome(), Outcome::HandedOver);
    EXPECT_TRUE(waitFor(presented, 1));
    EXPECT_LT(::accept4(hostile, nullptr, nullptr, SOCK_NONBLOCK), 0) << "the later start went to the other socket";
    ::close(hostile);
  }
}

// A place for the private folder that others could enter, or that leads
// elsewhere, is never used: the next place is, or no socket at all (the
// root stays locked; a later start finds it busy).
TEST_F(DataRootClaimTest, PlacesThatAreNotPrivateAreNotUsed) {
  enum class Spoil { FolderOpen, FolderIsALink, FolderOfAnotherUser, RuntimeOpen };
  struct Row {
    const char* name;
    Spoil spoil;
    bool inRuntime;  // spoil the runtime place (else the shared one, with no runtime place)
    ::mode_t openMode = 0755;  // of a folder open to others
  } rows[] = {
      {"runtime folder open to others", Spoil::RuntimeOpen, true},
      {"private folder open to others", Spoil::FolderOpen, true},
      {"private folder is a link", Spoil::FolderIsALink, true},
      {"private folder of another user", Spoil::FolderOfAnotherUser, true},
      {"shared folder open to others", Spoil::FolderOpen, false},
      {"shared folder is a link", Spoil::FolderIsALink, false},
      {"shared folder of another user", Spoil::FolderOfAnotherUser, false},
      // Open to every user though not to the group.
      {"runtime folder open to the world", Spoil::RuntimeOpen, true, 0703},
      {"private folder open to the world", Spoil::FolderOpen, true, 0703},
      {"shared folder open to the world", Spoil::FolderOpen, false, 0701},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(base);
    SocketPlaces where = places();
    if (!row.inRuntime) where.runtimeFolder.clear();
    if (row.spoil == Spoil::FolderOfAnotherUser && ::geteuid() != 0) continue;  // needs chown
    std::filesystem::path folder = row.inRuntime ? base / "run" / "plenvo-gamebox"
                                                 : base / "tmp" / ("plenvo-gamebox-" + std::to_string(::geteuid()));
    std::filesystem::path elsewhere = base / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    ::chmod(elsewhere.c_str(), 0700);
    switch (row.spoil) {
      case Spoil::RuntimeOpen:
        ::chmod((base / "run").c_str(), row.openMode);
        break;
      case Spoil::FolderOpen:
        std::filesystem::create_directories(folder);
        ::chmod(folder.c_str(), row.openMode);
        break;
      case Spoil::FolderIsALink:
        std::filesystem::create_directory_symlink(elsewhere, folder);
        break;
      case Spoil::FolderOfAnotherUser:
        std::filesystem::create_directories(folder);
        ::chmod(folder.c_str(), 0700);
        ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0);
        break;
    }
    std::filesystem::path root = rootWithSocketPathOf(150);
    DataRootClaim first = DataRootClaim::claim(root, 0, where);
    ASSERT_EQ(first.outcome(), Outcome::Owner);
    first.serve([] {});
    if (row.inRuntime) {
      EXPECT_EQ(std::filesystem::path(first.socketName()).parent_path(),
                base / "tmp" / ("plenvo-gamebox-" + std::to_string(::geteuid())));
    } else {
      EXPECT_EQ(first.socketName(), "");
      EXPECT_EQ(DataRootClaim::claim(root, 100, where).outcome(), Outcome::Busy);
    }
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    if (row.spoil != Spoil::FolderIsALink && std::filesystem::is_directory(folder)) {
      EXPECT_TRUE(std::filesystem::is_empty(folder));
    }
  }
}

// Every descriptor of the claim (the lock, the socket, the listener's
// wake-up pipe) is close-on-exec: a program this copy starts (a web process,
// the desktop's browser) holds none of them. A descriptor left inheritable
// on purpose shows that the child's list is read right.
TEST_F(DataRootClaimTest, AProgramStartedByTheOwnerInheritsNoneOfTheClaim) {
  auto openTargets = [](const std::string& folder) {
    std::set<std::string> targets;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::error_code failed;
      std::filesystem::path target = std::filesystem::read_symlink(entry.path(), failed);
      if (!failed) targets.insert(target.string());
    }
    return targets;
  };
  const SocketPlaces where = places();
  for (std::filesystem::path root : {base / "home", rootWithSocketPathOf(150)}) {
    SCOPED_TRACE(root.string());
    std::set<std::string> before = openTargets("/proc/self/fd");
    DataRootClaim first = DataRootClaim::claim(root, 0, where);
    ASSERT_EQ(first.outcome(), Outcome::Owner);
    first.serve([] {});
    std::set<std::string> claimed;
    for (const std::string& target : openTargets("/proc/self/fd"))
      if (!before.contains(target)) claimed.insert(target);
    ASSERT_TRUE(claimed.contains((root / "gamebox.lock").string()));
    ASSERT_GE(claimed.size(), 3u) << "the lock, the socket and the pipe; " << claimed.size() << " " << before.size()  << first.socketName();

    std::filesystem::path inherited = base / "inherited";
    std::ofstream(inherited) << "x";
    int kept = ::open(inherited.c_str(), O_RDONLY);  // no O_CLOEXEC on purpose
    ASSERT_GE(kept, 0);
    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    pid_t child = ::fork();
    if (child == 0) {
      ::dup2(out[1], 1);
      ::execl("/bin/sh", "sh", "-c", "for fd in /proc/$$/fd/*; do readlink \"$fd\"; done", nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    std::string listing;
    char chunk[4096];
    for (ssize_t got; (got = ::read(out[0], chunk, sizeof chunk)) > 0;) listing.append(chunk, got);
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(kept);

    std::set<std::string> childHas;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) childHas.insert(line);
    EXPECT_TRUE(childHas.contains(inherited.string())) << listing;
    for (const std::string& target : claimed) EXPECT_FALSE(childHas.contains(target)) << target;
  }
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
