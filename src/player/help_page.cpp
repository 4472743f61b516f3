/*
 * Cuts the parts of a game's page out between fixed markers, joins them with labels into one body
 * and puts that body into the help template. A part is searched on its own in the whole page, so
 * one that is missing does not shift the others.
 */
#include "player/help_page.h"

#include "base/gbk_text.h"
#include "base/html_text.h"
#include "player/help_template.h"
#include "player/markup_sanitiser.h"
#include "player/player_texts.h"

namespace gb {
namespace {

// Tags and entities removed, then every ASCII space.
std::string cleaned(std::string_view html) { return replaceAll(htmlToText(html), " ", "", true); }

}  // namespace

std::string helpPageBody(std::string_view page) {
  const HelpPageMarkers& m = helpPageMarkers;
  const HelpPageLabels& l = helpPageLabels;
  // Two steps: the name markers count only inside the description block, so the same markup
  // elsewhere on the page is not taken for the name.
  std::string name = textBetween(textBetween(page, m.descriptionStart, m.descriptionEnd), m.nameStart, m.nameEnd);
  std::string type = textBetween(textBetween(page, m.typeLineStart, m.typeLineEnd), m.typeStart, m.typeEnd);
  std::string introduction = cleaned(textBetween(page, m.introductionStart, m.sectionEnd));
  std::string goal = cleaned(textBetween(page, m.goalStart, m.sectionEnd));
  std::string howToStart = cleaned(textBetween(page, m.howToStartStart, m.sectionEnd));
  // Not passed through cleaned: the key list needs its tags and class names, which the template's
  // style rules dress.
  std::string controls = textBetween(page, m.controlsStart, m.sectionEnd);

  std::string body;
  body.append(l.name).append(name).append("</Br></Br>");
  body.append(l.type).append(type).append("</Br></Br>");
  body.append(l.introduction).append(introduction).append("</Br>").append(goal).append("</Br></Br>");
  body.append(l.help).append(howToStart).append("</Br></Br>");
  body.append(l.controls).append(controls).append("</div></Br></Br>");
  // Runs over the joined body, so name, type and controls, which were cut out raw, are covered
  // too.
  return withoutActiveContent(body);
}

std::string helpPageFromGamePage(std::string_view gamePage) {
  // The body is cleaned before it goes in, not the finished page: withoutActiveContent would also
  // strip the template's own doctype, meta and style elements.
  return replaceAll(helpPageTemplate(), helpPagePlaceholder, helpPageBody(gamePage), true);
}

}  // namespace gb
