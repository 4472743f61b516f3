/*
 * Turns the arguments after the program's name into an answer: a kind, a text for each output
 * stream and an exit code. Nothing here prints or ends the process; that is left to whoever
 * receives the answer. Refusals go through one builder, so they share the same closing hint and
 * exit code.
 */
#include "app/command_line.h"

#include <cstdio>

#include "app/product.h"

namespace gb {
namespace {

// Exit code of a refused command line, as usual for a usage error.
constexpr int kUsageError = 2;

constexpr std::string_view kHelpText =
    "Usage: gamebox [--help | --version]\n"
    "\n"
    "A desktop game box: browse a catalogue of small browser games, play them\n"
    "in the program's own player window, keep favourites and a play history.\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the program's version and end\n"
    "\n"
    "Settings are read from the environment:\n"
    "  GAMEBOX_HOME            the data root (default $XDG_DATA_HOME/plenvo-gamebox)\n"
    "  GAMEBOX_VENDOR_SITE     the vendor site (settings text, advertisements, home page)\n"
    "  GAMEBOX_CATALOGUE_SITE  the catalogue site (listings, thumbnails, games)\n"
    "  GAMEBOX_OPENER          a program that opens addresses instead of the desktop's browser\n"
    "  GAMEBOX_FLASH_QUALITY   low, medium, high or best: how finely Flash games are drawn\n"
    "  GAMEBOX_KEPT_GAMES_MB   megabytes the kept copies of Flash games may take (default 1024)\n"
    "  GAMEBOX_PREPARE_GAMES   0 turns the prepared game view off\n"
    "  GAMEBOX_RENDERER        canvas: the Flash player's canvas renderer instead of WebGL\n"
    "  GAMEBOX_RUFFLE_DIR      the folder holding the Flash player's files\n"
    "  GAMEBOX_SERIAL_FETCH    1: the pages fetch one file at a time, for measuring\n"
    "\n"
    "The manual page gamebox(1) tells more.\n";

// The argument as it can be shown on a terminal: control characters become
// \xNN, every other byte (UTF-8 or GBK text) stays as it was given.
std::string shown(std::string_view argument) {
  std::string text;
  // Unsigned, because where char is signed the bytes from 0x80 up would be negative, fall below
  // 0x20 and be escaped, spoiling UTF-8 and GBK text.
  for (unsigned char c : argument) {
    if (c < 0x20 || c == 0x7f) {
      // Room for the backslash, the x, two hex digits and the closing zero; a line feed becomes
      // \x0A.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      text += escaped;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

// Puts why into the message unchanged, so text taken from an argument has to pass through shown()
// first.
CommandLineAnswer refused(std::string why) {
  return {.kind = CommandLineAnswer::Kind::Refused,
          .out = "",
          .err = "gamebox: " + why + "\nTry 'gamebox --help' for the options.\n",
          .exitCode = kUsageError};
}

}  // namespace

std::string_view versionNumber() {
  std::string_view caption = productVersion;
  constexpr std::string_view prefix = "Ver: ";
  // A caption without the prefix is returned whole.
  if (caption.starts_with(prefix)) caption.remove_prefix(prefix.size());
  return caption;
}

CommandLineAnswer readCommandLine(std::span<const std::string_view> arguments) {
  if (arguments.empty()) return {};
  // Unknown arguments are reported before the count: "--help --bad" names --bad, while "--help
  // --help" passes this loop and is refused for its number.
  for (std::string_view argument : arguments) {
    if (argument != "--help" && argument != "--version") return refused("unknown argument '" + shown(argument) + "'");
  }
  if (arguments.size() > 1) return refused("takes at most one argument, --help or --version");
  if (arguments.front() == "--help") return {.kind = CommandLineAnswer::Kind::Help, .out = std::string(kHelpText), .err = "", .exitCode = 0};
  // Only --version can reach this point.
  return {.kind = CommandLineAnswer::Kind::Version, .out = "gamebox " + std::string(versionNumber()) + "\n",
          .err = "",
          .exitCode = 0};
}

}  // namespace gb
