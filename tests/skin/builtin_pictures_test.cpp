// The built-in pictures are embedded, decode, and have the sizes the
// painters and pages draw them at.
#include "skin/builtin_pictures.h"

#include <gtest/gtest.h>

#include "draw/picture_decoder.h"

namespace gb::test {
namespace {

// The size in pixels that the decoded picture must have.
struct PictureCase {
  BuiltinPicture picture;
  int width, height;
};

constexpr PictureCase kPictures[] = {
    {BuiltinPicture::TitleBanner, 500, 75},
    {BuiltinPicture::MinimizeNormal, 28, 20}, {BuiltinPicture::MinimizeHover, 28, 20},
    {BuiltinPicture::MinimizePressed, 28, 20}, {BuiltinPicture::MaximizeNormal, 28, 20},
    {BuiltinPicture::MaximizeHover, 28, 20}, {BuiltinPicture::MaximizePressed, 28, 20},
    {BuiltinPicture::RestoreNormal, 28, 20}, {BuiltinPicture::RestoreHover, 28, 20},
    {BuiltinPicture::RestorePressed, 28, 20}, {BuiltinPicture::CloseNormal, 39, 20},
    {BuiltinPicture::CloseHover, 39, 20}, {BuiltinPicture::ClosePressed, 39, 20},
    {BuiltinPicture::ButtonNormal, 79, 30}, {BuiltinPicture::ButtonHover, 79, 30},
    {BuiltinPicture::ButtonPressed, 79, 30}, {BuiltinPicture::TabFrameSelected, 61, 61},
    {BuiltinPicture::TabFrameHover, 61, 61}, {BuiltinPicture::TabIconNewest, 32, 32},
    {BuiltinPicture::TabIconHot, 32, 32}, {BuiltinPicture::TabIconAllGames, 32, 32},
    {BuiltinPicture::TabIconHistory, 32, 32}, {BuiltinPicture::TabIconFavourites, 32, 32},
    {BuiltinPicture::TabIconSearch, 32, 32},
    {BuiltinPicture::ToolHeart, 25, 25}, {BuiltinPicture::ToolPenguin, 25, 25},
    {BuiltinPicture::ToolEnvelope, 25, 25}, {BuiltinPicture::ToolCamera, 25, 25},
    {BuiltinPicture::ToolSpeechBubble, 25, 25}, {BuiltinPicture::ToolCircularArrow, 25, 25},
    {BuiltinPicture::ToolFullScreen, 25, 25}, {BuiltinPicture::KeySheet, 77, 700},
};

// Alpha of a pixel of an ARGB32 surface.
int alphaAt(cairo_surface_t* surface, int x, int y) {
  // Cairo may still hold drawing back, so the surface must be flushed before its memory is read
  // directly.
  cairo_surface_flush(surface);
  // The stride counts bytes and may exceed four times the width, so the row is found in bytes and
  // only then indexed by pixel. Alpha is the top byte of the 32-bit value.
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return static_cast<int>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
}

TEST(BuiltinPictures, EveryPictureDecodesAtItsSize) {
  // Relies on KeySheet being the last enumerator: it has the value 31 and the table 32 rows. A
  // picture added before it without a row here stops the build.
  static_assert(std::size(kPictures) == static_cast<std::size_t>(BuiltinPicture::KeySheet) + 1);
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(std::string(builtinPictureFile(c.picture)));
    const std::string bytes = builtinPicture(c.picture);
    // Checked before decoding, so that a picture that was not embedded is told apart from one that
    // does not decode.
    ASSERT_FALSE(bytes.empty());
    cairo_surface_t* surface = draw::decodePicture(bytes);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(surface), c.width);
    EXPECT_EQ(cairo_image_surface_get_height(surface), c.height);
    // The surface belongs to the caller of decodePicture(), so each round releases its own.
    cairo_surface_destroy(surface);
  }
}

TEST(BuiltinPictures, NormalTitleButtonsAndTabFramesAreSeeThrough) {
  for (BuiltinPicture picture : {BuiltinPicture::MinimizeNormal, BuiltinPicture::CloseNormal,
                                 BuiltinPicture::TabFrameSelected, BuiltinPicture::TabFrameHover}) {
    SCOPED_TRACE(std::string(builtinPictureFile(picture)));
    cairo_surface_t* surface = draw::decodePicture(builtinPicture(picture));
    ASSERT_NE(surface, nullptr);
    // alphaAt() depends on this format; in one without alpha the top byte would mean nothing.
    ASSERT_EQ(cairo_image_surface_get_format(surface), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(alphaAt(surface, 0, 0), 0) << "corner";
    // A sixth of the way in at half height: (4, 10) in a 28 by 20 button and (10, 30) in a 61 by
    // 61 tab frame. Alpha below 128 is less than half opaque, so what lies behind still shows.
    const int x = cairo_image_surface_get_width(surface) / 6;
    const int y = cairo_image_surface_get_height(surface) / 2;
    EXPECT_LT(alphaAt(surface, x, y), 128) << "beside the glyph, inside the frame";
    cairo_surface_destroy(surface);
  }
}

}  // namespace
}  // namespace gb::test
