/*
 * Writes and reads the big-endian class format. minimal emits a fixed pool of four constants: two
 * class constants and the two name texts they point to. declaredName walks the constant pool
 * through a bounds-checked Reader, recording UTF-8 texts and class constants by their pool index.
 * It then follows the this-class index to its class constant, and that constant to its name text.
 */
#include "ClassFileBlock.h"

#include <map>

namespace {

constexpr std::uint8_t kTagUtf8 = 1;
constexpr std::uint8_t kTagClass = 7;

// High byte first, so 0xCAFE becomes CA FE.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v >> 16));
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
}

void putUtf8(std::vector<std::uint8_t>& out, const std::string& text) {
    out.push_back(kTagUtf8);
    put16(out, static_cast<std::uint16_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// A cursor over a span. Reads do not check bounds, so callers must call has for the bytes about to
// be read.
class Reader final {
public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
    // As long as each read is preceded by has, at_ never passes the size and this subtraction
    // cannot wrap.
    bool has(std::size_t n) const { return in_.size() - at_ >= n; }
    std::uint16_t u16() {
        const auto v = static_cast<std::uint16_t>((in_[at_] << 8) | in_[at_ + 1]);
        at_ += 2;
        return v;
    }
    std::uint32_t u32() {
        const std::uint32_t high = u16();
        // The first half read is the high one, so the bytes CA FE BA BE give 0xCAFEBABE.
        return (high << 16) | u16();
    }
    std::uint8_t u8() { return in_[at_++]; }
    void skip(std::size_t n) { at_ += n; }
    std::string text(std::size_t n) {
        std::string s(in_.begin() + static_cast<std::ptrdiff_t>(at_),
                      in_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
        at_ += n;
        return s;
    }

private:
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

// Size of a constant's body after its tag, for the tags that carry no text.
std::optional<std::size_t> fixedSize(std::uint8_t tag) {
    // Tags not listed here, including the UTF-8 tag handled separately, give null, and the walk
    // stops with no name.
    switch (tag) {
    case 3:
    case 4:
    case 9:
    case 10:
    case 11:
    case 12:
    case 18:
        return 4;
    case 5:
    case 6:
        return 8;
    case 7:
    case 8:
    case 16:
        return 2;
    case 15:
        return 3;
    default:
        return std::nullopt;
    }
}

} // namespace

std::vector<std::uint8_t> ClassFileBlock::minimal(const std::string& name,
                                                  const std::string& superName) {
    std::vector<std::uint8_t> out;
    put32(out, kMagic);
    put16(out, kMinorVersion);
    put16(out, kMajorVersion);
    // The pool count is one more than the number of constants because index 0 is never used.
    put16(out, 5); // constant pool count: entries 1 to 4
    out.push_back(kTagClass);
    // Class constant 1 points at the text at index 3, and class constant 2 at the text at index 4.
    put16(out, 3);
    out.push_back(kTagClass);
    put16(out, 4);
    putUtf8(out, name);
    putUtf8(out, superName);
    put16(out, 0x0021); // public, super
    put16(out, 1);      // this class
    put16(out, 2);      // superclass
    put16(out, 0);      // interfaces
    put16(out, 0);      // fields
    put16(out, 0);      // methods
    put16(out, 0);      // attributes
    return out;
}

std::optional<std::string> ClassFileBlock::declaredName(std::span<const std::uint8_t> block) {
    Reader r(block);
    // These 10 bytes cover the magic, both versions and the pool count, so the next three reads
    // need no further check.
    if (!r.has(10) || r.u32() != kMagic) {
        return std::nullopt;
    }
    r.u16(); // minor version
    // Any major version from 45 upward is accepted; the minor version is not looked at.
    if (r.u16() < kMajorVersion) {
        return std::nullopt;
    }
    const std::uint16_t count = r.u16();
    std::map<std::uint16_t, std::string> texts;
    std::map<std::uint16_t, std::uint16_t> classes;
    // A count of 0 or 1 means an empty pool, so the later lookups fail.
    for (std::uint16_t index = 1; index < count; ++index) {
        if (!r.has(1)) {
            return std::nullopt;
        }
        const std::uint8_t tag = r.u8();
        if (tag == kTagUtf8) {
            if (!r.has(2)) {
                return std::nullopt;
            }
            const std::uint16_t length = r.u16();
            if (!r.has(length)) {
                return std::nullopt;
            }
            texts[index] = r.text(length);
            continue;
        }
        const std::optional<std::size_t> size = fixedSize(tag);
        if (!size || !r.has(*size)) {
            return std::nullopt;
        }
        if (tag == kTagClass) {
            // fixedSize gives 2 for class constants, so has has already covered this name index.
            classes[index] = r.u16();
        } else {
            r.skip(*size);
        }
        if (tag == 5 || tag == 6) {
            // Together with the loop's own increment this skips a slot, so an eight-byte constant
            // at index 5 leaves 6 unused and the next constant is 7.
            ++index; // eight-byte constants take two slots
        }
    }
    // Only the access flags and the this-class index are read, 2 bytes each; nothing after them is
    // examined.
    if (!r.has(4)) {
        return std::nullopt;
    }
    r.u16(); // access flags
    const auto cls = classes.find(r.u16());
    if (cls == classes.end()) {
        return std::nullopt;
    }
    // The class constant must point at a UTF-8 text. An index that does not name one gives null.
    const auto name = texts.find(cls->second);
    if (name == texts.end()) {
        return std::nullopt;
    }
    return name->second;
}
