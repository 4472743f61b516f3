#pragma once
// Small helpers shared by the sample site's tests: fetching from a started
// site, checking encodings, printing records readably.
#include <gtest/gtest.h>
#include <httplib.h>

#include <ostream>
#include <string>

#include "sample_site.h"
#include "text_encoding.h"

namespace gb::sample {

inline void PrintTo(const ExpectedRecord& r, std::ostream* os) {
  auto text = [](const std::string& gbk) { return gbkToUtf8Text(gbk).value_or("<not GBK>"); };
  *os << "{id " << r.id << ", name " << text(r.name) << ", icon " << r.iconUrl << ", picture " << r.pictureUrl
      << ", rating " << r.rating << ", address " << r.address << ", type " << text(r.type) << "}";
}

namespace testing {

// One GET on the site; the result's status is 0 when the request failed.
struct Fetched {
  int status = 0;
  std::string body;
  std::string contentType;
  std::string location;
};

inline Fetched fetch(const SampleSite& site, const std::string& path) {
  httplib::Client client("127.0.0.1", site.port());
  client.set_read_timeout(20, 0);
  Fetched out;
  if (auto res = client.Get(path.c_str())) {
    out.status = res->status;
    out.body = res->body;
    out.contentType = res->get_header_value("Content-Type");
    out.location = res->get_header_value("Location");
  }
  return out;
}

// An absolute address of the site to its path.
inline std::string pathOf(const SampleSite& site, const std::string& address) {
  return address.rfind(site.address(), 0) == 0 ? address.substr(site.address().size()) : address;
}

inline bool isPng(const std::string& bytes, int size) {
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
  auto be32 = [&](std::size_t at) {
    return static_cast<int>(static_cast<unsigned char>(bytes[at]) << 24 | static_cast<unsigned char>(bytes[at + 1]) << 16 |
                            static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]));
  };
  return be32(16) == size && be32(20) == size;
}

}  // namespace testing
}  // namespace gb::sample
