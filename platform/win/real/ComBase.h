#pragma once

// COM's identifiers and base interfaces (IUnknown, IClassFactory,
// IErrorInfo) from the system's own headers.

#include "WinTypes.h"

#include <objbase.h>
#include <oleauto.h>
