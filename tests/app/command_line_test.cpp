// The command line: no arguments runs the program, --help and --version
// answer on standard output with exit code 0, anything else is refused on
// standard error with exit code 2 and nothing on standard output.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/product.h"

namespace gb {
namespace {
using Kind = CommandLineAnswer::Kind;

CommandLineAnswer answerTo(std::vector<std::string_view> arguments) { return readCommandLine(arguments); }

TEST(CommandLineTest, NoArgumentsRunsTheProgramSilently) {
  CommandLineAnswer answer = answerTo({});
  EXPECT_EQ(answer.kind, Kind::Run);
  EXPECT_EQ(answer.out, "");
  EXPECT_EQ(answer.err, "");
}

TEST(CommandLineTest, VersionIsTheProductVersionWithoutItsCaptionPrefix) {
  CommandLineAnswer answer = answerTo({"--version"});
  EXPECT_EQ(answer.kind, Kind::Version);
  EXPECT_EQ(answer.exitCode, 0);
  EXPECT_EQ(answer.out, "gamebox 1.0.0\n");
  EXPECT_EQ(answer.err, "");
  EXPECT_EQ("Ver: " + std::string(versionNumber()), productVersion);
}

TEST(CommandLineTest, HelpNamesBothOptionsAndEverySetting) {
  CommandLineAnswer answer = answerTo({"--help"});
  EXPECT_EQ(answer.kind, Kind::Help);
  EXPECT_EQ(answer.exitCode, 0);
  EXPECT_EQ(answer.err, "");
  EXPECT_TRUE(answer.out.starts_with("Usage: gamebox [--help | --version]\n")) << answer.out;
  for (const char* setting : {"GAMEBOX_HOME", "GAMEBOX_VENDOR_SITE", "GAMEBOX_CATALOGUE_SITE", "GAMEBOX_OPENER",
                              "GAMEBOX_KEPT_GAMES_MB", "GAMEBOX_PREPARE_GAMES", "GAMEBOX_RENDERER",
                              "GAMEBOX_RUFFLE_DIR", "GAMEBOX_SERIAL_FETCH", "gamebox(1)"})
    EXPECT_NE(answer.out.find(setting), std::string::npos) << setting;
}

struct RefusedCase {
  std::vector<std::string_view> arguments;
  std::string shownInMessage;  // what the message must quote
};

TEST(CommandLineTest, EveryOtherCommandLineIsRefusedWithExitCodeTwo) {
  const RefusedCase cases[] = {
      {{"--verbose"}, "unknown argument '--verbose'"},
      {{"-h"}, "unknown argument '-h'"},
      {{"--Version"}, "unknown argument '--Version'"},
      {{"--version="}, "unknown argument '--version='"},
      {{"version"}, "unknown argument 'version'"},
      {{""}, "unknown argument ''"},
      {{"--"}, "unknown argument '--'"},
      // A game's address dropped on the program, or a file name.
      {{"http://127.0.0.1:18617/Game/1.swf"}, "unknown argument 'http://127.0.0.1:18617/Game/1.swf'"},
      // GBK bytes of "连连看" stay as given; control characters are spelt out.
      {{"\xC1\xAC\xC1\xAC\xBF\xB4"}, "unknown argument '\xC1\xAC\xC1\xAC\xBF\xB4'"},
      {{"a\nb\x1b[2J"}, "unknown argument 'a\\x0Ab\\x1B[2J'"},
      // An unknown argument beside a known one is named, whichever comes first.
      {{"--version", "--bogus"}, "unknown argument '--bogus'"},
      {{"--bogus", "--help"}, "unknown argument '--bogus'"},
      {{"--help", "--version"}, "at most one argument"},
      {{"--version", "--version"}, "at most one argument"},
  };
  for (const RefusedCase& c : cases) {
    CommandLineAnswer answer = answerTo(c.arguments);
    std::string label = c.shownInMessage;
    EXPECT_EQ(answer.kind, Kind::Refused) << label;
    EXPECT_EQ(answer.exitCode, 2) << label;
    EXPECT_EQ(answer.out, "") << label;
    EXPECT_TRUE(answer.err.starts_with("gamebox: ")) << answer.err;
    EXPECT_NE(answer.err.find(c.shownInMessage), std::string::npos) << answer.err;
    EXPECT_NE(answer.err.find("gamebox --help"), std::string::npos) << answer.err;
    EXPECT_TRUE(answer.err.ends_with("\n")) << answer.err;
  }
}

}  // namespace
}  // namespace gb
