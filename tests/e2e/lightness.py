"""The after-processing runs' check: the pattern design of design_file_tool
(black diagonal, else red x * 255 / 320, green y, blue 160), saved after a
run, has every third pixel's lightness moved by the texture under it."""
import sys

def light(r, g, b):
    return (max(r, g, b) + min(r, g, b)) / 510

def pattern(x, y):
    return (0, 0, 0) if x == y else (x * 255 // 320, y, 160)

def check(rows_path, shift, texture):
    """rows_path: the design's 240 rows as design_file_tool prints them;
    shift(x, y): the lightness change the texture makes there."""
    rows = [r.split() for r in open(rows_path).read().splitlines()]
    bad = 0
    for y in range(0, 240, 3):
        for x in range(0, 320, 3):
            v = rows[y][x]
            r, g, b = int(v[0:2], 16), int(v[2:4], 16), int(v[4:6], 16)
            want = min(1.0, max(0.0, light(*pattern(x, y)) + shift(x, y)))
            if abs(light(r, g, b) - want) > 0.012:
                bad += 1
                if bad == 1:
                    print(f'first at ({x}, {y}): lightness {light(r, g, b):.3f} for {want:.3f}')
    if bad:
        sys.exit(f'{bad} sampled pixels are not darkened and lightened by the {texture}')
    print(f'every sampled pixel lightened or darkened by the {texture} under it')
