#include "Canvas.h"

#include "NativeBridge.h"

#include <QWidget>

Canvas::Canvas() : Component(new BridgeWidget<QWidget>(true)) {}
