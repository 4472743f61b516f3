#pragma once
// Plain text from a piece of HTML, the way the listing and help pages need it.
#include <string>
#include <string_view>

namespace gb {

// Decodes &lt; &gt; &quot;, drops tags, then drops named entities of 3-5 letters.
std::string htmlToText(std::string_view text);

}  // namespace gb
