"""The full-colour pattern of design_file_tool as the end-to-end runs see it
on the screen: the design's pixel (x, y) is (x * 255 / 320, y, 160), black
where x == y. Checks on screenshots of it, named by what they look for."""
import ppm

WIDTH, HEIGHT = 320, 240


def design(x, y):
    return (0, 0, 0) if x == y else (x * 255 // 320, y, 160)


def hex_design(x, y):
    """The design's pixel as design_file_tool row prints it: rrggbb."""
    return '%02x%02x%02x' % design(x, y)


def saved(path):
    """The rows design_file_tool row printed into a file: (x, y) -> rrggbb."""
    rows = [line.split() for line in open(path).read().splitlines()]
    return lambda x, y: rows[y][x]


def load(path):
    """Width, height and a pixel reader (x, y) -> (r, g, b) of a PPM."""
    w, h, pixels = ppm.read(path)
    return w, h, lambda x, y: tuple(pixels[3 * (y * w + x):3 * (y * w + x) + 3])


def find(path):
    """The screen place of the design's pixel (0, 0): left of the first
    (0, 0, 160) pixel; None when the design is not on the screen."""
    w, h, at = load(path)
    for y in range(h):
        for x in range(1, w):
            if at(x, y) == (0, 0, 160):
                return x - 1, y
    return None


def wrong(at, ox, oy, points, expected=design):
    """The points (design coordinates) whose screen pixel is not `expected`."""
    return [(x, y) for x, y in points if at(ox + x, oy + y) != expected(x, y)]


def copied(path, x0, y0, x1, y1, slack=0):
    """None when the clipboard picture is the rectangle (x0, y0)-(x1, y1) of
    the design (its sides within `slack` pixels), else what is wrong."""
    w, h, at = load(path)
    if abs(w - (x1 - x0)) > slack or abs(h - (y1 - y0)) > slack:
        return f'the clipboard holds {w}x{h}, the rectangle is {x1 - x0}x{y1 - y0}'
    for x, y in [(w // 4, 3 * h // 4), (3 * w // 4, h // 4), (w // 2, 2), (1, h - 2)]:
        got, want = at(x, y), design(x0 + x, y0 + y)
        if any(abs(a - b) > 3 for a, b in zip(got, want)):
            return f'clipboard pixel {x},{y} is {got}, the design has {want}'
    return None


def dotted(path, ox, oy, x0, y0, x1, y1, check_inside=True):
    """None when a dotted outline (black and white in turn, at least a quarter
    of each) runs along every edge of the rectangle (x0, y0)-(x1, y1), within a
    pixel of it, and (when `check_inside`, on the pattern design) the design
    shows unchanged inside; else what is wrong."""
    w, h, at = load(path)

    def is_dotted(points):
        black = sum(at(*p) == (0, 0, 0) for p in points)
        white = sum(at(*p) == (255, 255, 255) for p in points)
        return black >= len(points) // 4 and white >= len(points) // 4
    edges = {
        'top': [[(ox + x, oy + y0 + d) for x in range(x0 + 4, x1 - 4)] for d in (-1, 0, 1)],
        'bottom': [[(ox + x, oy + y1 + d) for x in range(x0 + 4, x1 - 4)] for d in (-1, 0, 1, 2)],
        'left': [[(ox + x0 + d, oy + y) for y in range(y0 + 4, y1 - 4)] for d in (-1, 0, 1)],
        'right': [[(ox + x1 + d, oy + y) for y in range(y0 + 4, y1 - 4)] for d in (-1, 0, 1, 2)],
    }
    missing = [name for name, lines in edges.items() if not any(is_dotted(line) for line in lines)]
    if missing:
        return f'no dotted outline along the {", ".join(missing)} edge'
    if not check_inside:
        return None
    inside = wrong(at, ox, oy, [(x, y) for x in range(x0 + 6, x1 - 6, 5) for y in range(y0 + 6, y1 - 6, 5)])
    if inside:
        return f'{len(inside)} pixels inside the outline changed, first {inside[0]}'
    return None


def shows(path, ox, oy, step=3, outside=None):
    """None when the design shows as it is at every `step`-th pixel (those
    within `outside` = (x0, y0, x1, y1), widened by 4, left out)."""
    _, _, at = load(path)
    points = [(x, y) for x in range(0, WIDTH, step) for y in range(0, HEIGHT, step)]
    if outside:
        x0, y0, x1, y1 = outside
        points = [(x, y) for x, y in points if not (x0 - 4 <= x <= x1 + 4 and y0 - 4 <= y <= y1 + 4)]
    bad = wrong(at, ox, oy, points)
    return bad and f'{len(bad)} sampled pixels of the design are wrong, first {bad[0]}' or None


def cleared(path, ox, oy, x0, y0, x1, y1):
    """None when the rectangle shows one colour that is not the design's and
    the design shows as it is around it."""
    _, _, at = load(path)
    inside = {at(ox + x, oy + y) for x in range(x0 + 3, x1 - 3) for y in range(y0 + 3, y1 - 3)}
    if len(inside) != 1:
        return f'{len(inside)} colours inside the cleared rectangle'
    if inside.pop() == design(x0 + 10, y0 + 20):
        return 'the inside still shows the design'
    return shows(path, ox, oy, outside=(x0, y0, x1, y1))


def restored(path, ox, oy, x0, y0, x1, y1):
    """None when the rectangle (its outline aside) shows the design again."""
    _, _, at = load(path)
    bad = wrong(at, ox, oy, [(x, y) for x in range(x0 + 3, x1 - 3, 2) for y in range(y0 + 3, y1 - 3, 2)])
    return bad and f'{len(bad)} sampled pixels inside the rectangle were not restored, first {bad[0]}' or None
