#pragma once
// The product's name, shown in the main window's caption, the update message
// and the player's help pages. GBK bytes (base_texts.cpp is built through
// cmake/gbk_literals.py).

namespace gb {

extern const char productName[];

}  // namespace gb
