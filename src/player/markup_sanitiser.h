#pragma once
// Makes markup cut from a remote page safe to show from a local file: nothing
// in it can run or load active content. Removed: script, style, frame and
// plug-in elements (with their content where it is code), base, meta and link
// elements, comments and declarations, every event-handler attribute, srcdoc,
// and every attribute whose value is a javascript:, vbscript: or data:
// address (or a style that carries one). Text and all other markup stay as
// they are. GBK in, GBK out; a two-byte character is never split.
#include <string>
#include <string_view>

namespace gb {

std::string withoutActiveContent(std::string_view markup);

}  // namespace gb
