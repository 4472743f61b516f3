#pragma once
// The header texts of one exchange: the request lines the client adds to the
// caller's own, and the cookies it reads back from a response. Header texts
// are lines ending in CR LF.
#include <string>
#include <string_view>

namespace gb {

// The caller's lines, then the default Accept, Referer (the address itself)
// and Accept-Language lines, each only when the caller's text does not
// already hold that header's name followed by ": " (case ignored). Control
// bytes of the address are percent-encoded in the Referer line.
std::string requestHeaderText(std::string_view url, std::string_view extraHeaders);

// The lines a POST with a body adds: Content-Type (unless headers hold one)
// and Content-Length.
std::string postHeaderText(std::string_view headers, std::string_view postData);

// The name=value pairs of the response's "Set-Cookie:" lines, joined by "; ".
// A line whose value (from the first "=" to the next ";") is empty, or that
// has no ";" at all, gives nothing. Lines end at CR LF, and at a lone CR or
// LF too, so the pairs never hold a line break.
std::string cookiesFromHeaders(std::string_view responseHeaders);

}  // namespace gb
