#pragma once
// The window procedure of every skinned window, installed by
// SkinManager::skinWindow. It finds the window's record, turns input into
// control states and routine calls, repaints what changed, and passes every
// message on to the window's previous procedure.
#include <cstdint>

#include "skin/skin_registry.h"

namespace gb {

std::intptr_t skinWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam);

}  // namespace gb
