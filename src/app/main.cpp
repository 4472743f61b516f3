// The program's entry: install the GTK backend, then run the program. To
// understand the program, read startProgram (src/app/start_program.cpp) next.
#include <cstdio>

#include "app/start_program.h"
#include "platform/gtk/gtk_backend.h"

int main() {
  auto backend = gb::platform::GtkBackend::create();
  if (!backend) {
    std::fputs("gamebox: cannot open the display\n", stderr);
    return 1;
  }
  gb::platform::installBackend(std::move(backend));
  return gb::startProgram();
}
