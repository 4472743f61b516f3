#pragma once
// Pieces of an http:// or https:// address, cut the way the HTTP client
// connects: the host after the scheme up to the next "/", the port after the
// host's first ":", the path from the "/" after the host to the end (query
// included). An address without a scheme is read from its first byte as a
// plain http address.
#include <string>
#include <string_view>

namespace gb {

// True when the address starts its host with "https://" (exact case).
bool isSecureUrl(std::string_view url);

// The host, lower-case; with keepPort its ":port" stays.
std::string hostOfUrl(std::string_view url, bool keepPort = false);

// The object path of the request line: from the "/" after the host to the
// end, query included; "/" when the address has none.
std::string pathOfUrl(std::string_view url);

// The number after the host's first ":" (0 when it is empty or not a number),
// else 80, or 443 for https.
int portOfUrl(std::string_view url);

// The address the client fetches for url: scheme, hostOfUrl, ":" + portOfUrl
// (left out when it is 0: the scheme's port), pathOfUrl, with blanks and
// control bytes percent-encoded.
std::string requestUrl(std::string_view url);

}  // namespace gb
