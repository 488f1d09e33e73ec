#pragma once

#include <QFont>

#include <string>

// A logical font: a face name, a style and a size in pixels. The faces
// "Helvetica", "SansSerif", "Dialog" and "DialogInput" are Liberation Sans;
// "Monospaced" and "Courier" are Liberation Mono; "Serif" and "TimesRoman"
// are Liberation Serif.
class Font final {
public:
    static constexpr int PLAIN = 0;
    static constexpr int BOLD = 1;
    static constexpr int ITALIC = 2;

    Font(std::u16string name, int style, int size);

    // Liberation Sans, plain, 12 pixels: the font of a component that has none.
    static Font defaultFont();

    const std::u16string& getName() const { return name_; }
    int getStyle() const { return style_; }
    int getSize() const { return size_; }

    // The Qt font drawn with, without anti-aliasing.
    QFont toQFont() const;

    friend bool operator==(const Font&, const Font&) = default;

private:
    std::u16string name_;
    int style_;
    int size_;
};
