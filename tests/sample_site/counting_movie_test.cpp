// The counting game's movie: the action assembler's bytes, and a script whose
// actions decode to its End with every branch landing on an action.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "counting_movie.h"
#include "game_movie.h"
#include "site_catalogue.h"
#include "site_router.h"
#include "swf_actions.h"

namespace gb::sample {
namespace {

// Taking int lets values such as 0xFE be listed without a narrowing error, and appending one at a
// time keeps zero bytes that a C string would end at.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(Avm1Writer, PushesAndBranchesEncodeAsTheFormatSays) {
  Avm1Writer a;
  // The jump back is worked out from the sizes: 6 bytes for pushing "n", 8 for pushing -2, 1 for
  // the add and 5 for each branch, 25 in all. The jump ends at byte 25 and returns to 0, so its
  // offset is -25, or 0xFFE7, stored low byte first. "end" is used before it is placed, so its
  // offset can only be filled in later.
  a.label("top").push("n").push(-2).op(Action::Add2).jumpIf("end").jump("top").label("end");
  EXPECT_EQ(a.finish(), bytes({0x96, 3, 0, 0, 'n', 0,          // push "n"
                               0x96, 5, 0, 7, 0xFE, 0xFF, 0xFF, 0xFF,  // push -2
                               0x47,                            // add
                               0x9D, 2, 0, 5, 0,                // if: over the jump
                               0x99, 2, 0, 0xE7, 0xFF,          // jump: back 25 bytes to the start
                               0}));                            // end
}

struct Decoded {
  std::vector<int> codes;
  std::set<std::size_t> starts;             // where each action starts
  std::vector<std::size_t> branchTargets;   // where each branch lands
  std::vector<std::string> strings;         // pushed strings, in order
  std::size_t end = 0;                      // just past the End action
};

Decoded decode(const std::string& script) {
  Decoded d;
  std::size_t at = 0;
  while (at < script.size()) {
    d.starts.insert(at);
    const int code = static_cast<unsigned char>(script[at++]);
    d.codes.push_back(code);
    if (code == 0) break;
    // Codes below 0x80 are a single byte. The others carry a two-byte length, low byte first, and
    // then that many operand bytes.
    if (code < 0x80) continue;
    const std::size_t length = static_cast<unsigned char>(script[at]) | static_cast<unsigned char>(script[at + 1]) << 8;
    at += 2;
    const std::string operands = script.substr(at, length);
    at += length;
    if (code == 0x99 || code == 0x9D) {
      // The offset is signed: E7 FF reads as -25, a jump backwards.
      const auto offset = static_cast<std::int16_t>(static_cast<unsigned char>(operands[0]) |
                                                    static_cast<unsigned char>(operands[1]) << 8);
      // Offsets count from the end of the branch action, so this relies on the position having
      // moved past the operands already.
      d.branchTargets.push_back(static_cast<std::size_t>(static_cast<std::int64_t>(at) + offset));
    }
    // Type byte 0 marks a string. Dropping that byte and the closing zero leaves the text: the
    // operands 0, 'n', 0 give "n". This reads a push as holding one value.
    if (code == 0x96 && operands[0] == 0) d.strings.push_back(operands.substr(1, operands.size() - 2));
  }
  d.end = at;
  return d;
}

TEST(CountingMovie, ScriptDecodesToItsEndAndEveryBranchLandsOnAnAction) {
  const std::string script = countingScript();
  const Decoded d = decode(script);
  // An End action before the last byte would leave the position short, and a length that runs too
  // far would carry it past the size.
  EXPECT_EQ(d.end, script.size());
  ASSERT_FALSE(d.codes.empty());
  EXPECT_EQ(d.codes.back(), 0);
  ASSERT_EQ(d.branchTargets.size(), 3u);  // "||", the loop's test and its jump back
  // A branch into the middle of an operand is not in the set. The End action's own start is, so
  // branching to it is allowed.
  for (std::size_t target : d.branchTargets) EXPECT_TRUE(d.starts.count(target)) << target;
  // The save is read, counted and flushed before anything is drawn.
  std::vector<std::string> calls;
  // Runs of the same name collapse to one entry, but a name that returns after another one is
  // listed again and fails the comparison. The order is that of the bytes in the script.
  for (const std::string& s : d.strings)
    if (s == "getLocal" || s == "flush" || s == "beginFill" || s == "lineTo" || s == "createTextField")
      if (calls.empty() || calls.back() != s) calls.push_back(s);
  EXPECT_EQ(calls, (std::vector<std::string>{"getLocal", "flush", "beginFill", "lineTo", "createTextField"}));
  EXPECT_NE(std::find(d.strings.begin(), d.strings.end(), "starts"), d.strings.end());
}

TEST(CountingMovie, OneFrameOnTheGamesColourThatRunsTheScript) {
  SampleGame game;
  game.id = "12346";
  game.colour = 0x3366CC;
  const std::string movie = countingMovie(game);
  ASSERT_GE(movie.size(), 21u);
  EXPECT_EQ(movie.substr(0, 4), std::string("FWS") + char(kMovieVersion));
  // A short tag header holds the code times 64 plus the length: 0x0243 is tag 9 with 3 bytes, the
  // colour as red, green and blue.
  const std::string background = bytes({0x43, 0x02, 0x33, 0x66, 0xCC});
  EXPECT_NE(movie.find(background), std::string::npos);
  const std::string script = countingScript();
  // 0x033F is tag 12 with the length field at 63, which means that a four-byte length follows.
  // Only its two low bytes are filled in here, so the script has to stay under 65536 bytes.
  const std::string doAction = bytes({0x3F, 0x03}) + std::string{char(script.size() & 0xFF), char(script.size() >> 8), 0, 0} + script;
  EXPECT_NE(movie.find(background + doAction + bytes({0x40, 0x00, 0x00, 0x00})), std::string::npos)
      << "background, script, show frame, end";
  std::uint32_t length = 0;
  // The file length is stored low byte first in bytes 4 to 7, so it is read from the top byte
  // down.
  for (int i = 7; i >= 4; --i) length = length << 8 | static_cast<unsigned char>(movie[static_cast<std::size_t>(i)]);
  EXPECT_EQ(length, movie.size());
}

TEST(CountingMovie, TheSiteServesItForItsGameOnly) {
  const SiteCatalogue catalogue(20120630);
  const SiteRouter router(catalogue, "http://127.0.0.1:1", {});
  const SampleGame& counting = catalogue.countingGame();
  EXPECT_TRUE(counting.countsStarts);
  EXPECT_EQ(catalogue.newestPage(1).at(SiteCatalogue::kCountingGameIndex), &counting);
  EXPECT_EQ(router.route("/flash/any/" + counting.id + ".swf", "").body, countingMovie(counting));
  const SampleGame* other = catalogue.newestPage(1).front();
  EXPECT_EQ(router.route("/flash/any/" + other->id + ".swf", "").body, gameMovie(*other));
  int counters = 0;
  // The flag adds 0 or 1, so the sum is the number of games that count their starts.
  for (const SampleGame& g : catalogue.games()) counters += g.countsStarts;
  EXPECT_EQ(counters, 1);
}

}  // namespace
}  // namespace gb::sample
