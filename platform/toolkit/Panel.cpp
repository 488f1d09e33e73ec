#include "Panel.h"

#include "NativeBridge.h"

#include <QWidget>

Panel::Panel() : Container(new BridgeWidget<QWidget>(true)) {}
