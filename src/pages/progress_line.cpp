/*
 * Adds or removes a page's loading label, each as a single UI-thread call; the name returned by
 * adding is the key for removing.
 */
#include "pages/progress_line.h"

#include "pages/page_controls.h"
#include "skin/skin_lookup.h"
#include "skin/skin_manager.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {

std::string addProgressLine(WindowHandle window, const std::string& caption) {
  return onUiThread([&] {
    std::string name = SkinManager::addLabel(window, kProgressLineBox, caption, {.centred = 1});
    paintLabelNow(window, name);
    return name;
  });
}

void removeProgressLine(WindowHandle window, const std::string& name) {
  onUiThread([&] {
    // Composes only when removeControl reports true, so an unsuccessful removal costs no repaint.
    if (removeControl(window, name)) SkinPainter::composeWindow(SkinLookup::findWindow(window));
  });
}

}  // namespace gb
