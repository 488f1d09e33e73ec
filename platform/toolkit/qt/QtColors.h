#pragma once

#include "Color.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

// Colour conversions for the native widgets; internal to the toolkit layer.
inline QColor toQColor(Color c) {
    return QColor(c.red, c.green, c.blue);
}

// Sets one colour role of a native widget's palette.
inline void setPaletteColor(QWidget& widget, QPalette::ColorRole role, Color c) {
    QPalette p = widget.palette();
    p.setColor(role, toQColor(c));
    widget.setPalette(p);
}
