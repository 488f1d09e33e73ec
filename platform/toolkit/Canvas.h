#pragma once

#include "Component.h"

// A blank component for the program to paint on.
class Canvas : public Component {
public:
    Canvas();
};
