#pragma once

// Makes the virtual machine available to COM in this process: its engine
// class object under CLSID_ExecutionEngine. Call once before the launcher
// starts (later calls do nothing).

class VirtualMachine final {
public:
    VirtualMachine() = delete;

    static void install();
};
