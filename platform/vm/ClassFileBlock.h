#pragma once

// The virtual machine's class format, as far as the archive needs it: the
// magic 0xCAFEBABE, minor and major version, the constant pool, access
// flags, this class and its superclass. Big-endian, the format's own order.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class ClassFileBlock final {
public:
    ClassFileBlock() = delete;

    static constexpr std::uint32_t kMagic = 0xCAFEBABE;
    static constexpr std::uint16_t kMinorVersion = 3;
    static constexpr std::uint16_t kMajorVersion = 45;

    // A class with no fields and no methods: a constant pool of the two
    // class names, public, super.
    static std::vector<std::uint8_t> minimal(const std::string& name, const std::string& superName);

    // The name of the class that a block declares; null when the block is
    // not a class of a version this machine reads, or is cut short.
    static std::optional<std::string> declaredName(std::span<const std::uint8_t> block);
};
