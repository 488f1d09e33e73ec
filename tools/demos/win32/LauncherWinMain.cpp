// The process entry of the Windows launcher: the C runtime has parsed the
// command line into its argc and argv and calls this with the module's
// handle; the launcher's result is the exit status.
#include "LauncherMain.h"
#include "WinApi.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandTail, int show) {
    return LauncherMain(instance, previous, commandTail, show);
}
