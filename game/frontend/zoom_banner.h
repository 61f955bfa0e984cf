#pragma once

#include "platform/image.h"

// The start banner: the image grows from nothing to about ten times its size while its
// centre drifts 100 pixels right and down, fading out over the second half; 191 frames,
// or fewer when the left mouse button is clicked. Leaves scale 1, alpha 1, colour white
// and origin (0, 0).
void zoomBanner(const ImageRef& image);
