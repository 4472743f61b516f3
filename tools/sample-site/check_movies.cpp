#include "check_movies.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "game_movie.h"
#include "swf_actions.h"
#include "swf_writer.h"

namespace gb::sample {
namespace {
constexpr std::int32_t kTwips = 20;
constexpr int kSampleRate = 44100;

SwfWriter stillMovie(std::uint32_t stage) {
  SwfWriter swf(kMovieVersion, {0, kMovieWidth * kTwips, 0, kMovieHeight * kTwips}, 12.0);
  swf.setBackgroundColour(stage);
  return swf;
}

std::string stopScript() {
  Avm1Writer a;
  a.op(Action::Stop);
  return a.finish();
}
}  // namespace

// One second of the tone (a whole number of its periods, so that the loop
// joins without a click), looped 65,535 times: about 18 hours.
std::string toneMovie() {
  std::vector<std::int16_t> samples(kSampleRate);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(
        std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * kToneHz * static_cast<double>(i) / kSampleRate)));
  SwfWriter swf = stillMovie(kToneStageColour);
  swf.defineSound(1, samples);
  swf.startSound(1, 65535);
  swf.doAction(stopScript());
  swf.showFrame();
  return swf.finish();
}

std::string deviceTextMovie() {
  SwfWriter swf = stillMovie(kDeviceTextStageColour);
  std::uint16_t id = 1;
  std::uint16_t depth = 1;
  for (const char* font : kDeviceTextFonts) {
    const std::uint16_t fontId = id++;
    const std::uint16_t textId = id++;
    swf.defineDeviceFont(fontId, font);
    // Wide and high enough for the four characters in any font.
    swf.defineText(textId, {0, 400 * kTwips, 0, (kDeviceTextHeight + 16) * kTwips}, fontId, kDeviceTextHeight,
                   0xFFFFFF, kDeviceText);
    SwfMatrix at;
    at.translateX = kDeviceTextLeft * kTwips;
    at.translateY = (kDeviceTextTop + (depth - 1) * kDeviceTextPitch) * kTwips;
    swf.placeObject(textId, depth++, at);
  }
  swf.doAction(stopScript());
  swf.showFrame();
  return swf.finish();
}

}  // namespace gb::sample
