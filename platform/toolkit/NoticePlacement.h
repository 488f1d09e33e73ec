#pragma once

#include "Geometry.h"

// Where a notice box goes on the screen, the same on every backend: its
// client area centred over its owner's client area, then moved as little as
// needed to keep the whole box (its frame included) inside the free part of
// the owner's screen; a box larger than that keeps its left or top edge on
// the free part's. Centring works as the toolkit's rectangles do: the middle
// pixel of each is (left + right) / 2, right being the last pixel inside.
//   ownerClient  the owner's client area on the screen
//   boxClient    the box's client size
//   boxFrame     how far the box's frame reaches out of its client area
//   freeArea     the screen less its task bars and docks
// Gives the top-left corner of the box's frame.
Point noticePlacement(Rect ownerClient, Size boxClient, Insets boxFrame, Rect freeArea);
