#pragma once
// The product's name, version and home page, shown in the main window's
// caption and the update message.
#include <string>

#include "app/app_texts.h"
#include "base/base_texts.h"

namespace gb {

inline constexpr char productVersion[] = "Ver: 1.0.0";

// The vendor's home page: the vendor site's base address, opened when the
// main window closes.
std::string homePage();

}  // namespace gb
