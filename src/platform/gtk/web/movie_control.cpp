// What the backend does to a Flash movie in a browser from outside its page:
// a minimised window's movies are paused (Ruffle's pause also stops their
// sound) and play on from the same frame when the window is restored (a
// window merely covered by another keeps playing; a movie the page had paused
// itself stays paused); a focused browser hands the keys on to its movie.
// The hidden view also tells its page it is hidden, on which the wrapper
// page's player pauses by itself (flash_wrapper.cpp): either way nothing of
// the movie runs while the window is minimised.
#include "platform/gtk/web/web_events.h"

namespace gb::platform {
namespace {

// The wrapper page's player (flash_wrapper.cpp); any other page has none.
constexpr const char* kPauseMovie =
    "(()=>{const p=document.getElementById('player');if(!p||!p.ruffle)return;const r=p.ruffle();"
    "if(r.isPlaying){r.pause();window.gbPausedWhileMinimised=true;}})()";
constexpr const char* kResumeMovie =
    "(()=>{const p=document.getElementById('player');if(!p||!p.ruffle||!window.gbPausedWhileMinimised)return;"
    "window.gbPausedWhileMinimised=false;p.ruffle().play();})()";

// The player takes the keys only while its own container has the focus, and
// the page refuses the focus until the shown view has laid the player out:
// the focus is asked for again every 100 ms until it holds (ten seconds at most).
constexpr const char* kFocusMovie =
    "(()=>{let n=0;const f=()=>{const p=document.getElementById('player');"
    "const c=p&&p.shadowRoot&&p.shadowRoot.getElementById('container');"
    "if(c&&p.shadowRoot.querySelector('canvas')){c.focus({preventScroll:true});if(p.shadowRoot.activeElement)return;}"
    "if(++n<100)setTimeout(f,100);};f();})()";

void runScript(GtkWidget* view, const char* script) {
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), script, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

void focusMovieOf(GtkWidget* view) { runScript(view, kFocusMovie); }

void GtkBackend::Web::restBrowsers(GtkBackend* backend, const WindowRecord& window, bool minimised) {
  for (WindowHandle child : window.children) {
    const WindowRecord* record = backend->find(child);
    if (!record) continue;
    if (record->isBrowser) {
      GtkWidget* view = widgetsOf(*record).body;
      runScript(view, minimised ? kPauseMovie : kResumeMovie);
      // A hidden view tells its page it is hidden: no frames are asked for
      // or composited. Restored, it shows as the program last set it.
      gtk_widget_set_visible(view, !minimised && record->visible);
    } else {
      restBrowsers(backend, *record, minimised);
    }
  }
}

}  // namespace gb::platform
