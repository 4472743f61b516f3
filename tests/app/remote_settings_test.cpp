/*
 * Table-driven checks of how the settings text is turned into values and of which version strings
 * announce an update. Each table row carries its input, the expected result and a name; GoogleTest
 * runs one parameterised test body per row and a lambda makes the row's name part of the test
 * name. Plain tests cover the version, the update address and the message texts.
 */
#include "app/remote_settings.h"

#include <gtest/gtest.h>

#include "app/product.h"

namespace gb {
namespace {

// No trailing slash: the default addresses below add paths that begin with one.
constexpr const char* kSite = "http://vendor.test";

// The name must be unique within the table and hold only letters, digits or underscores, since
// GoogleTest builds the test name from it.
struct ParseCase {
  const char* name;
  std::string text;
  RemoteSettings expected;
};

// Arguments follow the member order of RemoteSettings. Swapping the two numbers, or two of the
// addresses, would still compile.
RemoteSettings settings(int seconds, int chance, std::string ad, std::string browse, std::string download) {
  return {seconds, chance, std::move(ad), std::move(browse), std::move(download)};
}

const std::string kContent = std::string(kSite) + "/GameBox/Content.Html";
const std::string kFree = std::string(kSite) + "/GameBox/Free.Html";
const std::string kDownload = std::string(kSite) + "/GameBox/";

// A case prints as its name, so the listed test names stay the same from run to run.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseSettingsText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSettingsText, FillsTheSettingsAndAppliesTheDefaultsInOrder) {
  EXPECT_EQ(parseSettingsText(GetParam().text, kSite).settings, GetParam().expected);
}

// The advertisement address decides whether the numbers get defaults. With an address, a missing
// number stays 0, so an address alone gives 0 and 0. Without one, each zero is replaced by itself:
// time 7 and chance 0 become 7 and 5. The browse and download addresses fall back independently of
// this.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSettingsText,
    ::testing::Values(
        ParseCase{"EmptyTextRunsATenSecondAdvertisementOneTimeInFive", "", settings(10, 5, kContent, kFree, kDownload)},
        ParseCase{"EveryKeyGiven",
                  "广告时间=[15]\r\n广告机率=[3]\r\n广告地址=[http://a/ad]\r\n浏览地址=[http://a/b]\r\n"
                  "下载网站=[http://a/d/]\r\n",
                  settings(15, 3, "http://a/ad", "http://a/b", "http://a/d/")},
        ParseCase{"AnAdvertisementAddressWithoutATimeSwitchesTheAdvertisementOff", "广告地址=[http://a/ad]",
                  settings(0, 0, "http://a/ad", kFree, kDownload)},
        ParseCase{"WithoutAnAdvertisementAddressOnlyZeroNumbersGetDefaults", "广告时间=[7]广告机率=[0]",
                  settings(7, 5, kContent, kFree, kDownload)},
        ParseCase{"APresentButEmptyValueCountsAsMissing", "浏览地址=[]下载网站=[]",
                  settings(10, 5, kContent, kFree, kDownload)},
        ParseCase{"OnlyTheFirstOccurrenceCounts", "广告时间=[1]广告时间=[2]广告地址=[x]广告地址=[y]",
                  settings(1, 0, "x", kFree, kDownload)},
        ParseCase{"KeysStandAnywhereWithTextAround", "junk广告机率=[4]more广告地址=[z]tail",
                  settings(0, 4, "z", kFree, kDownload)},
        ParseCase{"NonNumericNumbersReadAsZero", "广告时间=[abc]广告机率=[]广告地址=[z]",
                  settings(0, 0, "z", kFree, kDownload)},
        ParseCase{"AKeyWithoutAClosingBracketIsEmpty", "广告地址=[http://a/ad", settings(10, 5, kContent, kFree, kDownload)},
        ParseCase{"AValueEndsAtTheFirstClosingBracket", "下载网站=[http://a/]x]",
                  settings(10, 5, kContent, kFree, "http://a/")}),
    [](const auto& info) { return std::string(info.param.name); });

// The blank inside "Ver: 2.0" survives, and a missing version stays empty instead of getting a
// default.
TEST(ParseSettingsText, ReadsTheVersionAndTheUpdateAddressIgnoringAsciiCaseInKeys) {
  SettingsText text = parseSettingsText("软件版本=[Ver: 2.0]更新地址=[http://a/up]", kSite);
  EXPECT_EQ(text.version, "Ver: 2.0");
  EXPECT_EQ(text.updateAddress, "http://a/up");
  EXPECT_TRUE(parseSettingsText("", kSite).version.empty());
}

struct VersionCase {
  const char* name;
  const char* version;
  bool announces;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// VersionCase.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class AnnouncesUpdate : public ::testing::TestWithParam<VersionCase> {};

TEST_P(AnnouncesUpdate, OnlyAVersionStartingWithVThatDiffersAnnouncesAnUpdate) {
  EXPECT_EQ(announcesUpdate(GetParam().version), GetParam().announces) << GetParam().version;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnnouncesUpdate,
    ::testing::Values(VersionCase{"OwnVersion", "Ver: 1.0.0", false},
                      VersionCase{"OwnVersionInCapitals", "VER: 1.0.0", false},
                      VersionCase{"OwnVersionInSmallLetters", "ver: 1.0.0", false},
                      VersionCase{"NewerVersionInSmallLetters", "ver: 1.0.1", true},
                      VersionCase{"OlderVersion", "Ver: 0.9.0", true},
                      VersionCase{"OwnVersionWithoutTheBlank", "Ver:1.0.0", true},
                      VersionCase{"OwnVersionWithATrailingBlank", "Ver: 1.0.0 ", true},
                      VersionCase{"JustTheLetterV", "V", true},
                      VersionCase{"NumberWithoutTheLetterV", "1.0.1", false},
                      VersionCase{"Empty", "", false},
                      VersionCase{"LeadingBlank", " Ver: 1.0.1", false},
                      VersionCase{"ChineseWord", "版本", false}),
    [](const auto& info) { return std::string(info.param.name); });

// EXPECT_STREQ compares the title's characters; EXPECT_EQ on two C strings would compare pointers.
TEST(UpdateMessage, NamesTheProduct) {
  EXPECT_EQ(updateMessageText(), "提示: Plenvo游戏盒子 有新版本,请点击确定后在弹出的页面内下载最新版本!");
  EXPECT_STREQ(updateMessageTitle, "更新提示");
}

}  // namespace
}  // namespace gb
