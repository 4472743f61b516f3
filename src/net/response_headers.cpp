/*
 * Collects header lines into one text; after an overflow, lines are dropped until the next status
 * line.
 */
#include "net/response_headers.h"

namespace gb {

void ResponseHeaders::addLine(std::string_view line) {
  if (line.starts_with("HTTP/")) {
    text_.clear();
    overflowed_ = false;
  }
  if (overflowed_) return;
  // The subtraction cannot wrap, as text_ never grows past the cap.
  if (line.size() > kMaxResponseHeaderBytes - text_.size()) {
    overflowed_ = true;
    std::string().swap(text_);  // gives the memory back too
    return;
  }
  text_.append(line);
}

}  // namespace gb
