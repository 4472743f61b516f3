/*
 * Writes the help page's template out line by line: head, style rules, then a body with just the
 * placeholder. The rules come from two tables over the same class names, one giving the order of
 * the shared rules and the other each picture's place on the sheet. helpPageTemplate builds the
 * text on its first call and hands out that one string from then on.
 */
#include "player/help_template.h"

#include "base/base_texts.h"
#include "player/player_texts.h"

namespace gb {
namespace {

// Where each key picture lies on keyboard.png, in the order of the page's rules.
struct KeyPicture {
  // Without the leading dot, which build adds for the selector.
  const char* className;
  // Offset of the sheet behind the element: "0px -136px" moves the sheet up by 136 pixels, so the
  // picture that starts at that height shows.
  const char* position;
  const char* width;
};
// A new key picture needs a row here and its name in kSharedRuleOrder; with only the row it would
// have a position but no background picture.
constexpr KeyPicture kKeyPictures[] = {
    {"ico_c_mouseleft", "0px 2px", "18px"},   {"ico_c_mousescroll", "0px -33px", "18px"},
    {"ico_c_mousemove", "0px -68px", "23px"}, {"ico_c_drag", "0px -103px", "23px"},
    {"ico_c_alt", "0px -136px", "38px"},      {"ico_c_enter", "0px -168px", "47px"},
    {"ico_c_shift", "0px -200px", "47px"},    {"ico_c_ctrl", "0px -232px", "38px"},
    {"ico_c_tab", "0px -264px", "38px"},      {"ico_c_end", "0px -296px", "38px"},
    {"ico_c_space", "0px -328px", "77px"},    {"ico_c_left", "0px -360px", "24px"},
    {"ico_c_right", "0px -392px", "24px"},    {"ico_c_up", "0px -424px", "24px"},
    {"ico_c_down", "0px -456px", "24px"},     {"ico_c_lr", "0px -488px", "49px"},
    {"ico_c_ud", "0px -520px", "49px"},       {"ico_c_wasd", "0px -588px", "52px"},
    {"ico_c_arrows", "0px -628px", "52px"},   {"ico_full", "0px -674px", "24px"},
};

// The shared rule of the key pictures names them in this order.
constexpr const char* kSharedRuleOrder[] = {
    "ico_c_mouseleft", "ico_c_mousescroll", "ico_c_mousemove", "ico_c_drag",  "ico_full",
    "ico_c_alt",       "ico_c_enter",       "ico_c_shift",     "ico_c_ctrl",  "ico_c_tab",
    "ico_c_end",       "ico_c_space",       "ico_c_left",      "ico_c_right", "ico_c_up",
    "ico_c_down",      "ico_c_lr",          "ico_c_ud",        "ico_c_wasd",  "ico_c_arrows",
};

constexpr const char* kEol = "\r\n";

// Appends one CSS rule. For "body,td,th" it writes the line "body,td,th {", then a tab and
// "font-size: 14px;" and the like for each declaration, then "}". Declarations are passed without
// their semicolon.
void rule(std::string& out, const std::string& selector, std::initializer_list<const char*> declarations) {
  out.append(selector).append(" {").append(kEol);
  for (const char* declaration : declarations) out.append("\t").append(declaration).append(";").append(kEol);
  out.append("}").append(kEol);
}

std::string build() {
  std::string t;
  t.append("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">")
      .append(kEol);
  t.append("<html xmlns=\"http://www.w3.org/1999/xhtml\">").append(kEol);
  t.append("<head>").append(kEol);
  // Has to name the encoding of the bytes that replace the placeholder, which are GBK; otherwise
  // the browser would show the Chinese text garbled.
  t.append("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\" />").append(kEol);
  t.append("<title>").append(helpPageTitleOpening).append(productName).append("</title>").append(kEol);
  t.append("<style type=\"text/css\">").append(kEol);
  rule(t, "body,td,th", {"font-size: 14px", "color: #FFF"});
  rule(t, "body", {"margin-left: 10px", "margin-top: 10px", "margin-right: 10px", "margin-bottom: 10px",
                   "background-color: #ecefef", "color: #666"});
  rule(t, ".game_keyboard", {"list-style: none", "padding-left: 10px", "margin-bottom: 5px"});
  rule(t, ".game_keyboard ul", {"overflow: hidden", "zoom: 1"});
  rule(t, ".game_keyboard li", {"margin: 5px 10px 0px 0px", "height: 30px", "line-height: 30px", "font-size: 12px",
                                "float: left", "zoom: 1"});
  rule(t, ".game_keyboard li span", {"float: left", "_display: inline"});
  // These rules must come before the position rules below: the background shorthand resets
  // background-position, and between selectors of equal weight the later one wins. The line height
  // of 99em in a box 30px high with hidden overflow pushes the key's text out of sight, leaving
  // the picture. The picture's address is relative, so keyboard.png has to lie in the page's own
  // folder.
  for (const char* name : kSharedRuleOrder)
    rule(t, std::string(".") + name,
         {"background: url(\"keyboard.png\") no-repeat", "height: 30px", "line-height: 99em", "text-indent: 0em",
          "overflow: hidden", "margin-right: 5px", "display: block"});
  // Unlike the picture keys, this one shows its text, drawn over the sheet's picture at 553
  // pixels, hence the small line height, font and colour.
  rule(t, ".ico_key", {"background: url(\"keyboard.png\") no-repeat 0px -553px", "width: 24px", "height: 22px",
                       "text-align: center", "color: rgb(49, 101, 52)", "line-height: 12px", "padding-top: 5px",
                       "font-family: Verdana,Arial,Helvetica,sans-serif", "font-size: 9px", "font-weight: bold",
                       "margin-right: 5px", "display: block"});
  for (const KeyPicture& key : kKeyPictures) {
    // Named strings, because rule receives bare pointers that must stay valid until it returns.
    std::string position = std::string("background-position: ") + key.position;
    std::string width = std::string("width: ") + key.width;
    if (std::string_view(key.className) == "ico_c_wasd")
      rule(t, std::string(".") + key.className, {position.c_str(), width.c_str(), "height: 30px"});
    else
      rule(t, std::string(".") + key.className, {position.c_str(), width.c_str()});
  }
  t.append("</style>").append(kEol);
  t.append("</head>").append(kEol).append(kEol);
  t.append("<body>").append(kEol);
  t.append(helpPagePlaceholder).append(kEol);
  t.append("</body>").append(kEol);
  t.append("</html>").append(kEol);
  return t;
}

}  // namespace

const std::string& helpPageTemplate() {
  // Initialised once, even with several threads calling, and kept until the program ends, so
  // callers may hold the reference.
  static const std::string text = build();
  return text;
}

}  // namespace gb
