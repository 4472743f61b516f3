#pragma once
// The product's version and home page, shown in the main window's caption and
// the update message; its name is in the text table.
#include <string>

#include "app/app_texts.h"

namespace gb {

inline constexpr char productVersion[] = "Ver: 1.0.0";

// The vendor's home page: the vendor site's base address, opened when the
// main window closes.
std::string homePage();

}  // namespace gb
