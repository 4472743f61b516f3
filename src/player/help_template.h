#pragma once
// The help page's template: one XHTML document (GBK, CR LF line ends, tab
// indentation) whose style rules dress the catalogue's key list with the key
// pictures of keyboard.png, and whose body is one line holding the
// placeholder (helpPagePlaceholder) that the game's help replaces.
#include <string>

namespace gb {

const std::string& helpPageTemplate();

}  // namespace gb
