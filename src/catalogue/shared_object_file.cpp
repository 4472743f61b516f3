/*
 * Parses a Flash save into its name and top-level fields, and builds AMF0 saves from such fields.
 * Reading checks the fixed header, then has one ValueWalker step over each value through one
 * Reader, so that the next field starts at the right byte. Both last for the whole file: the
 * Reader carries the position and the first failure, the walker the tables that later references
 * index. Loops test the failure state instead of checking after each read, and a failed read
 * returns no partial file.
 */
#include "catalogue/shared_object_file.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace gb {
namespace {

constexpr std::string_view kSignature = "TCSO";
constexpr unsigned char kPad[6] = {0, 4, 0, 0, 0, 0};
constexpr std::size_t kMaxNameBytes = 200;

// Walks the bytes once; every read checks what is left. A failure sticks:
// the first problem found is the one reported.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool failed() const { return problem_ != SolProblem::None; }
  SolProblem problem() const { return problem_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  void fail(SolProblem problem) {
    if (problem_ == SolProblem::None) problem_ = problem;
  }

  std::string_view take(std::size_t n) {
    // at_ never passes the size, so this subtraction cannot wrap, whereas at_ + n could for a huge
    // n.
    if (failed() || bytes_.size() - at_ < n) {
      fail(SolProblem::CutShort);
      return {};
    }
    std::string_view part = bytes_.substr(at_, n);
    at_ += n;
    return part;
  }
  // Big-endian: the bytes 01 2C give 1 * 256 + 44 = 300. A failed take yields no bytes and so 0,
  // which is why callers must look at failed() before relying on the result.
  std::uint64_t number(std::size_t n) {
    std::uint64_t value = 0;
    for (char c : take(n)) value = value << 8 | static_cast<unsigned char>(c);
    return value;
  }
  double float64() { return std::bit_cast<double>(number(8)); }
  // AMF3's variable-length 29-bit integer.
  std::uint32_t u29() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<std::uint32_t>(number(1));
      // The fourth byte has no continuation flag and gives all eight bits: 3 * 7 + 8 = 29. Shorter
      // numbers end at a byte with a clear top bit: 81 00 gives 1 << 7 | 0 = 128.
      if (i == 3) return value << 8 | byte;
      value = value << 7 | (byte & 0x7F);
      if (!(byte & 0x80)) return value;
    }
    return value;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  SolProblem problem_ = SolProblem::None;
};

// One value of either encoding, its scalar kept for the caller.
class ValueWalker {
 public:
  explicit ValueWalker(Reader& in) : in_(in) {}

  // Fields are walked at depth 1 and each nesting adds one, so level 64 is still read and level 65
  // fails. Nested values go into throwaway fields; they are walked only to move the position and
  // fill the reference tables.
  void amf0(SolField& out, int depth) {
    if (depth > kMaxSolDepth) return in_.fail(SolProblem::TooDeep);
    out.kind = SolValueKind::Other;
    switch (in_.number(1)) {
      case 0x00: out.kind = SolValueKind::Number; out.number = in_.float64(); return;
      case 0x01: out.kind = SolValueKind::Boolean; out.boolean = in_.number(1) != 0; return;
      case 0x02: out.kind = SolValueKind::Text; out.text = std::string(in_.take(in_.number(2))); return;
      case 0x0C: out.kind = SolValueKind::Text; out.text = std::string(in_.take(in_.number(4))); return;
      case 0x05: out.kind = SolValueKind::Null; return;
      case 0x06: out.kind = SolValueKind::Undefined; return;
      case 0x0D: return;  // unsupported: a value of its own, no bytes
      case 0x03: ++amf0Objects_; return amf0Properties(depth);
      // The four count bytes are skipped unused, because the properties run to their own end
      // marker.
      case 0x08: ++amf0Objects_; in_.take(4); return amf0Properties(depth);
      case 0x10: ++amf0Objects_; in_.take(in_.number(2)); return amf0Properties(depth);
      case 0x07:
        if (in_.number(2) >= amf0Objects_) in_.fail(SolProblem::BrokenValue);
        return;
      case 0x0A: {
        ++amf0Objects_;
        const std::uint64_t count = in_.number(4);
        // The count may claim billions of items, but each one takes at least its marker byte, so a
        // false count soon runs out of bytes and the failure ends the loop.
        for (std::uint64_t i = 0; i < count && !in_.failed(); ++i) {
          SolField item;
          amf0(item, depth + 1);
        }
        return;
      }
      case 0x0B: in_.take(10); return;            // date: a double and a time zone
      case 0x0F: in_.take(in_.number(4)); return;  // XML document
      // An AMF3 value inside AMF0. The inner field has no name, so the outer one's is carried over
      // when the rest is replaced.
      case 0x11: { SolField inner; amf3(inner, depth + 1); out = SolField{out.name, inner.kind, inner.number, inner.boolean, inner.text}; return; }
      default: return in_.fail(SolProblem::BrokenValue);
    }
  }

  void amf3(SolField& out, int depth) {
    if (depth > kMaxSolDepth) return in_.fail(SolProblem::TooDeep);
    out.kind = SolValueKind::Other;
    switch (in_.number(1)) {
      case 0x00: out.kind = SolValueKind::Undefined; return;
      case 0x01: out.kind = SolValueKind::Null; return;
      case 0x02: out.kind = SolValueKind::Boolean; out.boolean = false; return;
      case 0x03: out.kind = SolValueKind::Boolean; out.boolean = true; return;
      case 0x04: {
        std::uint32_t v = in_.u29();
        out.kind = SolValueKind::Number;
        // Bit 28 is the sign of a 29-bit integer; setting the three bits above it extends it to
        // 32. So 0x1FFFFFFF becomes 0xFFFFFFFF, which is -1.
        out.number = (v & 0x10000000) ? static_cast<double>(static_cast<std::int32_t>(v | 0xE0000000)) : v;
        return;
      }
      case 0x05: out.kind = SolValueKind::Number; out.number = in_.float64(); return;
      case 0x06: out.kind = SolValueKind::Text; out.text = amf3String(); return;
      case 0x07:
      case 0x0B:
      case 0x0C: if (inlineObject()) in_.take(lastHeader_ >> 1); return;  // XML, byte array
      case 0x08: if (inlineObject()) in_.take(8); return;                 // date
      case 0x09: {
        if (!inlineObject()) return;
        // Copied now, since any nested object overwrites lastHeader_. The named items come first
        // and end with an empty name; the dense ones follow.
        const std::uint32_t dense = lastHeader_ >> 1;
        while (!in_.failed() && !amf3String().empty()) {
          SolField item;
          amf3(item, depth + 1);
        }
        for (std::uint32_t i = 0; i < dense && !in_.failed(); ++i) {
          SolField item;
          amf3(item, depth + 1);
        }
        return;
      }
      case 0x0A: return amf3Object(depth);
      case 0x0D:
      case 0x0E:
        if (inlineObject()) { in_.take(1); in_.take(std::uint64_t{lastHeader_ >> 1} * 4); }
        return;
      case 0x0F:
        if (inlineObject()) { in_.take(1); in_.take(std::uint64_t{lastHeader_ >> 1} * 8); }
        return;
      case 0x10: {
        if (!inlineObject()) return;
        const std::uint32_t count = lastHeader_ >> 1;
        in_.take(1);
        // The element type name is read as a string, not skipped, because it may enter strings_
        // and shift the index of later ones.
        amf3String();
        for (std::uint32_t i = 0; i < count && !in_.failed(); ++i) {
          SolField item;
          amf3(item, depth + 1);
        }
        return;
      }
      case 0x11: {
        if (!inlineObject()) return;
        const std::uint32_t count = lastHeader_ >> 1;
        in_.take(1);
        for (std::uint32_t i = 0; i < count && !in_.failed(); ++i) {
          SolField key, value;
          amf3(key, depth + 1);
          amf3(value, depth + 1);
        }
        return;
      }
      default: return in_.fail(SolProblem::BrokenValue);
    }
  }

  std::string amf3String() {
    const std::uint32_t header = in_.u29();
    if (in_.failed()) return {};
    if (!(header & 1)) {
      if (header >> 1 >= strings_.size()) {
        in_.fail(SolProblem::BrokenValue);
        return {};
      }
      return strings_[header >> 1];
    }
    std::string text(in_.take(header >> 1));
    // AMF3 never sends the empty string by reference, so it gets no index; storing it would make
    // later references point one entry off.
    if (!text.empty()) strings_.push_back(text);
    return text;
  }

 private:
  void amf0Properties(int depth) {
    while (!in_.failed()) {
      const std::uint64_t length = in_.number(2);
      in_.take(length);
      if (length == 0) {
        // The list ends with an empty name and 09, that is 00 00 09. When the length read failed,
        // it is 0 too and leads here, but the Reader keeps its earlier problem.
        if (in_.number(1) != 0x09) in_.fail(SolProblem::BrokenValue);
        return;
      }
      SolField value;
      amf0(value, depth + 1);
    }
  }

  // Reads an object header: true for an inline object (which then counts as
  // one the later references may name), false for a reference (checked).
  bool inlineObject() {
    lastHeader_ = in_.u29();
    if (in_.failed()) return false;
    if (!(lastHeader_ & 1)) {
      if (lastHeader_ >> 1 >= amf3Objects_) in_.fail(SolProblem::BrokenValue);
      return false;
    }
    // Counted before the contents are read, so that a value inside the object may refer back to
    // the object itself.
    ++amf3Objects_;
    return true;
  }

  void amf3Object(int depth) {
    if (!inlineObject()) return;
    const std::uint32_t header = lastHeader_;
    std::size_t trait;
    if (!(header & 2)) {
      if (header >> 2 >= traits_.size()) return in_.fail(SolProblem::BrokenValue);
      trait = header >> 2;
    } else {
      // An externalised object's bytes belong to its class: no reader can walk them.
      if (header & 4) return in_.fail(SolProblem::BrokenValue);
      // Above the inline and reference bits, bit 3 marks a dynamic object and the rest counts
      // sealed members: header 0x2B is inline with its own trait, dynamic, with 0x2B >> 4 = 2
      // sealed names.
      Trait made{(header & 8) != 0, header >> 4};
      amf3String();  // class name
      for (std::uint32_t i = 0; i < made.sealed && !in_.failed(); ++i) amf3String();
      trait = traits_.size();
      traits_.push_back(made);
    }
    // A copy, not a reference: walking the members can add traits and move the vector's storage.
    const Trait t = traits_[trait];
    for (std::uint32_t i = 0; i < t.sealed && !in_.failed(); ++i) {
      SolField value;
      amf3(value, depth + 1);
    }
    if (t.dynamic)
      while (!in_.failed() && !amf3String().empty()) {
        SolField value;
        amf3(value, depth + 1);
      }
  }

  struct Trait {
    bool dynamic;
    std::uint32_t sealed;
  };

  Reader& in_;
  std::uint64_t amf0Objects_ = 0;
  std::uint32_t amf3Objects_ = 0;
  std::uint32_t lastHeader_ = 0;
  std::vector<std::string> strings_;
  std::vector<Trait> traits_;
};

bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The lead byte sets how many bytes must follow. With E5 and one more byte left, extra is 2
    // and 2 <= 2 fails, which keeps the loop below inside the text.
    if (extra < 0 || (c >= 0x80 && c < 0xC2) || c > 0xF4 || text.size() - i <= static_cast<std::size_t>(extra))
      return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

void putNumber(std::string& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

bool isSaveName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes || !isUtf8(name)) return false;
  // Checking single bytes is enough, as the bytes of a multi-byte UTF-8 character are all 0x80 or
  // above and cannot look like a slash.
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return name != "." && name != "..";
}

SolRead readSharedObjectFile(std::string_view bytes) {
  SolRead read;
  if (bytes.size() > kMaxSolBytes) {
    read.problem = SolProblem::TooLarge;
    return read;
  }
  Reader in(bytes);
  const auto fail = [&read](SolProblem problem) {
    read.problem = problem;
    return read;
  };
  // The length is given explicitly because the literal starts with a NUL, which would otherwise
  // end it at once.
  if (bytes.size() < 2 || bytes.substr(0, 2) != std::string_view("\x00\xBF", 2)) return fail(SolProblem::NotASave);
  if (bytes.size() < 16) return fail(SolProblem::CutShort);
  if (bytes.substr(6, 4) != kSignature || std::memcmp(bytes.data() + 10, kPad, sizeof kPad) != 0)
    return fail(SolProblem::NotASave);
  in.take(2);
  // The length leaves out the two magic bytes and itself, so a 100-byte file must declare 94.
  if (in.number(4) != bytes.size() - 6) {
    read.problem = SolProblem::CutShort;
    return read;
  }
  in.take(10);
  SharedObjectFile file;
  file.name = std::string(in.take(in.number(2)));
  const std::uint64_t version = in.number(4);
  // Must come before the name check: a name that ran past the end comes back empty and would be
  // reported as BadName instead of CutShort.
  if (in.failed()) {
    read.problem = in.problem();
    return read;
  }
  if (!isSaveName(file.name)) {
    read.problem = SolProblem::BadName;
    return read;
  }
  if (version != 0 && version != 3) {
    read.problem = SolProblem::UnknownVersion;
    return read;
  }
  file.amfVersion = static_cast<int>(version);
  // One walker for all fields, since an AMF3 field may refer to strings, objects and traits from
  // earlier fields.
  ValueWalker walker(in);
  while (!in.failed() && !in.atEnd()) {
    SolField field;
    field.name = version == 0 ? std::string(in.take(in.number(2))) : walker.amf3String();
    if (version == 0)
      walker.amf0(field, 1);
    else
      walker.amf3(field, 1);
    in.take(1);  // the field's closing byte
    if (!in.failed()) file.fields.push_back(std::move(field));
  }
  if (in.failed()) {
    read.problem = in.problem();
    return read;
  }
  read.file = std::move(file);
  return read;
}

std::string writeSharedObjectFile(std::string_view name, const std::vector<SolField>& fields) {
  std::string body;
  body += kSignature;
  body.append(reinterpret_cast<const char*>(kPad), sizeof kPad);
  putNumber(body, name.size(), 2);
  body += name;
  putNumber(body, 0, 4);
  for (const SolField& field : fields) {
    putNumber(body, field.name.size(), 2);
    body += field.name;
    switch (field.kind) {
      case SolValueKind::Number:
        body += '\x00';
        putNumber(body, std::bit_cast<std::uint64_t>(field.number), 8);
        break;
      case SolValueKind::Boolean:
        body += '\x01';
        body += field.boolean ? '\x01' : '\x00';
        break;
      case SolValueKind::Text:
        // The short form counts in 16 bits, so 65535 bytes still fit and 65536 need the long form
        // with its 32-bit count.
        if (field.text.size() > 0xFFFF) {
          body += '\x0C';
          putNumber(body, field.text.size(), 4);
        } else {
          body += '\x02';
          putNumber(body, field.text.size(), 2);
        }
        body += field.text;
        break;
      case SolValueKind::Null: body += '\x05'; break;
      case SolValueKind::Undefined:
      case SolValueKind::Other: body += '\x06'; break;
    }
    body += '\x00';
  }
  // Built last, when the body's size is known; the reader expects exactly that size after these
  // six bytes.
  std::string file("\x00\xBF", 2);
  putNumber(file, body.size(), 4);
  return file + body;
}

}  // namespace gb
