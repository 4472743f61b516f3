// The help page: sections cut from the game's page, the template around
// them, and nothing active surviving from the remote markup.
#include "player/help_page.h"

#include <gtest/gtest.h>

#include <string>

#include "base/base_texts.h"
#include "player/help_template.h"
#include "player/markup_sanitiser.h"

namespace gb {
namespace {

// A game page cut down to one sample of each section. Stray spaces, an entity, a bold tag and an
// em element beside the type link are there to be dropped, so tidying this markup would weaken the
// expectations below.
const std::string kGamePage =
    "<html><div class=\"game_desc\"><h1>连连看</h1></div>"
    "<p id=\"game_type_id\">类型：<a href=\"/t\" target=\"_blank\">益智</a><em>x</em></p>"
    "<h3>小游戏简介：</h3><p>把 相同 &amp; 的图 <b>连</b>起来</p></div>"
    "<h3>小游戏目标：</h3>消除 全部</div>"
    "<h3>如何开始：</h3>点击 开始</div>"
    "<h3>操作指南：</h3><ul class=\"game_keyboard\"><li><span class=\"ico_c_mouseleft\">左键</span></li></ul></div>"
    "</html>";

// The introduction loses its spaces, the ampersand entity and the bold tags, and the goal follows
// it under the same heading. The controls section keeps its markup, because its classes pick the
// key pictures from the template's style rules. The type is the link's text alone, so the x beside
// it is gone.
TEST(HelpPage, BodyCarriesTheSectionsWithSpacesRemovedFromTheCleanedOnes) {
  EXPECT_EQ(helpPageBody(kGamePage),
            "<B>游戏名称:</B> 连连看</Br></Br>"
            "<B>游戏类型:</B> 益智</Br></Br>"
            "<B>游戏简介:</B> </Br>把相同的图连起来</Br>消除全部</Br></Br>"
            "<B>游戏帮助:</B> </Br>点击开始</Br></Br>"
            "<B>操作帮助:</B> </Br><ul class=\"game_keyboard\"><li><span class=\"ico_c_mouseleft\">左键</span></li></ul>"
            "</div></Br></Br>");
}

// Headings and breaks are written even when nothing was cut. The div end tag after the controls
// heading appears here too, so it comes from the body's own text and not from the page.
TEST(HelpPage, APageWithoutItsSectionsGivesEmptySections) {
  EXPECT_EQ(helpPageBody("<html>404</html>"),
            "<B>游戏名称:</B> </Br></Br><B>游戏类型:</B> </Br></Br><B>游戏简介:</B> </Br></Br></Br></Br>"
            "<B>游戏帮助:</B> </Br></Br></Br><B>操作帮助:</B> </Br></div></Br></Br>");
}

TEST(HelpPage, TheTemplateCarriesTheBodyOnceUnderTheProductsTitle) {
  std::string page = helpPageFromGamePage(kGamePage);
  // This is the template's placeholder text; finding it here would mean the body was not put in
  // its place.
  EXPECT_EQ(page.find("帮助内容"), std::string::npos);
  EXPECT_NE(page.find("<title>游戏帮助 - " + std::string(productName) + "</title>"), std::string::npos);
  // The line break before the first heading shows that the body begins on the placeholder's own
  // line.
  EXPECT_NE(page.find("\r\n<B>游戏名称:</B> 连连看"), std::string::npos);
  EXPECT_TRUE(page.ends_with("</body>\r\n</html>\r\n"));
}

TEST(HelpTemplate, IsAnXhtmlDocumentWithCrLfLinesAndTabIndentedRules) {
  const std::string& t = helpPageTemplate();
  EXPECT_TRUE(t.starts_with("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
                            "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head>\r\n"
                            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\" />\r\n"));
  // Visits each line feed and looks at the byte before it. The assertion stops at the first bare
  // one, so a template with wrong line ends gives one report instead of one per line.
  for (std::size_t at = t.find('\n'); at != std::string::npos; at = t.find('\n', at + 1))
    ASSERT_EQ(t[at - 1], '\r') << "every line ends in CR LF, at byte " << at;
  EXPECT_NE(t.find("body,td,th {\r\n\tfont-size: 14px;\r\n\tcolor: #FFF;\r\n}\r\n"), std::string::npos);
  EXPECT_NE(t.find(".ico_c_wasd {\r\n\tbackground-position: 0px -588px;\r\n\twidth: 52px;\r\n\theight: 30px;\r\n}"),
            std::string::npos);
  // The placeholder stands alone between the body tags; helpPageFromGamePage has to replace
  // exactly this text.
  EXPECT_NE(t.find("<body>\r\n帮助内容\r\n</body>"), std::string::npos);
  // The shared rule of the key pictures comes before .ico_key, the positions after it.
  std::size_t shared = t.find(".ico_full {\r\n\tbackground: url(\"keyboard.png\") no-repeat;");
  std::size_t key = t.find(".ico_key {");
  // Two rules share the selector .ico_full, so the search includes the first declaration to tell
  // them apart.
  std::size_t position = t.find(".ico_full {\r\n\tbackground-position: 0px -674px;");
  // Order matters in CSS: the background shorthand resets the position, so a shared rule placed
  // after the position rules would put the pictures back at the sheet's corner.
  EXPECT_LT(shared, key);
  EXPECT_LT(key, position);
  // A missing position rule gives npos, which is larger than any offset and would pass the
  // comparison above. A missing shared or key rule already fails one of the two comparisons.
  EXPECT_NE(position, std::string::npos);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct SanitiserCase {
  const char* name;
  std::string markup, expected;
};

// Printed by name, so the test list stays the same from run to run.
void PrintTo(const SanitiserCase& c, std::ostream* os) { *os << c.name; }

class Sanitiser : public testing::TestWithParam<SanitiserCase> {};

// Compares the whole output, so harmless markup that gets lost fails just as active markup that
// stays does.
TEST_P(Sanitiser, LeavesNothingThatRuns) { EXPECT_EQ(withoutActiveContent(GetParam().markup), GetParam().expected); }

// Tag, attribute and scheme names match in any case, and addresses are judged after decoding: in
// the third link the entities give a tab and a colon, and the tab does not hide the scheme. A
// refused address costs only its attribute, so the link and its text stay. Scripts and frames go
// with their content, to the end of the input when unclosed, while an unclosed img is kept and
// closed.
INSTANTIATE_TEST_SUITE_P(
    Markup, Sanitiser,
    testing::Values(
        SanitiserCase{"PlainMarkupStays", "<b class=\"x\">游戏</b> a < b", "<b class=\"x\">游戏</b> a < b"},
        SanitiserCase{"ScriptWithContent", "a<script>alert(1)</script>b<SCRIPT src=x></Script >c",
                      "abc"},
        SanitiserCase{"UnclosedScriptRunsToTheEnd", "a<script>alert(1)", "a"},
        SanitiserCase{"ScriptsLookAlikeStays", "<scripts>x</scripts>", "<scripts>x</scripts>"},
        SanitiserCase{"EventHandlers", "<img src=\"k.png\" onerror=\"alert(1)\" ONLOAD=x onclick='y'>",
                      "<img src=\"k.png\">"},
        SanitiserCase{"JavascriptAddresses",
                      "<a href=\"javascript:alert(1)\">1</a><a href=' JaVaScRiPt:x'>2</a>"
                      "<a href=\"java&#x09;script&colon;x\">3</a><a href=\"&#106;avascript:x\">4</a>",
                      "<a>1</a><a>2</a><a>3</a><a>4</a>"},
        SanitiserCase{"OtherActiveSchemes", "<a href=\"vbscript:x\">v</a><img src=\"data:text/html,x\">",
                      "<a>v</a><img>"},
        SanitiserCase{"StyleWithAnAddressOrExpression",
                      "<p style=\"background:url(javascript:x)\">a</p><p style=\"width:expression(x)\">b</p>"
                      "<p style=\"color:red\">c</p>",
                      "<p>a</p><p>b</p><p style=\"color:red\">c</p>"},
        SanitiserCase{"Frames", "<iframe src=\"http://x\">inner</iframe><frameset><frame src=x></frameset>ok",
                      "ok"},
        SanitiserCase{"PluginsBaseMetaLink",
                      "<object data=x><param name=a></object><embed src=x.swf><base href=\"http://x/\">"
                      "<meta http-equiv=\"refresh\" content=\"0;url=http://x\"><link rel=import href=x>ok",
                      "ok"},
        SanitiserCase{"CommentsAndDeclarations", "a<!-- <script>x</script> -->b<!DOCTYPE x>c<?php x ?>d", "abcd"},
        SanitiserCase{"SrcdocAndFormaction", "<button formaction=\"javascript:x\" srcdoc=\"<script>\">b</button>",
                      "<button>b</button>"},
        SanitiserCase{"UnclosedTagRunsToTheEnd", "a<img src=x onerror=alert(1)", "a<img src=x>"},
        SanitiserCase{"SelfClosingTagsStay", "<br/><img src=\"k.png\" />", "<br /><img src=\"k.png\" />"}),
    [](const testing::TestParamInfo<SanitiserCase>& info) { return std::string(info.param.name); });

// Runs the whole path from game page to finished page, using the name and controls sections, whose
// tags reach the page.
TEST(HelpPage, HostileSectionsLeaveNothingActiveInThePage) {
  std::string page = helpPageFromGamePage(
      "<div class=\"game_desc\"><h1><img src=x onerror=alert(1)>名</h1></div>"
      "<h3>操作指南：</h3><a href=\"javascript:alert(1)\">k</a><iframe src=\"http://x\"></iframe>"
      "<script>alert(2)</script></div>");
  // Searches the whole page, template included. The call text is listed as well as the tags, so a
  // script whose tags went but whose content stayed would fail.
  for (const char* active : {"onerror", "javascript:", "<iframe", "<script", "alert("})
    EXPECT_EQ(page.find(active), std::string::npos) << active;
  // The image survives without its handler, which shows that the name was cleaned and not simply
  // left out.
  EXPECT_NE(page.find("<img src=x>名"), std::string::npos);
}

}  // namespace
}  // namespace gb
