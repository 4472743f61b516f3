// The program's entry: answer --help and --version (or refuse the command
// line), install the GTK backend, then run the program. To understand the
// program, read startProgram (src/app/start_program.cpp) next.
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/start_program.h"
#include "platform/gtk/gtk_backend.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const gb::CommandLineAnswer answer = gb::readCommandLine(arguments);
  if (answer.kind != gb::CommandLineAnswer::Kind::Run) {
    std::fputs(answer.out.c_str(), stdout);
    std::fputs(answer.err.c_str(), stderr);
    return answer.exitCode;
  }
  auto backend = gb::platform::GtkBackend::create();
  if (!backend) {
    std::fputs("gamebox: cannot open the display\n", stderr);
    return 1;
  }
  gb::platform::installBackend(std::move(backend));
  return gb::startProgram();
}
