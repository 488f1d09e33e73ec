#pragma once

#include <string>
#include <string_view>

// The text of a settings file's bytes, in whichever encoding the editor
// that saved it chose: UTF-16 when the bytes begin with its byte order mark
// (FF FE little-endian, FE FF big-endian, as Notepad's "Unicode" and
// "Unicode big endian" write it), else UTF-8 when they are valid UTF-8 (a
// leading byte order mark dropped), else Windows-1250, the code page of a
// Hungarian Windows, which every byte can be read in.
class SettingsText final {
public:
    SettingsText() = delete;

    enum class Encoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Windows1250 };

    struct Decoded {
        std::u16string text;
        Encoding encoding = Encoding::Utf8;
    };

    // In UTF-16 a surrogate without its partner and an odd last byte each
    // read as U+FFFD, as the UTF-8 the program writes would keep them, so
    // that a load, a save and a load agree.
    static Decoded decode(std::string_view bytes);
};
