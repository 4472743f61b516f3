#include "catalogue/marker_cut.h"

#include <cstring>

namespace gb::cut {

std::size_t find(std::string_view text, std::string_view marker, std::size_t from) {
  if (marker.empty() || marker.size() > text.size()) return std::string_view::npos;
  const char* data = text.data();
  const std::size_t last = text.size() - marker.size();  // last offset where the marker fits
  const char first = marker.front();
  for (std::size_t i = from; i <= last;) {
    unsigned char c = static_cast<unsigned char>(data[i]);
    if (data[i] == first && std::memcmp(data + i, marker.data(), marker.size()) == 0) return i;
    i += c < 128 ? 1 : 2;
  }
  return std::string_view::npos;
}

std::optional<std::string_view> after(std::string_view text, std::string_view marker) {
  std::size_t first = find(text, marker);
  if (first == std::string_view::npos) return std::nullopt;
  std::size_t start = first + marker.size();
  std::size_t next = find(text, marker, start);
  if (next != std::string_view::npos) return text.substr(start, next - start);
  if (start == text.size()) return std::nullopt;
  return text.substr(start);
}

std::optional<std::string_view> before(std::string_view text, std::string_view marker) {
  if (text.empty()) return std::nullopt;
  return text.substr(0, find(text, marker));
}

std::optional<std::string_view> field(std::string_view text, std::string_view start, std::string_view end) {
  std::optional<std::string_view> piece = after(text, start);
  if (!piece) return std::nullopt;
  std::size_t stop = find(*piece, end);
  if (stop == std::string_view::npos) return std::nullopt;
  return piece->substr(0, stop);
}

std::vector<std::string_view> pieces(std::string_view text, std::string_view delimiter) {
  std::vector<std::string_view> found = items(text, delimiter);
  std::size_t start = 0;
  for (std::string_view piece : found) start += piece.size() + delimiter.size();
  if (start < text.size()) found.push_back(text.substr(start));
  return found;
}

std::vector<std::string_view> items(std::string_view block, std::string_view delimiter) {
  std::vector<std::string_view> found;
  std::size_t start = 0;
  for (std::size_t at = find(block, delimiter); at != std::string_view::npos;
       at = find(block, delimiter, start)) {
    found.push_back(block.substr(start, at - start));
    start = at + delimiter.size();
  }
  return found;
}

}  // namespace gb::cut
