// A game's saves: which stored saves are the game's, where imported files
// go, what chosen files and folders offer, and the saves window doing it on
// the headless backend's site storage.
#include "player/game_saves.h"

#include <gtest/gtest.h>

#include <fstream>

#include "actions_fixture.h"
#include "base/encoding.h"
#include "base/host_settings.h"
#include "catalogue/durable_file.h"
#include "catalogue/save_archive.h"
#include "catalogue/shared_object_file.h"
#include "player/player_window_parts.h"
#include "player/saves_window.h"
#include "skin/skin_lookup.h"

namespace gb {
namespace {

// Save names and texts are UTF-8 (the test's plain literals are GBK).
std::string u8s(std::u8string_view text) { return {text.begin(), text.end()}; }

// An unreadable input gives an empty string and no failure here, so it shows only through the
// caller's own expectations.
std::string input(const std::string& name) {
  return readWholeFile(std::filesystem::path(GB_TEST_INPUTS) / "saves" / name).value_or("");
}

// Builds the bytes of a valid save holding a single number field, n. The name is stored inside the
// file, and imports go by that name. With the name "starts" the file is 41 bytes long, the size
// the saves window test looks for.
std::string counter(double n, const std::string& name = "starts") {
  return writeSharedObjectFile(name, {{"n", SolValueKind::Number, n, false, {}}});
}

// Reads back the first field of a save made by counter. Bytes that are no save, or a save without
// fields, give -1, so tests use counters that are not negative.
double counterOf(const std::string& bytes) {
  const SolRead read = readSharedObjectFile(bytes);
  return read.file && !read.file->fields.empty() ? read.file->fields[0].number : -1;
}

// The origin keeps the port and selects the site storage; the host has none and begins the storage
// keys. The last part of moviePath is the movie itself, and the parts before it are the folders
// whose saves it shares.
const SaveSpace kSpace{"http://127.0.0.1:8080", "127.0.0.1", {"flash", "x", "3.swf"}};

TEST(GameSaves, SaveSpaceOfAnAddress) {
  // The rows fix what is kept: scheme and host become lower case while the path keeps its case,
  // query and fragment go, a user name goes, and a port stays in the origin only. Without a space
  // are pages that are no .swf, addresses that are not http or https, and the empty address.
  struct Case {
    const char* address;
    std::optional<SaveSpace> space;
  } cases[] = {
      {"http://127.0.0.1:8080/flash/x/3.swf", kSpace},
      {"HTTP://Games.Test/a/b.SWF?x=1#top", SaveSpace{"http://games.test", "games.test", {"a", "b.SWF"}}},
      {"https://user@games.test:8443/g.swf", SaveSpace{"https://games.test:8443", "games.test", {"g.swf"}}},
      {"http://games.test/index.html", std::nullopt},
      {"file:///tmp/g.swf", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<SaveSpace> space = saveSpaceOf(c.address);
    // Must be an assertion that stops the test, since the lines below dereference both values.
    ASSERT_EQ(space.has_value(), c.space.has_value()) << c.address;
    if (!space) continue;
    EXPECT_EQ(space->origin, c.space->origin) << c.address;
    EXPECT_EQ(space->host, c.space->host) << c.address;
    EXPECT_EQ(space->moviePath, c.space->moviePath) << c.address;
  }
}

TEST(GameSaves, OnlyTheGamesOwnAndSharedSavesAreFound) {
  const std::string save = toBase64(counter(5));
  // A key is host, folder path and save name joined by slashes, and the value is the save in
  // Base64. The root folder has an empty path, hence the double slash before "root". Entries that
  // do not decode, or decode to something that is no save, are left out silently.
  const std::vector<platform::StorageItem> items = {
      {"127.0.0.1/flash/x/3.swf/starts", save},   // its own
      {"127.0.0.1/flash/x/3.swf/broken", toBase64("not a save")},
      {"127.0.0.1/flash/x/3.swf/notbase64", "%%%"},
      {"127.0.0.1/flash/x/4.swf/starts", save},   // another movie of the folder
      {"127.0.0.1/flash/x/3.swf.bak/starts", save},
      {"127.0.0.1/flash/shared", save},           // a folder above: shared
      {"127.0.0.1//root", save},                  // the site's root folder
      {"other.host/flash/x/3.swf/starts", save},  // another host
      {"advertMark", "advertMark"},
  };
  // The result runs from the root folder down to the movie, not in the order of the items, so the
  // movie's own save is last and saves.back() below is the one holding 5.
  const std::vector<GameSave> saves = gameSavesAmong(kSpace, items);
  std::vector<std::pair<std::string, bool>> found;
  for (const GameSave& s : saves) found.emplace_back(s.key, s.own);
  EXPECT_EQ(found, (std::vector<std::pair<std::string, bool>>{
                       {"127.0.0.1//root", false}, {"127.0.0.1/flash/shared", false}, {"127.0.0.1/flash/x/3.swf/starts", true}}));
  EXPECT_EQ(counterOf(saves.back().bytes), 5);
  // saveKey must build the very keys the search recognises, the double slash for the root folder
  // included, or imported saves would not be found again.
  EXPECT_EQ(saveKey(kSpace, kSpace.moviePath, "starts"), "127.0.0.1/flash/x/3.swf/starts");
  EXPECT_EQ(saveKey(kSpace, {}, "root"), "127.0.0.1//root");
}

TEST(GameSaves, Base64RoundTripsAndRefusesJunk) {
  // Lengths 0 to 3 cover each padding: one byte ends in two signs, two bytes in one, three in
  // none. The four-byte string is given its length because it begins with a zero byte.
  for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                                  std::string("\x00\xFF\x10\x80", 4), input("scores_amf3.sol")})
    EXPECT_EQ(fromBase64(toBase64(bytes)), bytes);
  EXPECT_EQ(toBase64("starts"), "c3RhcnRz");
  // In turn: a missing padding sign, a letter after padding, too much padding, foreign characters,
  // and a second block after a padded one. Each must be refused whole, not decoded as far as it
  // goes.
  for (const char* junk : {"abc", "ab=c", "a===", "@@@@", "YQ==YQ=="}) EXPECT_FALSE(fromBase64(junk)) << junk;
}

TEST(GameSaves, ImportPlacesFilesByTheTreeTheyCameIn) {
  const std::string good = counter(7);
  // The keys are the expected plan.set in order; otherGames and broken count the files left out.
  struct Case {
    const char* what;
    std::vector<OfferedFile> files;
    std::vector<std::string> keys;
    int otherGames, broken;
  };
  // A folder named like the movie, here 3.swf, marks a file as this game's, and the save moves to
  // this game's host and path. So of the old plug-in's three files one is taken, while the one
  // under 9.swf and the one under no movie count as 2 of other games. In the program's own export
  // the shared save lies in a folder above the movie and keeps its place.
  const Case cases[] = {
      {"loose files go to the movie's own path", {{"starts.sol", good}, {"other.sol", counter(1, "other")}},
       {"127.0.0.1/flash/x/3.swf/starts", "127.0.0.1/flash/x/3.swf/other"}, 0, 0},
      {"the name inside the file counts, not the file's", {{"starts (2).sol", good}},
       {"127.0.0.1/flash/x/3.swf/starts"}, 0, 0},
      {"an old plug-in's tree: only this movie's saves, from any site",
       {{"#SharedObjects/X1/old.example/games/3.swf/starts.sol", good},
        {"#SharedObjects/X1/old.example/games/9.swf/starts.sol", good},
        {"#SharedObjects/X1/old.example/loose.sol", good}},
       {"127.0.0.1/flash/x/3.swf/starts"}, 2, 0},
      {"the program's own export, shared saves included",
       {{"127.0.0.1/flash/x/3.swf/starts.sol", good}, {"127.0.0.1/flash/shared.sol", counter(2, "shared")},
        {"127.0.0.1/flash/x/4.swf/starts.sol", good}},
       {"127.0.0.1/flash/x/3.swf/starts", "127.0.0.1/flash/shared"}, 1, 0},
      {"broken files are counted, not taken", {{"a.sol", "junk"}, {"b.sol", input("deep_nesting.sol")}, {"c.sol", good}},
       {"127.0.0.1/flash/x/3.swf/starts"}, 0, 2},
      {"a later file of the same save wins", {{"one/starts.sol", counter(1)}, {"two/starts.sol", counter(2)}},
       {"127.0.0.1/flash/x/3.swf/starts"}, 0, 0},
  };
  for (const Case& c : cases) {
    const ImportPlan plan = planImport(kSpace, c.files);
    std::vector<std::string> keys;
    for (const platform::StorageItem& item : plan.set) keys.push_back(item.key);
    EXPECT_EQ(keys, c.keys) << c.what;
    EXPECT_EQ(plan.otherGames, c.otherGames) << c.what;
    EXPECT_EQ(plan.broken, c.broken) << c.what;
  }
  // cases[5] offers the same save twice, with 1 and then 2. The key appears once and must hold 2.
  // Both this and cases[4] below go by position, so a row inserted before them shifts what they
  // test.
  const ImportPlan later = planImport(kSpace, cases[5].files);
  EXPECT_EQ(counterOf(*fromBase64(later.set[0].value)), 2);
  // Two files of that row are broken; the name reported is that of the first in the order offered.
  EXPECT_EQ(planImport(kSpace, cases[4].files).firstBroken, "a.sol");
}

// Gives each test a new temporary folder to fill with files to offer, and removes it with its
// contents afterwards.
class OfferedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so it needs a writable string, and root is set from
    // that string only once the folder exists.
    std::string pattern = (std::filesystem::temp_directory_path() / "gb-offer-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  // remove_all deletes a symbolic link itself and not what it points to. This matters because one
  // test puts a link to "/" inside the folder.
  void TearDown() override { std::filesystem::remove_all(root); }
  void write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::filesystem::path root;
};

TEST_F(OfferedFiles, FoldersZipsAndFiles) {
  const std::filesystem::path tree = root / "#SharedObjects";
  write(tree / "X1/old.example/games/3.swf/starts.sol", counter(3));
  write(tree / "X1/old.example/games/3.swf/notes.txt", "not a save");
  std::filesystem::create_directory_symlink("/", tree / "X1/link");  // never followed
  write(root / "loose.SOL", counter(4));
  const std::filesystem::path zip = std::filesystem::path(GB_TEST_INPUTS) / "saves" / "shared_objects_tree.zip";
  // Results come in the order chosen: the folder, the loose file, then the zip. Paths from a
  // folder begin with that folder's own name, which lets the import see the tree. The ending
  // counts in either case, so loose.SOL is offered while notes.txt is passed over.
  const Offer offer = offeredFiles({tree, root / "loose.SOL", zip});
  ASSERT_EQ(offer.problem, Offer::None);
  std::vector<std::string> paths;
  for (const OfferedFile& file : offer.files) paths.push_back(file.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"#SharedObjects/X1/old.example/games/3.swf/starts.sol", "loose.SOL",
                                             "#SharedObjects/ABCD1234/old.example/games/3.swf/starts.sol",
                                             "#SharedObjects/ABCD1234/old.example/games/9.swf/starts.sol"}));
}

TEST_F(OfferedFiles, HostileAndHugeOffersAreRefusedWhole) {
  const std::filesystem::path inputs = std::filesystem::path(GB_TEST_INPUTS) / "saves";
  write(root / "many/a.sol", counter(1));
  // Each file is exactly as large as a save may be, so none is too large alone; it is the nine
  // together that exceed what one offer may hold.
  for (int i = 0; i < 9; ++i) write(root / "huge" / (std::to_string(i) + ".sol"), std::string(kMaxSolBytes, 'x'));
  // The row with "many" and "huge" starts with a good save on purpose: once a later choice fails,
  // even files already read must not be offered.
  const std::pair<std::vector<std::filesystem::path>, Offer::Problem> cases[] = {
      {{inputs / "climbs_out.zip"}, Offer::ClimbingArchive},
      {{inputs / "absolute_path.zip"}, Offer::ClimbingArchive},
      {{inputs / "bomb.zip"}, Offer::TooMuch},
      {{inputs / "size_lies.zip"}, Offer::BadArchive},
      {{root / "many", root / "huge"}, Offer::TooMuch},
      {{root / "missing.sol"}, Offer::Unreadable},
  };
  for (const auto& [chosen, problem] : cases) {
    const Offer offer = offeredFiles(chosen);
    EXPECT_EQ(offer.problem, problem) << chosen.back();
    EXPECT_TRUE(offer.files.empty()) << chosen.back();
  }
  // One file too large for a save is offered cut, and refused as too large.
  write(root / "big.sol", std::string(kMaxSolBytes + 5, 'x'));
  const Offer big = offeredFiles({root / "big.sol"});
  ASSERT_EQ(big.problem, Offer::None);
  // The cut has to leave more than kMaxSolBytes. Cut to exactly that size, the file would no
  // longer count as too large and would be reported as some other kind of broken file.
  EXPECT_EQ(readSharedObjectFile(big.files.at(0).bytes).problem, SolProblem::TooLarge);
}

// The saves window on the headless backend's storage, with the game shown.
class SavesWindowTest : public test::PlayerActionsTest {
 protected:
  // The game is shown before its storage is filled, which works because the saves are looked up
  // when the saves window opens. The port is part of the origin given to seed but not of the keys.
  void SetUp() override {
    PlayerActionsTest::SetUp();
    shown.address = "http://127.0.0.1:9/flash/x/3.swf";
    showGame(shown);
    webData = dataPath(kGameWebDataFolder);
    // The game's own save, another game's of the same site, another site's.
    seed("http://127.0.0.1:9", {{"127.0.0.1/flash/x/3.swf/starts", toBase64(counter(5))},
                                {"127.0.0.1/flash/x/4.swf/starts", toBase64(counter(9))},
                                {"advertMark", "advertMark"}});
    seed("http://other.test", {{"other.test/flash/x/3.swf/starts", toBase64(counter(1))}});
  }
  void seed(const std::string& origin, const std::vector<platform::StorageItem>& items) {
    // Seeding has to succeed, or later checks that nothing changed would compare empty storages.
    // The assertion returns from this helper only, though the test is still marked as failed.
    ASSERT_EQ(headless->changeSiteStorage(webData, origin, items, {}), platform::StorageOutcome::Done);
  }
  // Returns the first top-level window with exactly this caption, or 0 when there is none; press
  // and closeMessages both rely on the 0.
  WindowHandle windowTitled(const std::string& caption) {
    for (WindowHandle w : headless->topLevelWindows())
      if (headless->caption(w) == caption) return w;
    return 0;
  }
  // Presses the button of that caption in the window of that title.
  void press(const std::string& title, const std::string& caption) {
    const WindowHandle w = windowTitled(title);
    ASSERT_NE(w, 0u) << title;
    // The buttons are drawn by the skin and are no windows of their own, so they are looked up by
    // caption in the skin's record and clicked by position.
    const SkinWindow& skinned = skinRegistry().at(SkinLookup::findWindow(w));
    for (const Button& button : skinned.controls.buttons)
      if (button.caption == caption) {
        // Aims at the middle of the button: with left 10 and width 60 the click lands at 40.
        headless->click(w, button.box.left + button.box.width / 2, button.box.top + button.box.height / 2);
        headless->dispatchPending();
        // The click may have closed the window, so the loop must not go on reading its buttons.
        return;
      }
    FAIL() << "no button " << caption;
  }
  // Messages can stand one behind another, so it presses until none is left. It relies on each
  // press closing one message.
  void closeMessages() {
    while (windowTitled("提示信息")) press("提示信息", "确定");
  }
  std::string listText() {
    const WindowHandle w = windowTitled("游戏存档");
    for (WindowHandle child : headless->children(w))
      if (headless->isEdit(child)) return headless->editText(child);
    return {};
  }
  std::vector<platform::StorageItem> storage(const std::string& origin) { return headless->siteStorage(webData, origin); }
  // Looks only in the shown game's site storage. A missing key and a value that does not decode
  // both give -1, which is how the tests see that a save is gone.
  double storedCounter(const std::string& key) {
    for (const platform::StorageItem& item : storage("http://127.0.0.1:9"))
      if (item.key == key) return counterOf(fromBase64(item.value).value_or(""));
    return -1;
  }
  std::filesystem::path webData;
};

TEST_F(SavesWindowTest, ListsExportsImportsAndDeletesTheGamesSavesOnly) {
  // Kept to the end, to show that export, delete and import all leave the other site's storage
  // alone.
  const auto otherSite = storage("http://other.test");
  showGameSaves(*player);
  // The size is that of the decoded save. Its Base64 text in the storage is 56 characters long.
  EXPECT_NE(listText().find("starts (41 字节)"), std::string::npos) << listText();
  EXPECT_EQ(listText().find("4.swf"), std::string::npos);

  // Export: one zip of the game's one save.
  const std::filesystem::path zip = root / u8s(u8"存档.zip");
  // The answer must be set before the press, because the dialog is asked for while the press is
  // handled.
  headless->setSaveDialogAnswer(zip);
  press("游戏存档", "导出存档");
  // The filter accepts every entry, so a save of another game in the zip would show in the count
  // below.
  const ArchiveRead exported = readArchive(readWholeFile(zip).value_or(""), [](std::string_view) { return true; });
  ASSERT_EQ(exported.entries.size(), 1u);
  // The path is the storage key plus .sol, the form from which an import finds the save's place
  // again.
  EXPECT_EQ(exported.entries[0].path, "127.0.0.1/flash/x/3.swf/starts.sol");
  EXPECT_EQ(counterOf(exported.entries[0].bytes), 5);
  closeMessages();

  // Delete, after asking: only the game's own save goes, and the game restarts.
  const std::size_t startsBefore = headless->browserInfo(handles().gameBrowser)->navigations.size();
  press("游戏存档", "删除存档");
  EXPECT_EQ(storedCounter("127.0.0.1/flash/x/3.swf/starts"), 5) << "nothing goes before the answer";
  press("提示信息", "确定");
  EXPECT_EQ(storedCounter("127.0.0.1/flash/x/3.swf/starts"), -1);
  EXPECT_EQ(storedCounter("127.0.0.1/flash/x/4.swf/starts"), 9);
  EXPECT_NE(listText().find("还没有存档"), std::string::npos);
  const std::vector<std::string> starts = headless->browserInfo(handles().gameBrowser)->navigations;
  // The game's page ended before the change (its Flash player writes what
  // it holds as it goes), then the game started again.
  EXPECT_EQ(std::vector<std::string>(starts.begin() + static_cast<std::ptrdiff_t>(startsBefore), starts.end()),
            (std::vector<std::string>{"about:blank", shown.address}));
  closeMessages();

  // Import the export back: the count is there again.
  headless->setOpenDialogAnswer(std::vector<std::filesystem::path>{zip});
  press("游戏存档", "导入文件");
  // An import of good files asks first, as the deletion did, and stores only after this answer.
  press("提示信息", "确定");
  EXPECT_EQ(storedCounter("127.0.0.1/flash/x/3.swf/starts"), 5);
  EXPECT_EQ(storedCounter("127.0.0.1/flash/x/4.swf/starts"), 9);
  EXPECT_EQ(storage("http://other.test"), otherSite);
}

TEST_F(SavesWindowTest, BadImportsChangeNothing) {
  const auto before = storage("http://127.0.0.1:9");
  const std::filesystem::path inputs = std::filesystem::path(GB_TEST_INPUTS) / "saves";
  showGameSaves(*player);
  // Each message is a distinctive part of the expected text, not the whole of it.
  struct Case {
    std::filesystem::path file;
    std::string message;
  } cases[] = {
      {inputs / "climbs_out.zip", "指向其他目录"},
      {inputs / "bomb.zip", "太大"},
      {inputs / "cut_short.sol", "不是完整的存档"},
  };
  for (const Case& c : cases) {
    headless->setOpenDialogAnswer(std::vector<std::filesystem::path>{c.file});
    press("游戏存档", "导入文件");
    // These files are refused before any question is asked, so the newest message is already the
    // refusal and closing it must leave the storage as it was.
    const std::vector<std::string> messages = programMessages();
    ASSERT_FALSE(messages.empty()) << c.file;
    EXPECT_NE(messages.back().find(c.message), std::string::npos) << messages.back();
    closeMessages();
    EXPECT_EQ(storage("http://127.0.0.1:9"), before) << c.file;
  }
  // A full storage: the engine refuses, every key stays as it was.
  const std::filesystem::path save = root / "starts.sol";
  // A valid save whose counter differs from the stored 5, so only the quota can stop the import,
  // and a write that slipped through would change the comparison at the end.
  std::ofstream(save, std::ios::binary) << counter(77);
  // Set only now, after the fixture has stored its saves.
  headless->setStorageQuota(10);
  headless->setOpenDialogAnswer(std::vector<std::filesystem::path>{save});
  press("游戏存档", "导入文件");
  // Unlike the refused files above, this one passes the checks and reaches the question; the
  // refusal comes from the storage once it is confirmed.
  press("提示信息", "确定");
  const std::vector<std::string> messages = programMessages();
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.back().find("已满"), std::string::npos) << messages.back();
  EXPECT_EQ(storage("http://127.0.0.1:9"), before);
}

TEST_F(SavesWindowTest, AnExportThatCannotBeWrittenSaysSo) {
  showGameSaves(*player);
  // A file in a folder nobody may write to, as on a full disk: the write fails.
  headless->setSaveDialogAnswer(std::filesystem::path("/proc/gb-saves-test/saves.zip"));
  press("游戏存档", "导出存档");
  // Checked first because back() on an empty list is undefined.
  ASSERT_FALSE(programMessages().empty());
  EXPECT_NE(programMessages().back().find("没有写成"), std::string::npos) << programMessages().back();
  closeMessages();
}

TEST_F(SavesWindowTest, AGameWithoutSavesOrFlashSaysSo) {
  // No save is seeded for 8.swf, though its folder and site hold saves of other movies, so the
  // list has to come out empty.
  shown.address = "http://127.0.0.1:9/flash/x/8.swf";
  showGame(shown);
  showGameSaves(*player);
  EXPECT_NE(listText().find("还没有存档"), std::string::npos);
  press("游戏存档", "导出存档");
  ASSERT_FALSE(programMessages().empty());
  EXPECT_NE(programMessages().back().find("没有可导出"), std::string::npos);
  closeMessages();
  // With nothing to delete there is no question, only a message, and so no answer is pressed
  // before it is read.
  press("游戏存档", "删除存档");
  EXPECT_NE(programMessages().back().find("没有可删除"), std::string::npos);
  closeMessages();
  // The window is closed before the next one opens, since listText reads the first window with
  // this title and could otherwise find the old one.
  press("游戏存档", "关闭");

  // The address is no .swf and so has no save space; the window still opens and explains this in
  // place of a list.
  shown.address = "http://127.0.0.1:9/games/page.html";
  showGame(shown);
  showGameSaves(*player);
  EXPECT_NE(listText().find("不是 Flash"), std::string::npos);
}

}  // namespace
}  // namespace gb
