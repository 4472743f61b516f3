#pragma once
// Pictures decoded before they are painted. A page's loading thread hands a
// thumbnail here for the control that is to show it, so that the picture is
// decoded once, off the UI thread, at the very size the painter draws it
// (draw/picture_store.h), and the paint only copies it into place. A big
// picture that a paint finds unprepared is left out of that paint; once it
// has been prepared, its window is painted again.
#include "base/picture_bytes.h"
#include "skin/skin_registry.h"

namespace gb {

// For a game tile of the box (paintTile's picture square). Any thread;
// meant for loading threads, as it decodes.
void prepareTilePicture(const PictureBytes& picture, const Box& tileBox);

// For a picture control of the box, framed or not (paintPicture's place).
// Any thread; meant for loading threads.
void preparePictureBoxPicture(const PictureBytes& picture, const Box& box, bool framed);

// A paint of the window left out a big picture that is being prepared: the
// window is painted again once it is ready. Any thread.
void repaintWhenPicturesReady(WindowHandle window);

}  // namespace gb
