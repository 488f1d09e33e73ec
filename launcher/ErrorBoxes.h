#pragma once

// The launcher's error boxes: no owner, the system's default caption, an
// error icon and an OK button.

#include "WinTypes.h"

void ShowErrorBox(LPCSTR text);
// Shows the string table's text for id; nothing when it has none.
void ShowErrorString(UINT id);
// Shows the text for id (0: none), then a blank line and the system's text
// for code (0: none) when there is one. Always shows a box, even an empty one.
void ShowErrorStringAndCode(UINT id, DWORD code);
