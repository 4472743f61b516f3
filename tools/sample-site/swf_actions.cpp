/*
 * Assembles AVM1 bytecode for a Flash movie in one growing byte string. The writer's calls append
 * actions in execution order and return the writer, so they can be chained. Branches are written
 * with an empty offset and remembered; finish fills the offsets in once the label positions are
 * known, so a label may come after the branches that use it.
 */
#include "swf_actions.h"

#include <stdexcept>

namespace gb::sample {
namespace {

void putU16(std::string& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

void appendU16(std::string& bytes, std::uint16_t value) {
  bytes.append(2, '\0');
  putU16(bytes, bytes.size() - 2, value);
}

// An action with operands: its code, their length, then them.
void appendLong(std::string& bytes, Action action, const std::string& operands) {
  bytes.push_back(static_cast<char>(action));
  // The length field has 16 bits, so operands must stay below 65536 bytes.
  appendU16(bytes, static_cast<std::uint16_t>(operands.size()));
  bytes += operands;
}

}  // namespace

Avm1Writer& Avm1Writer::op(Action action) {
  bytes_.push_back(static_cast<char>(action));
  return *this;
}

Avm1Writer& Avm1Writer::push(const std::string& text) {
  std::string operand(1, '\0');  // type 0: a string, ended by a zero byte
  operand += text;
  operand.push_back('\0');
  appendLong(bytes_, Action::Push, operand);
  return *this;
}

Avm1Writer& Avm1Writer::push(std::int32_t number) {
  std::string operand(1, '\x07');  // type 7: a 32-bit integer, little end first
  const auto bits = static_cast<std::uint32_t>(number);
  for (int shift = 0; shift < 32; shift += 8) operand.push_back(static_cast<char>((bits >> shift) & 0xFF));
  appendLong(bytes_, Action::Push, operand);
  return *this;
}

Avm1Writer& Avm1Writer::get(const std::string& variable) { return push(variable).op(Action::GetVariable); }

// The caller pushes the arguments beforehand, the last one first, because CallMethod pops the
// method name, the object, the count and then the arguments.
Avm1Writer& Avm1Writer::callMethod(const std::string& object, const std::string& method, std::int32_t argumentCount) {
  return push(argumentCount).get(object).push(method).op(Action::CallMethod);
}

Avm1Writer& Avm1Writer::branch(Action action, const std::string& label) {
  appendLong(bytes_, action, std::string(2, '\0'));
  branches_.push_back({bytes_.size() - 2, label});
  return *this;
}

Avm1Writer& Avm1Writer::jump(const std::string& label) { return branch(Action::Jump, label); }
// If pops its condition, which must already be on the stack.
Avm1Writer& Avm1Writer::jumpIf(const std::string& label) { return branch(Action::If, label); }

Avm1Writer& Avm1Writer::label(const std::string& name) {
  // Marks where the next action will start; reusing a name moves the label for earlier branches
  // too.
  labels_[name] = bytes_.size();
  return *this;
}

// A branch offset counts bytes from the end of the branch action.
std::string Avm1Writer::finish() const {
  // Patching a copy leaves the writer unchanged, so finish can be called again after more actions.
  std::string out = bytes_;
  for (const Branch& b : branches_) {
    auto target = labels_.find(b.label);
    if (target == labels_.end()) throw std::logic_error("no label " + b.label);
    // A jump written first has offsetAt 3 and ends at 5: a label at 12 gives 7, one at 0 gives -5.
    // The signed 16-bit field limits the reach to 32767 bytes forward and 32768 back.
    const auto offset = static_cast<std::int64_t>(target->second) - static_cast<std::int64_t>(b.offsetAt + 2);
    putU16(out, b.offsetAt, static_cast<std::uint16_t>(static_cast<std::int16_t>(offset)));
  }
  out.push_back('\0');  // End
  return out;
}

}  // namespace gb::sample
