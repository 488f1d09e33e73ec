#pragma once

#include "Container.h"

// A plain container without insets that paints its background.
class Panel : public Container {
public:
    Panel();
};
