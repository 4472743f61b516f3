#pragma once
// A small assembler of AVM1 action bytecode (the body of a DoAction tag), with
// the few actions a sample movie's script needs and labelled branches.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gb::sample {

// Action codes, as the SWF format numbers them.
enum class Action : std::uint8_t {
  Stop = 0x07,
  Multiply = 0x0C,
  Divide = 0x0D,
  Not = 0x12,
  Pop = 0x17,
  ToInteger = 0x18,
  GetVariable = 0x1C,
  SetVariable = 0x1D,
  Modulo = 0x3F,
  NewObject = 0x40,
  Add2 = 0x47,
  Less2 = 0x48,
  PushDuplicate = 0x4C,
  GetMember = 0x4E,
  SetMember = 0x4F,
  Increment = 0x50,
  CallMethod = 0x52,
  Jump = 0x99,
  If = 0x9D,
  Push = 0x96,
};

class Avm1Writer {
 public:
  // An action without operands.
  Avm1Writer& op(Action action);
  // One Push action per value: a string, or a 32-bit integer.
  Avm1Writer& push(const std::string& text);
  Avm1Writer& push(const char* text) { return push(std::string(text)); }
  Avm1Writer& push(std::int32_t number);
  // Pushes the variable's value.
  Avm1Writer& get(const std::string& variable);
  // object.method(arguments...) with the arguments already pushed, the last
  // one first; leaves the result on the stack.
  Avm1Writer& callMethod(const std::string& object, const std::string& method, std::int32_t argumentCount);
  // Jump and If (which pops its condition) to a label placed before or after.
  Avm1Writer& jump(const std::string& label);
  Avm1Writer& jumpIf(const std::string& label);
  Avm1Writer& label(const std::string& name);

  // The actions with their branch offsets resolved, and the End action.
  std::string finish() const;

 private:
  struct Branch {
    std::size_t offsetAt;  // where the 16-bit offset goes; the action ends 2 bytes later
    std::string label;
  };
  Avm1Writer& branch(Action action, const std::string& label);

  std::string bytes_;
  std::map<std::string, std::size_t> labels_;
  std::vector<Branch> branches_;
};

}  // namespace gb::sample
