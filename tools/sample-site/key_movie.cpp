#include "key_movie.h"

#include "game_movie.h"
#include "swf_actions.h"
#include "swf_writer.h"

namespace gb::sample {
namespace {

constexpr std::int32_t kRightArrow = 39;

// box.<method>(x, y), the result dropped.
void penTo(Avm1Writer& a, const char* method, std::int32_t x, std::int32_t y) {
  a.push(y).push(x).callMethod("box", method, 2).op(Action::Pop);
}

// Every frame: a box of the held colour over the whole stage, visible while
// the key is down. Two frames loop, so the key is read again at every frame.
std::string keyScript() {
  Avm1Writer a;
  a.push(1).push("box").callMethod("_root", "createEmptyMovieClip", 2).op(Action::Pop);
  a.push(100).push(static_cast<std::int32_t>(kKeyMovieHeld)).callMethod("box", "beginFill", 2).op(Action::Pop);
  penTo(a, "moveTo", 0, 0);
  penTo(a, "lineTo", kMovieWidth, 0);
  penTo(a, "lineTo", kMovieWidth, kMovieHeight);
  penTo(a, "lineTo", 0, kMovieHeight);
  penTo(a, "lineTo", 0, 0);
  a.callMethod("box", "endFill", 0).op(Action::Pop);
  a.get("box").push("_visible").push(kRightArrow).callMethod("Key", "isDown", 1).op(Action::SetMember);
  return a.finish();
}

}  // namespace

std::string keyMovie() {
  constexpr std::int32_t kTwips = 20;
  SwfWriter swf(kMovieVersion, {0, kMovieWidth * kTwips, 0, kMovieHeight * kTwips}, 12.0);
  swf.setBackgroundColour(kKeyMovieIdle);
  const std::string script = keyScript();
  swf.doAction(script);
  swf.showFrame();
  swf.doAction(script);
  swf.showFrame();
  return swf.finish();
}

}  // namespace gb::sample
