/*
 * The Canvas gets its plain peer from the Component constructor.
 */
#include "Canvas.h"

Canvas::Canvas() = default;
