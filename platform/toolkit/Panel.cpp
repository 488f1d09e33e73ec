/*
 * Gives Panel a defaulted constructor; all its behaviour comes from Container.
 */
#include "Panel.h"

Panel::Panel() = default;
