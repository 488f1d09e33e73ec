#pragma once

#include "Color.h"

// Shades used for 3-D borders: darker multiplies each channel by 0.7 and
// truncates; brighter divides each channel by 0.7, truncates and caps at 255.
Color darker(Color c);
Color brighter(Color c);
