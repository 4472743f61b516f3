#pragma once
// Whether a file is a whole Flash movie, not one cut short: the test a kept
// copy of a game passes before it is written and again before it is played.
#include <cstddef>
#include <string_view>

namespace gb {

// The largest movie taken for whole: a length declared above it is no game.
inline constexpr std::size_t kMaxSwfLength = 256u << 20;

// True for the bytes of a whole SWF file, by its signature:
//  "FWS" (uncompressed): at least as many bytes as the header declares;
//  "CWS" (zlib): the stream inflates to its end, checksum included, into
//        exactly the declared length less the 8 header bytes;
//  "ZWS" (LZMA): at least the 17 header bytes plus the compressed length the
//        header declares.
// The declared length must be between a minimal movie's and kMaxSwfLength.
// Anything else (no signature, a header alone, an HTML page) is false.
bool isWholeSwf(std::string_view bytes);

}  // namespace gb
