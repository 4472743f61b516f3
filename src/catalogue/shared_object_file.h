#pragma once
// The .sol file: one Flash save (a local shared object) as the Flash player
// writes it to disk, and as the game browser's Flash player keeps it (the
// same bytes, base64 in the page's local storage).
//
//   00 BF, u32 length of the rest (big-endian), "TCSO", 00 04 00 00 00 00,
//   u16 name length + the name (UTF-8), u32 AMF version (0 or 3),
//   then the fields to the end: a name and a value each, and one 00 byte.
//
// AMF0 fields have a u16-counted name and an AMF0 value; AMF3 fields an AMF3
// string name and an AMF3 value. The reader walks every value with bounds,
// a depth limit and checked reference indices, so a file it takes is one the
// Flash player can read whole; it decodes only the fields' scalar values.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

// The largest save taken: the game browser keeps a few megabytes per site.
inline constexpr std::size_t kMaxSolBytes = 1u << 20;
// How deep objects may nest inside one another.
inline constexpr int kMaxSolDepth = 64;

enum class SolValueKind { Number, Boolean, Text, Null, Undefined, Other };

struct SolField {
  std::string name;  // UTF-8
  SolValueKind kind = SolValueKind::Undefined;
  double number = 0;  // Number (an AMF3 integer too)
  bool boolean = false;
  std::string text;   // Text
  bool operator==(const SolField&) const = default;
};

struct SharedObjectFile {
  std::string name;  // UTF-8: what the game asks for (SharedObject.getLocal)
  int amfVersion = 0;
  std::vector<SolField> fields;  // in file order
};

enum class SolProblem {
  None,
  TooLarge,        // above kMaxSolBytes
  NotASave,        // no .sol signature
  CutShort,        // the length field and the bytes disagree, or a value runs past the end
  BadName,         // empty, too long, not UTF-8, or with a path or control character
  UnknownVersion,  // an AMF version other than 0 and 3
  BrokenValue,     // an unknown marker or a reference to nothing
  TooDeep,         // nesting beyond kMaxSolDepth
};

struct SolRead {
  std::optional<SharedObjectFile> file;
  SolProblem problem = SolProblem::None;
};

SolRead readSharedObjectFile(std::string_view bytes);

// Whether name may name a save: 1 to 200 bytes of UTF-8 without '/', '\\',
// control characters or NUL.
bool isSaveName(std::string_view name);

// An AMF0 .sol file of name with the fields' scalar values (Other is written
// as undefined).
std::string writeSharedObjectFile(std::string_view name, const std::vector<SolField>& fields);

}  // namespace gb
