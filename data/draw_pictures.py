#!/usr/bin/python3
"""Draws Ravola's picture files.

Writes, into the folder that holds this script:
  Button5.gif  colouring-method button: solid colour 1
  Button1.gif  colouring-method button: gradient colour 1 -> colour 2
  Button2.gif  colouring-method button: gradient colour 1 -> colour 2 -> colour 1
  Button3.gif  colouring-method button: gradient colour 1 -> colour 2 -> colour 3
  Button6.gif  colouring-method button: random shades of colour 1
  Arrow_up.gif, Arrow_down.gif  the arrows of the numeric spin fields
  color_pal.jpg  the hue/brightness palette of the colour chooser (175 x 210)
  RavolaIco.gif  the main window's icon (32 x 32)
  ZutLogoAni.gif the animated logo of the help window (64 x 40, loops forever)
  icons/<size>/hu.ravola.Ravola.png   the desktop icon at 32, 48, 64, 128 and
                 256 pixels, the window icon's design drawn at each size
  icons/scalable/hu.ravola.Ravola.svg the same design as a scalable picture

Run with Debian's Python and its Pillow package (apt-get install python3-pil):
    /usr/bin/python3 data/draw_pictures.py
from the repository root or from anywhere else; the files always land next to
this script. The output is deterministic: random shades use a fixed seed.
"""

import math
import os
import random
import struct

from PIL import Image, ImageDraw, ImageFilter

OUT_DIR = os.path.dirname(os.path.abspath(__file__))

# Sample colours of the method buttons: colour 1, colour 2 and colour 3.
RED = (228, 38, 38)
YELLOW = (255, 214, 36)
GREEN = (32, 160, 64)
OUTLINE = (64, 64, 64)
LIGHT_GREY = (192, 192, 192)
BLACK = (0, 0, 0)

# Method buttons are square; the border rings of the button add 6 pixels.
BUTTON_SIZE = 20


def out_path(name):
    return os.path.join(OUT_DIR, name)


# ---------------------------------------------------------------------------
# Writing GIFs with an exact palette
# ---------------------------------------------------------------------------

def build_palette(images, transparent=None):
    """Returns (palette list, colour -> index) covering every pixel of the
    RGB images. The transparent colour, if any, gets index 0. Colours are
    indexed in order of first appearance, so the result is reproducible."""
    index = {}
    order = []
    if transparent is not None:
        index[transparent] = 0
        order.append(transparent)
    for img in images:
        for colour in img.getdata():
            if colour not in index:
                index[colour] = len(order)
                order.append(colour)
    if len(order) > 256:
        raise ValueError("picture needs %d colours, a GIF holds 256" % len(order))
    flat = []
    for colour in order:
        flat.extend(colour)
    return flat, index


def to_indexed(img, palette, index):
    """Maps an RGB image onto the given palette without any dithering."""
    out = Image.new("P", img.size)
    out.putpalette(palette)
    out.putdata([index[c] for c in img.getdata()])
    return out


def save_gif(img, name, transparent=None):
    palette, index = build_palette([img], transparent)
    indexed = to_indexed(img, palette, index)
    extra = {}
    if transparent is not None:
        extra["transparency"] = 0
    indexed.save(out_path(name), format="GIF", optimize=False, **extra)


def save_animated_gif(frames, name, duration_ms):
    palette, index = build_palette(frames)
    indexed = [to_indexed(f, palette, index) for f in frames]
    indexed[0].save(out_path(name), format="GIF", save_all=True,
                    append_images=indexed[1:], duration=duration_ms,
                    loop=0, optimize=False, disposal=1)


# ---------------------------------------------------------------------------
# Colouring-method buttons
# ---------------------------------------------------------------------------

def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def gradient_colour(stops, i, n):
    """Colour of column i of n on a piecewise linear gradient through the
    stops, which are spread evenly from the first to the last column."""
    if n == 1:
        return stops[0]
    pos = i * (len(stops) - 1) / (n - 1)
    leg = min(int(pos), len(stops) - 2)
    return mix(stops[leg], stops[leg + 1], pos - leg)


def swatch_frame():
    """A button picture with its dark outline; returns image and drawer."""
    img = Image.new("RGB", (BUTTON_SIZE, BUTTON_SIZE), OUTLINE)
    return img, ImageDraw.Draw(img)


def gradient_button(stops):
    img, draw = swatch_frame()
    inner = BUTTON_SIZE - 2
    for i in range(inner):
        colour = gradient_colour(stops, i, inner)
        draw.line([(1 + i, 1), (1 + i, BUTTON_SIZE - 2)], fill=colour)
    return img


def solid_button(colour):
    img, draw = swatch_frame()
    draw.rectangle([1, 1, BUTTON_SIZE - 2, BUTTON_SIZE - 2], fill=colour)
    return img


def random_button(colour, seed=20240517, cell=3):
    """Cells of random shades of one colour, made the way the renderer
    makes them: each channel, raised to at least 64, minus 64 plus a draw
    from 0 to 63."""
    rng = random.Random(seed)
    img, draw = swatch_frame()
    base = [max(64, c) for c in colour]
    inner = BUTTON_SIZE - 2
    for y in range(1, 1 + inner, cell):
        for x in range(1, 1 + inner, cell):
            shade = tuple(b - 64 + rng.randrange(64) for b in base)
            x1 = min(x + cell - 1, BUTTON_SIZE - 2)
            y1 = min(y + cell - 1, BUTTON_SIZE - 2)
            draw.rectangle([x, y, x1, y1], fill=shade)
    return img


def draw_buttons():
    save_gif(solid_button(RED), "Button5.gif")                       # method 1
    save_gif(gradient_button([RED, YELLOW]), "Button1.gif")          # method 2
    save_gif(gradient_button([RED, YELLOW, RED]), "Button2.gif")     # method 3
    save_gif(gradient_button([RED, YELLOW, GREEN]), "Button3.gif")   # method 4
    save_gif(random_button(RED), "Button6.gif")                      # method 5


# ---------------------------------------------------------------------------
# Spin field arrows
# ---------------------------------------------------------------------------

ARROW_W, ARROW_H = 9, 5


def arrow(up):
    """A filled black triangle on a light grey background (marked
    transparent); the base spans the full width, the apex is one pixel."""
    img = Image.new("RGB", (ARROW_W, ARROW_H), LIGHT_GREY)
    draw = ImageDraw.Draw(img)
    centre = ARROW_W // 2
    for row in range(ARROW_H):
        half = row if up else ARROW_H - 1 - row
        draw.line([(centre - half, row), (centre + half, row)], fill=BLACK)
    return img


def draw_arrows():
    save_gif(arrow(True), "Arrow_up.gif", transparent=LIGHT_GREY)
    save_gif(arrow(False), "Arrow_down.gif", transparent=LIGHT_GREY)


# ---------------------------------------------------------------------------
# Colour palette
# ---------------------------------------------------------------------------

PAL_W, PAL_H = 175, 210


def f32(x):
    """Rounds a number to single precision. Every single-precision step of
    the palette goes through here, so the pixels match what the chooser
    computes for the same point."""
    return struct.unpack("f", struct.pack("f", x))[0]


def channel(v):
    """A channel value from 0 to 1 as an 8-bit integer: v * 255 + 0.5,
    truncated, each step in single precision."""
    return int(f32(f32(v * f32(255.0)) + f32(0.5)))


def hsb_to_rgb(hue, saturation, brightness):
    hue, s, b = f32(hue), f32(saturation), f32(brightness)
    if s == 0.0:
        c = channel(b)
        return (c, c, c)
    h = f32(f32(hue - f32(math.floor(hue))) * f32(6.0))
    f = f32(h - f32(math.floor(h)))
    p = f32(b * f32(1.0 - s))
    q = f32(b * f32(1.0 - f32(s * f)))
    t = f32(b * f32(1.0 - f32(s * f32(1.0 - f))))
    sector = int(h)
    if sector == 0:
        rgb = (b, t, p)
    elif sector == 1:
        rgb = (q, b, p)
    elif sector == 2:
        rgb = (p, b, t)
    elif sector == 3:
        rgb = (p, q, b)
    elif sector == 4:
        rgb = (t, p, b)
    elif sector == 5:
        rgb = (b, p, q)
    else:
        rgb = (0.0, 0.0, 0.0)
    return tuple(channel(v) for v in rgb)


def palette_colour(x, y):
    """Colour picked at point (x, y) of the palette: hue runs with x from
    red at the left, brightness falls with y from 1 at the top row,
    saturation is always full."""
    brightness = f32(f32(1.0) - f32(y / PAL_H))
    hue = f32(x / PAL_W)
    return hsb_to_rgb(hue, 1.0, brightness)


def draw_palette():
    img = Image.new("RGB", (PAL_W, PAL_H))
    img.putdata([palette_colour(x, y) for y in range(PAL_H) for x in range(PAL_W)])
    img.save(out_path("color_pal.jpg"), format="JPEG", quality=95,
             subsampling=0, optimize=False)


# ---------------------------------------------------------------------------
# Window icon
# ---------------------------------------------------------------------------

ICON = 32
SUPER = 8  # supersampling factor for smooth shapes before thresholding

# A bold "R", one character per pixel.
GLYPH_R = [
    "XXXXXX..",
    "XXXXXXX.",
    "XX...XXX",
    "XX....XX",
    "XX...XXX",
    "XXXXXXX.",
    "XXXXXX..",
    "XX..XXX.",
    "XX...XXX",
    "XX....XX",
    "XX....XX",
]


def bubble_mask():
    """A speech bubble: a rounded body with a tail at the lower left,
    drawn large and reduced to a hard-edged 32 x 32 mask."""
    big = Image.new("L", (ICON * SUPER, ICON * SUPER), 0)
    d = ImageDraw.Draw(big)
    s = SUPER
    d.rounded_rectangle([1 * s, 2 * s, 31 * s - 1, 24 * s - 1], radius=8 * s, fill=255)
    d.polygon([(6 * s, 19 * s), (16 * s, 22 * s), (3 * s, 31 * s - 1)], fill=255)
    small = big.resize((ICON, ICON), Image.BOX)
    return small.point(lambda v: 255 if v >= 128 else 0)


def draw_icon():
    mask = bubble_mask()
    inner = mask.filter(ImageFilter.MinFilter(3))
    transparent = (255, 0, 255)
    img = Image.new("RGB", (ICON, ICON), transparent)
    px = img.load()
    m, mi = mask.load(), inner.load()
    for y in range(ICON):
        for x in range(ICON):
            if not m[x, y]:
                continue
            if not mi[x, y]:
                px[x, y] = (40, 32, 64)
            else:
                # Diagonal gradient red -> yellow -> green over the bubble.
                t = (x + y) / (2 * (ICON - 1))
                px[x, y] = gradient_colour([RED, YELLOW, GREEN], int(t * 63), 64)
    gx, gy = 12, 7
    for row, line in enumerate(GLYPH_R):
        for col, ch in enumerate(line):
            if ch == "X":
                sx, sy = gx + col + 1, gy + row + 1
                if px[sx, sy] != (255, 255, 255):
                    px[sx, sy] = (40, 32, 64)
                px[gx + col, gy + row] = (255, 255, 255)
    save_gif(img, "RavolaIco.gif", transparent=transparent)


# ---------------------------------------------------------------------------
# Desktop icons: the window icon's design drawn afresh at each size
# ---------------------------------------------------------------------------

APP_ID = "hu.ravola.Ravola"
ICON_SIZES = (32, 48, 64, 128, 256)
ICON_OUTLINE = (40, 32, 64)


def icon_path(*parts):
    path = os.path.join(OUT_DIR, "icons", *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def draw_app_icon_exact():
    """32 pixels: the window icon itself, with its key colour made clear."""
    icon = Image.open(out_path("RavolaIco.gif")).convert("RGBA")
    px = icon.load()
    for y in range(ICON):
        for x in range(ICON):
            if px[x, y][:3] == (255, 0, 255):
                px[x, y] = (0, 0, 0, 0)
    icon.save(icon_path("32", APP_ID + ".png"), optimize=True)


def draw_app_icon(size):
    """The icon's shapes in units of 1/32 of the size, drawn four times larger
    and reduced, so larger icons get smooth edges rather than big pixels."""
    big = size * 4
    u = big / ICON
    mask = Image.new("L", (big, big), 0)
    d = ImageDraw.Draw(mask)
    d.rounded_rectangle([1 * u, 2 * u, 31 * u - 1, 24 * u - 1], radius=8 * u, fill=255)
    d.polygon([(6 * u, 19 * u), (16 * u, 22 * u), (3 * u, 31 * u - 1)], fill=255)
    inner = mask.filter(ImageFilter.MinFilter(2 * round(u) + 1))
    body = Image.new("RGB", (big, big))
    bp = body.load()
    for y in range(big):
        for x in range(big):
            t = (x + y) / (2 * (big - 1))
            bp[x, y] = gradient_colour([RED, YELLOW, GREEN], int(t * 255), 256)
    img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    img.paste(Image.new("RGBA", (big, big), ICON_OUTLINE + (255,)), (0, 0), mask)
    img.paste(body, (0, 0), inner)
    d = ImageDraw.Draw(img)
    gx, gy = 12, 7
    cells = [(col, row) for row, line in enumerate(GLYPH_R)
             for col, ch in enumerate(line) if ch == "X"]
    for col, row in cells:  # the shadow first, one unit down and right
        x, y = (gx + col + 1) * u, (gy + row + 1) * u
        d.rectangle([x, y, x + u - 1, y + u - 1], fill=ICON_OUTLINE + (255,))
    for col, row in cells:
        x, y = (gx + col) * u, (gy + row) * u
        d.rectangle([x, y, x + u - 1, y + u - 1], fill=(255, 255, 255, 255))
    icon = img.resize((size, size), Image.LANCZOS)
    icon.save(icon_path(str(size), APP_ID + ".png"), optimize=True)


def draw_app_icon_svg():
    def hex_colour(c):
        return "#%02x%02x%02x" % c
    cells = []
    for shift, colour in ((1, ICON_OUTLINE), (0, (255, 255, 255))):
        for row, line in enumerate(GLYPH_R):
            for col, ch in enumerate(line):
                if ch == "X":
                    cells.append('  <rect x="%d" y="%d" width="1" height="1" fill="%s"/>'
                                 % (12 + col + shift, 7 + row + shift, hex_colour(colour)))
    svg = "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">',
        '  <defs>',
        '    <linearGradient id="body" x1="0" y1="0" x2="32" y2="32"'
        ' gradientUnits="userSpaceOnUse">',
        '      <stop offset="0" stop-color="%s"/>' % hex_colour(RED),
        '      <stop offset="0.5" stop-color="%s"/>' % hex_colour(YELLOW),
        '      <stop offset="1" stop-color="%s"/>' % hex_colour(GREEN),
        '    </linearGradient>',
        '  </defs>',
        '  <rect x="1" y="2" width="30" height="22" rx="8" fill="%s"/>' % hex_colour(ICON_OUTLINE),
        '  <polygon points="6,19 16,22 3,31" fill="%s"/>' % hex_colour(ICON_OUTLINE),
        '  <rect x="2" y="3" width="28" height="20" rx="7" fill="url(#body)"/>',
        '  <polygon points="7,18.5 13.5,21.5 4.6,28.2" fill="url(#body)"/>',
    ] + cells + ['</svg>', ''])
    with open(icon_path("scalable", APP_ID + ".svg"), "w") as f:
        f.write(svg)


def draw_app_icons():
    draw_app_icon_exact()
    for size in ICON_SIZES[1:]:
        draw_app_icon(size)
    draw_app_icon_svg()


# ---------------------------------------------------------------------------
# Animated logo
# ---------------------------------------------------------------------------

LOGO_W, LOGO_H = 64, 40
LOGO_FRAMES = 8
HUE_STEPS = 48  # hues are quantised so all frames share one palette
LOGO_BG = (0, 36, 74)

# Capitals on a 4 x 6 grid; every cell becomes 2 x 2 pixels.
LOGO_GLYPHS = {
    "R": ["XXX.", "X..X", "XXX.", "X.X.", "X..X", "X..X"],
    "A": [".XX.", "X..X", "X..X", "XXXX", "X..X", "X..X"],
    "V": ["X..X", "X..X", "X..X", "X..X", ".XX.", ".XX."],
    "O": [".XX.", "X..X", "X..X", "X..X", "X..X", ".XX."],
    "L": ["X...", "X...", "X...", "X...", "X...", "XXXX"],
}
LOGO_WORD = "RAVOLA"


def hue_colour(step, value):
    """Fully saturated colour of hue step/HUE_STEPS at the given brightness."""
    return hsb_to_rgb((step % HUE_STEPS) / HUE_STEPS, 1.0, value)


def logo_frame(frame):
    img = Image.new("RGB", (LOGO_W, LOGO_H), LOGO_BG)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, LOGO_W - 1, LOGO_H - 1], outline=(96, 120, 150))
    px = img.load()
    shift = frame * HUE_STEPS // LOGO_FRAMES
    scale, gap = 2, 2
    glyph_w = 4 * scale
    text_w = len(LOGO_WORD) * glyph_w + (len(LOGO_WORD) - 1) * gap
    x0 = (LOGO_W - text_w) // 2
    y0 = 8

    def sweep(x):
        # The gradient moves right to left, so it seems to flow along the word.
        return (x - x0) * HUE_STEPS // (2 * text_w) + shift

    for n, letter in enumerate(LOGO_WORD):
        gx = x0 + n * (glyph_w + gap)
        for row, line in enumerate(LOGO_GLYPHS[letter]):
            for col, ch in enumerate(line):
                if ch != "X":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        x, y = gx + col * scale + dx, y0 + row * scale + dy
                        px[x + 1, y + 1] = (0, 12, 30)  # shadow
                for dy in range(scale):
                    for dx in range(scale):
                        x, y = gx + col * scale + dx, y0 + row * scale + dy
                        px[x, y] = hue_colour(sweep(x), 1.0)
    # A bar of the same colours under the word, like a coloured chat line.
    for x in range(x0, x0 + text_w):
        for y in range(27, 31):
            px[x, y] = hue_colour(sweep(x), 0.8 if y < 29 else 0.55)
    return img


def draw_logo():
    frames = [logo_frame(i) for i in range(LOGO_FRAMES)]
    save_animated_gif(frames, "ZutLogoAni.gif", duration_ms=120)


def main():
    draw_buttons()
    draw_arrows()
    draw_palette()
    draw_icon()
    draw_app_icons()
    draw_logo()


if __name__ == "__main__":
    main()
