#pragma once

#include "Font.h"

#include <QFont>

// The Qt font that a logical font is drawn with: Liberation Sans, Serif or
// Mono at the size in pixels, without anti-aliasing.
QFont toQFont(const Font& font);
