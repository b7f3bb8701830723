# The bent copies of a selection of design_file_tool's full-colour pattern as
# the move and copy tool makes them, worked out from their geometry, for the
# runs that check them pixel for pixel in a saved file.
import math


def pattern(x, y):
    return (0, 0, 0) if x == y else (x * 255 // 320, y, 160)


def blend(left, top, u, v, bx, by):
    # The selection's pixel (u, v) with its right and lower neighbours (the
    # design's pixels at the selection's place), by the fractions bx and by.
    p00, p01 = pattern(left + u, top + v), pattern(left + u, top + v + 1)
    p10, p11 = pattern(left + u + 1, top + v), pattern(left + u + 1, top + v + 1)
    out = []
    for k in range(3):
        t0 = int((p10[k] - p00[k]) * bx + p00[k])
        t1 = int((p11[k] - p01[k]) * bx + p01[k])
        out.append(int(math.floor((t1 - t0) * by + t0)))
    return tuple(out)


def fan(left, top, right, bottom, drag, at):
    """The fan of the selection (left, top)-(right, bottom), the right and
    bottom edges outside, arched by a pointer `drag` pixels below its centre
    and placed centred on the design point `at`: its pixels {(x, y): colour}."""
    w, h = right - left, bottom - top
    # The drag of a longest side gives the tube angle drag pi / (longest / 2), doubled
    # for the fan; its radius w / A is more than half the height.
    angle = 2 * (drag * math.pi / (max(w, h) / 2))
    r = w / angle
    ri, ro = r - h / 2, r + h / 2
    fx, fy = int(left + w * 0.5), int(top + ro)
    box_left, box_right = int(fx - math.sin(angle / 2) * ro), int(fx + math.sin(angle / 2) * ro + 1)
    box_top, box_bottom = int(fy - ro), int(fy - math.cos(angle / 2) * ri)
    W, H = box_right - box_left, box_bottom - box_top
    px, py = int(at[0] - W * 0.5), int(at[1] - H * 0.5)
    pixels = {}
    for j in range(H):
        for i in range(W):
            x, y = box_left + i, box_top + j
            d = math.sqrt((fx - x) ** 2 + (fy - y) ** 2)
            theta, rho = (0.0, abs(top - fy)) if d == 0 else (math.acos(max(-1.0, min(1.0, (fy - y) / d))), ro - d)
            sy = math.floor(rho)
            if sy < 0 or sy >= h:
                continue
            u = (theta / (angle / 2) + 1) * (w // 2) if i >= W // 2 else (1 - theta / (angle / 2)) * (w // 2)
            sx = math.floor(u)
            if sx < 0 or sx >= w:
                continue
            pixels[(px + i, py + j)] = blend(left, top, sx, sy, u - sx, rho - sy)
    return pixels
