"""The 256-colour squares design of the fill runs (design_file_tool make8):
32-pixel squares of palette entry 2 + (column + 10 * row) % 250, entry i
showing red i, green 255 - i, blue 7i; the rectangle the runs select and take
as their pattern; screen pixels of a shot."""
import ppm


def square(x, y):
    return 2 + (x // 32 + y // 32 * 10) % 250


def colour(i):
    return bytes((i, 255 - i, (i * 7) & 255))


# The selected rectangle, right and bottom exclusive: both pressed corners are inside.
L, T, R, B = 16, 16, 81, 49
W, H = R - L, B - T


def pattern(px, py):
    return square(L + px, T + py)


def screen(path):
    """The rrggbb bytes of screen pixel (x, y) of a ppm shot."""
    w, h, p = ppm.read(path)
    return lambda x, y: bytes(p[3 * (y * w + x):3 * (y * w + x) + 3])
