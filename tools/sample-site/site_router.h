#pragma once
// Maps a request path to the page, picture or file the sample site answers
// with. Pure: the same path always gives the same reply, so the site is
// deterministic and tests can ask for pages without a server.
#include <optional>
#include <string>
#include <string_view>

#include "site_catalogue.h"
#include "vendor_pages.h"

namespace gb::sample {

struct Reply {
  int status = 200;
  std::string contentType;
  std::string body;
  std::string location;  // for redirects
};

class SiteRouter {
 public:
  // base: the site's own address, "http://127.0.0.1:18617".
  SiteRouter(const SiteCatalogue& catalogue, std::string base, VendorSettings vendor);

  // query: the text after "?" ("GID=123"), or empty.
  Reply route(std::string_view path, std::string_view query = {}) const;

  const std::string& base() const { return base_; }

 private:
  std::optional<Reply> listing(std::string_view path) const;
  std::optional<Reply> picture(std::string_view path) const;
  std::optional<Reply> gameFile(std::string_view path) const;
  std::optional<Reply> gamePageReply(std::string_view path) const;
  std::optional<Reply> vendorFile(std::string_view path, std::string_view query) const;

  const SiteCatalogue& catalogue_;
  std::string base_;
  VendorSettings vendor_;
};

Reply notFoundReply();
Reply htmlReply(std::string body, std::string_view charset = "gbk", int status = 200);

// The page number of a listing address: prefix + suffix is page 1, prefix +
// "_" + N + suffix is page N (decimal, no leading zero). Nothing otherwise.
std::optional<int> listingPageNumber(std::string_view path, std::string_view prefix, std::string_view suffix);

}  // namespace gb::sample
