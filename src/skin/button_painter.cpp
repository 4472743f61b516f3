// paintButton: the face of the state (the control's own picture or the
// built-in one), border, caption with its halo in the state's colour.
#include "skin/control_frame.h"
#include "skin/paint_style.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

// The lowest byte is red: 0x000080 is red 0x80 with no green and no blue.
constexpr Colour kHoverText = 0x000080;    // dark red
constexpr Colour kPressedText = 0xECECEC;  // light grey

// Where a button's caption goes.
struct ButtonCaptionLayout {
  float gapAfterPicture = 3;  // right of a picture drawn at its natural size
  float riseFromMiddle = 7;   // the caption's top lies this far above the button's middle
};
constexpr ButtonCaptionLayout kButtonCaption;

// picture is only a view: it points into the button's own image bytes or the built-in ones, so a
// look must not outlive the button or a change of its images.
struct StateLook {
  std::string_view picture;
  Colour textColour;
};

StateLook lookOfState(const Button& button, const WindowDefaults& defaults) {
  const ImageSet& images = button.images;
  const TextStyle& style = button.style;
  auto pick = [](const PictureBytes& own, BuiltinPicture builtin) {
    return own.empty() ? builtinBytes(builtin) : std::string_view(own);
  };
  switch (button.state) {
    case kStateHover:
      return {pick(images.hover, BuiltinPicture::ButtonHover), orDefault(style.colourHover, kHoverText)};
    case kStatePressed:
      return {pick(images.pressed, BuiltinPicture::ButtonPressed), orDefault(style.colourPressed, kPressedText)};
    case kStateDisabled:
      return {pick(images.disabled, BuiltinPicture::TitleBanner),
              orDefault(style.colourDisabled, defaults.textColour)};
    // Normal and any state without a case of its own land here; like Disabled, they fall back to
    // the window's text colour, not to a fixed one.
    default:
      return {pick(images.normal, BuiltinPicture::ButtonNormal), orDefault(style.colourNormal, defaults.textColour)};
  }
}

void drawButton(draw::Graphics& g, const Button& button, const WindowDefaults& defaults) {
  const float w = static_cast<float>(button.box.width), h = static_cast<float>(button.box.height);
  StateLook look = lookOfState(button, defaults);
  draw::Picture picture(look.picture);
  if (button.naturalSize == 1)
    g.drawImage(picture, 0, 0);
  else
    g.drawImage(picture, 0, 0, w, h);
  // The far lines run at w - 1 and h - 1 to stay inside the box: a 79 x 30 button has them at x 78
  // and y 29.
  if (button.images.borderHidden == 0) g.drawRectangle(borderPen(button.borderColour, defaults), 0, 0, w - 1, h - 1);
  if (button.caption.empty()) return;
  draw::Font font;
  makeFont(font, button.style, defaults);
  const ButtonCaptionLayout& layout = kButtonCaption;
  // Beside a natural-size picture the caption starts at the picture's right edge plus the gap, 25
  // + 3 = 28 for one 25 wide; style.offset.x moves only the estimated position.
  float x = button.naturalSize == 1
                ? static_cast<float>(picture.width()) + layout.gapAfterPicture
                : estimatedCaptionLeft(w / 2, button.caption.size()) + static_cast<float>(button.style.offset.x);
  // A button 30 high with no offset gets 15 - 7 = 8.
  float y = h / 2 - layout.riseFromMiddle + static_cast<float>(button.style.offset.y);
  drawHaloText(g, button.caption, font, x, y, textBrush(look.textColour, defaults));
}

}  // namespace

void SkinPainter::paintButton(int windowIndex, int index, std::optional<int> opacity) {
  onUiThread([=] {
    SkinWindow* window = paintableWindow(windowIndex);
    // Positions count from 1, so 0 and anything past the list's end paint nothing.
    if (!window || index < 1 || index > static_cast<int>(window->controls.buttons.size())) return;
    const Button& button = window->controls.buttons[static_cast<std::size_t>(index - 1)];
    ControlFrame frame(*window, button.box, opacity);
    if (!frame.ready()) return;
    drawButton(frame.graphics(), button, window->defaults);
    drawFocusRing(frame.graphics(), *window, {FocusKind::Button, index}, button.box);
    frame.finish();
  });
}

}  // namespace gb
