/*
 * Assembles a script instruction by instruction on a stack machine and wraps it in a one-frame
 * movie. The script raises the stored count, copies it into its variable n, then draws n squares
 * and writes n as text. The helpers only append instructions, which work on the script's own
 * variables i, x and y. In the loop squarePlace has to come before penTo, whose code reads the x
 * and y set there.
 */
#include "counting_movie.h"

#include "game_movie.h"
#include "swf_actions.h"
#include "swf_writer.h"

namespace gb::sample {
namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;

// bars.<method>(x + dx, y + dy), the result dropped.
void penTo(Avm1Writer& a, const char* method, std::int32_t dx, std::int32_t dy) {
  // Arguments are pushed last first, so y is worked out before x.
  a.get("y").push(dy).op(Action::Add2);
  a.get("x").push(dx).op(Action::Add2);
  a.callMethod("bars", method, 2).op(Action::Pop);
}

// x and y of square i: its column and row times the pitch.
void squarePlace(Avm1Writer& a) {
  // The variable's name waits at the bottom until SetVariable takes it with the value. For i = 13
  // the column is 2 and the row 1, so x = 25 + 2 * 45 = 115 and y = 180 + 45 = 225.
  a.push("x").push(kCountLeft).get("i").push(kCountPerRow).op(Action::Modulo);
  a.push(kCountPitch).op(Action::Multiply).op(Action::Add2).op(Action::SetVariable);
  a.push("y").push(kCountTop).get("i").push(kCountPerRow).op(Action::Divide).op(Action::ToInteger);
  a.push(kCountPitch).op(Action::Multiply).op(Action::Add2).op(Action::SetVariable);
}

}  // namespace

// so = SharedObject.getLocal("starts"); so.data.n = (so.data.n || 0) + 1;
// so.flush(); then n squares drawn with the drawing API and n written out.
std::string countingScript() {
  Avm1Writer a;
  a.op(Action::Stop);
  a.push("so").push("starts").callMethod("SharedObject", "getLocal", 1).op(Action::SetVariable);
  a.get("so").push("data").op(Action::GetMember).push("n");
  a.get("so").push("data").op(Action::GetMember).push("n").op(Action::GetMember);
  // jumpIf uses up the duplicate, so a stored 4 stays and becomes 5; on a first start the
  // undefined value is popped, replaced by 0 and becomes 1.
  a.op(Action::PushDuplicate).jumpIf("counted").op(Action::Pop).push(0).label("counted");
  a.push(1).op(Action::Add2).op(Action::SetMember);
  a.callMethod("so", "flush", 0).op(Action::Pop);
  a.push("n").get("so").push("data").op(Action::GetMember).push("n").op(Action::GetMember).op(Action::SetVariable);

  a.push(1).push("bars").callMethod("_root", "createEmptyMovieClip", 2).op(Action::Pop);
  a.push(100).push(kWhite).callMethod("bars", "beginFill", 2).op(Action::Pop);
  a.push("i").push(0).op(Action::SetVariable);
  a.label("next").get("i").get("n").op(Action::Less2).op(Action::Not).jumpIf("drawn");
  squarePlace(a);
  penTo(a, "moveTo", 0, 0);
  penTo(a, "lineTo", kCountSquare, 0);
  penTo(a, "lineTo", kCountSquare, kCountSquare);
  penTo(a, "lineTo", 0, kCountSquare);
  penTo(a, "lineTo", 0, 0);
  a.push("i").get("i").op(Action::Increment).op(Action::SetVariable);
  a.jump("next").label("drawn");
  a.callMethod("bars", "endFill", 0).op(Action::Pop);

  // _root.createTextField("startsText", 2, left, 40, 300, 80), white, holding
  // n in 60-pixel type.
  a.push(80).push(300).push(40).push(kCountLeft).push(2).push("startsText");
  a.callMethod("_root", "createTextField", 6).op(Action::Pop);
  a.get("startsText").push("textColor").push(kWhite).op(Action::SetMember);
  a.get("startsText").push("text").get("n").op(Action::SetMember);
  a.push("format").push(0).push("TextFormat").op(Action::NewObject).op(Action::SetVariable);
  a.get("format").push("size").push(60).op(Action::SetMember);
  // setTextFormat styles text already in the field, so it has to follow the setting of text.
  a.get("format").callMethod("startsText", "setTextFormat", 1).op(Action::Pop);
  return a.finish();
}

std::string countingMovie(const SampleGame& game) {
  constexpr std::int32_t kTwips = 20;
  SwfWriter swf(kMovieVersion, {0, kMovieWidth * kTwips, 0, kMovieHeight * kTwips}, 12.0);
  swf.setBackgroundColour(game.colour);
  swf.doAction(countingScript());
  swf.showFrame();
  return swf.finish();
}

}  // namespace gb::sample
