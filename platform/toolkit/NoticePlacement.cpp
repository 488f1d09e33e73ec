#include "NoticePlacement.h"

#include <algorithm>

namespace {

// The start of a span of `length` pixels centred on the span at `start`
// with `ownerLength` pixels: their middle pixels coincide.
int centredStart(int start, int ownerLength, int length) {
    const int middle = (start + (start + ownerLength - 1)) / 2;
    return middle - (length - 1) / 2;
}

// The start moved as little as needed to keep `length` pixels inside the
// free span, its start winning when they do not fit.
int keptInside(int start, int length, int freeStart, int freeLength) {
    return std::max(freeStart, std::min(start, freeStart + freeLength - length));
}

} // namespace

Point noticePlacement(Rect ownerClient, Size boxClient, Insets boxFrame, Rect freeArea) {
    const int outerWidth = boxFrame.left + boxClient.width + boxFrame.right;
    const int outerHeight = boxFrame.top + boxClient.height + boxFrame.bottom;
    const int left =
        centredStart(ownerClient.x, ownerClient.width, boxClient.width) - boxFrame.left;
    const int top =
        centredStart(ownerClient.y, ownerClient.height, boxClient.height) - boxFrame.top;
    return {keptInside(left, outerWidth, freeArea.x, freeArea.width),
            keptInside(top, outerHeight, freeArea.y, freeArea.height)};
}
