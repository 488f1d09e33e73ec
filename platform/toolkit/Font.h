#pragma once

#include <string>

// A logical font: a face name, a style and a size in pixels. The faces
// "Helvetica", "SansSerif" and "Dialog" are sans-serif; "Monospaced",
// "Courier" and "DialogInput" monospaced; "Serif" and "TimesRoman" serif;
// any other name sans-serif. The backend picks a family for each kind.
class Font final {
public:
    static constexpr int PLAIN = 0;
    static constexpr int BOLD = 1;
    static constexpr int ITALIC = 2;

    enum class Face { Sans, Serif, Mono };

    Font(std::u16string name, int style, int size);

    // Sans-serif, plain, 12 pixels: the font of a component that has none.
    static Font defaultFont();

    const std::u16string& getName() const { return name_; }
    int getStyle() const { return style_; }
    int getSize() const { return size_; }
    bool isBold() const { return (style_ & BOLD) != 0; }
    bool isItalic() const { return (style_ & ITALIC) != 0; }
    // The kind of face that the name stands for.
    Face face() const;

    friend bool operator==(const Font&, const Font&) = default;

private:
    std::u16string name_;
    int style_;
    int size_;
};
