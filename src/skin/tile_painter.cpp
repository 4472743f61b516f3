// paintTile: fill of the state, outer frame and picture frame, the picture in
// a square at the left, three lines of text right of it.
#include "draw/picture_store.h"
#include "skin/control_frame.h"
#include "skin/paint_style.h"
#include "skin/picture_preparation.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

Colour fillOfState(const Tile& tile) {
  if (tile.state == kStateNormal) return tile.fillNormal;
  if (tile.state == kStateHover) return tile.fillHover;
  return tile.fillSelected;
}

// A tile: a square picture frame at the left whose side follows the tile's
// height, the picture inside it, and three lines of text right of it. The
// second line's top is half the frame side down, the third line's the picture
// side less half the font size.
struct TileLayout {
  float frameInset = 5;        // the picture frame's top left corner
  float frameShrink = 12;      // frame side = tile height - this
  float pictureInset = 6;      // the picture's top left corner
  float pictureShrink = 13;    // picture side = tile height - this
  float textLeftShrink = 5;    // the texts start at tile height - this
  float firstLineTop = 6;
};
constexpr TileLayout kTile;

void drawTile(draw::Graphics& g, const Tile& tile, const WindowDefaults& defaults) {
  const TileLayout& layout = kTile;
  const float w = static_cast<float>(tile.box.width), h = static_cast<float>(tile.box.height);
  const float frameSide = h - layout.frameShrink, pictureSide = h - layout.pictureShrink;
  g.fillRectangle(fillBrush(fillOfState(tile), defaults), 0, 0, w, h);
  if (tile.bordered == 1) {
    draw::Pen pen = borderPen(tile.borderColour, defaults);
    g.drawRectangle(pen, 0, 0, w - 1, h - 1);
    g.drawRectangle(pen, layout.frameInset, layout.frameInset, frameSide, frameSide);
  }
  g.drawImage(draw::Picture(tile.picture), layout.pictureInset, layout.pictureInset, pictureSide, pictureSide);
  draw::Font font;
  makeFont(font, tile.style, defaults);
  const float size = static_cast<float>(fontSizeOf(tile.style, defaults));
  const draw::Brush brush = textBrush(orDefault(tile.style.colourNormal, defaults.textColour), defaults);
  const float x = h - layout.textLeftShrink;
  if (!tile.firstText.empty()) g.drawString(tile.firstText, font, x, layout.firstLineTop, brush);
  if (!tile.thirdText.empty()) g.drawString(tile.thirdText, font, x, pictureSide - size / 2, brush);
  if (!tile.secondText.empty()) g.drawString(tile.secondText, font, x, frameSide / 2, brush);
}

}  // namespace

void SkinPainter::paintTile(int windowIndex, int index, std::optional<int> opacity) {
  onUiThread([=] {
    SkinWindow* window = paintableWindow(windowIndex);
    if (!window || index < 1 || index > static_cast<int>(window->controls.tiles.size())) return;
    const Tile& tile = window->controls.tiles[static_cast<std::size_t>(index - 1)];
    ControlFrame frame(*window, tile.box, opacity);
    if (!frame.ready()) return;
    drawTile(frame.graphics(), tile, window->defaults);
    drawFocusRing(frame.graphics(), *window, {FocusKind::Tile, index}, tile.box);
    if (frame.graphics().missedPictures() > 0) repaintWhenPicturesReady(window->hwnd);
    frame.finish();
  });
}

void prepareTilePicture(const PictureBytes& picture, const Box& tileBox) {
  const int side = tileBox.height - static_cast<int>(kTile.pictureShrink);
  draw::preparePicture(picture, side, side);
}

}  // namespace gb
