#pragma once
// What the command line asks of the program. The program takes no arguments
// but --help and --version, which answer at once without a display; any
// other argument is refused, so that a mistyped option is never taken for a
// start (a start on the same data root hands over to a running copy, which
// would hide the mistake).
#include <span>
#include <string>
#include <string_view>

namespace gb {

struct CommandLineAnswer {
  enum class Kind { Run, Help, Version, Refused };
  Kind kind = Kind::Run;
  std::string out;   // for standard output
  std::string err;   // for standard error
  int exitCode = 0;  // the process's exit code, unless kind is Run
};

// The answer to the arguments after the program's name.
[[nodiscard]] CommandLineAnswer readCommandLine(std::span<const std::string_view> arguments);

// "1.0.0": the product's version without its caption prefix.
[[nodiscard]] std::string_view versionNumber();

}  // namespace gb
