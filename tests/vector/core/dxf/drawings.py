#!/usr/bin/python3
"""Writes the DXF drawings of the reader's tests with ezdxf, an independent
DXF writer, and beside each drawing NAME.json: what ezdxf itself makes of
every entity, in drawing units (points along each outline, flattened by
ezdxf; texts with their insertion points), in file order, the entities of
inserted blocks in place of their inserts.

    drawings.py FOLDER            the test drawings
    drawings.py FOLDER big N      one drawing of N lines, polylines, arcs and splines
    drawings.py FOLDER binary     a red line and a circle as binary DXF, R12 and R2000, and as text
    drawings.py FOLDER codepages  a text in each of several code pages, R12 and R2000, with
                                  codepages.json: each file and its text as ezdxf reads it back
"""
import json
import os
import sys

import ezdxf
from ezdxf import path as dxfpath
from ezdxf.disassemble import recursive_decompose
from ezdxf.lldxf.encoding import decode_dxf_unicode

FLATTEN = 0.01  # drawing units


def outline(entity):
    p = dxfpath.make_path(entity)
    return [[v.x, v.y] for v in p.flattening(FLATTEN)]


def described(doc, entities, expect):
    out = []
    for e, extra in zip(entities, expect):
        item = {"type": e.dxftype()}
        if e.dxftype() == "TEXT":
            item.update(text=e.dxf.text, height=round(e.dxf.height * 10), escapement=round(e.dxf.rotation * 10),
                        baseline=list(e.dxf.insert)[:2])
        elif e.dxftype() != "MTEXT":
            item["points"] = outline(e)
        item.update(extra)
        out.append(item)
    return out


def new_doc(version="R2000"):
    doc = ezdxf.new(version, setup=True)
    doc.layers.add("RED", color=1)
    doc.layers.add("GREEN", color=3, linetype="DASHED")
    doc.layers.add("HIDDEN", color=2).off()
    return doc


def set_extents(doc, extmin, extmax):
    # ezdxf writes the model space's extents into the header as it saves.
    msp = doc.modelspace()
    msp.dxf.extmin = (extmin[0], extmin[1], 0)
    msp.dxf.extmax = (extmax[0], extmax[1], 0)


def save(doc, folder, name, entities, expect, extmin, extmax, width):
    set_extents(doc, extmin, extmax)
    doc.saveas(f"{folder}/{name}.dxf")
    with open(f"{folder}/{name}.json", "w") as f:
        json.dump({"extmin": extmin, "extmax": extmax, "canvas": width,
                   "objects": described(doc, entities, expect)}, f)


def entities(folder):
    """Every entity kind on a drawing 200 by 100 units; each entry of `made`
    is an entity that must come back as an object, with what to expect of it."""
    doc = new_doc()
    msp = doc.modelspace()
    made, expect = [], []

    def keep(e, **extra):
        made.append(e)
        expect.append(extra)

    # Colours: a layer's, the entity's own, the layer's for "by layer", black for 7.
    # A thickness raises the line into a wall: seen from above, still the line at the pen's width.
    keep(msp.add_line((0, 0), (100, 50), dxfattribs={"layer": "RED", "thickness": 0.5}),
         colour=0x0000FF, width=1, style=0)
    keep(msp.add_line((10, 90), (60, 95), dxfattribs={"layer": "GREEN"}), colour=0x00FF00, style=3)
    keep(msp.add_line((10, 20), (30, 25), dxfattribs={"color": 5}), colour=0xFF0000)
    keep(msp.add_line((12, 22), (32, 27), dxfattribs={"layer": "RED", "color": 256}), colour=0x0000FF)
    keep(msp.add_line((14, 24), (34, 29), dxfattribs={"color": 7}), colour=0x000000)
    msp.add_line((0, 0), (5, 5), dxfattribs={"layer": "HIDDEN"})  # switched off: nothing
    keep(msp.add_circle((50, 50), 10), closed=True)
    keep(msp.add_arc((20, 70), 15, 30, 200), closed=False)
    keep(msp.add_ellipse((120, 60), major_axis=(30, 10), ratio=0.4), closed=True)
    keep(msp.add_ellipse((150, 30), major_axis=(0, 20), ratio=0.5, start_param=0.5, end_param=2.5), closed=False)
    keep(msp.add_lwpolyline([(130, 80, 0, 0, 0.5), (160, 80), (160, 95)], format="xyseb", close=True), closed=True)
    keep(msp.add_lwpolyline([(100, 10), (110, 20), (120, 10), (130, 20)]), closed=False)
    keep(msp.add_polyline2d([(170, 10), (190, 10), (190, 30), (170, 30)], close=True,
                            dxfattribs={"color": 1, "layer": "GREEN"}), closed=True, colour=0x0000FF)
    keep(msp.add_polyline3d([(170, 40, 1), (180, 50, 2), (195, 45, 3)]), closed=False)
    keep(msp.add_open_spline([(10, 40), (20, 60), (35, 45), (45, 65), (55, 40), (70, 55)], degree=3), closed=False)
    keep(msp.add_open_spline([(80, 60), (90, 80), (100, 60), (110, 75)], degree=2), closed=False)
    # A line of multi-line text hangs from its insertion point at the top left.
    keep(msp.add_mtext("Jacquard", dxfattribs={"insert": (20, 98), "char_height": 2.5}),
         text="Jacquard", height=25, escapement=0, baseline=[20, 95.5])
    keep(msp.add_solid([(60, 5), (80, 5), (60, 15), (80, 15)], dxfattribs={"color": 5}), closed=True,
         colour=0xFF0000, filled=True)
    keep(msp.add_text("Twill", dxfattribs={"height": 2.5, "rotation": 90}).set_pos((10, 10)))
    satin = msp.add_text("Satin", dxfattribs={"height": 4, "layer": "RED"}).set_pos((150, 5), align="RIGHT")
    keep(satin, colour=0x0000FF, baselineEnd=[150, 5])
    msp.add_text("Voile", dxfattribs={"height": 3, "layer": "HIDDEN"}).set_pos((5, 5))  # layer off
    save(doc, folder, "entities", made, expect, [0, 0], [200, 100], 2000)


def blocks(folder):
    """Blocks placed by inserts (moved, scaled, turned), a block inserting
    another, and an insert naming no block."""
    doc = new_doc()
    leaf = doc.blocks.new("LEAF", base_point=(5, 0))
    leaf.add_line((0, 0), (10, 0))
    leaf.add_circle((5, 5), 3, dxfattribs={"color": 3})
    leaf.add_arc((5, 0), 4, 0, 90)
    leaf.add_lwpolyline([(0, 0), (2, 4), (4, 0)])
    leaf.add_text("inside", dxfattribs={"height": 1})
    twig = doc.blocks.new("TWIG")
    twig.add_blockref("LEAF", (20, 0), dxfattribs={"rotation": 90})
    twig.add_line((0, 0), (0, 10), dxfattribs={"color": 256})
    msp = doc.modelspace()
    msp.add_blockref("LEAF", (50, 50), dxfattribs={"xscale": 2, "yscale": 1.5, "rotation": 30, "color": 1})
    msp.add_blockref("TWIG", (10, 10), dxfattribs={"layer": "GREEN"})
    msp.add_line((0, 100), (100, 100))
    made = list(recursive_decompose(msp))
    # The insert's colour stands for no colour in the block; a colour of the entity's own wins.
    colours = [0x0000FF, 0x00FF00, 0x0000FF, 0x0000FF, 0x0000FF,   # LEAF at (50, 50) in red
               0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00,   # LEAF inside TWIG, on GREEN
               0x00FF00,                                 # TWIG's own line: no colour, the insert's
               0x000000]
    expect = [{"colour": c} for c in colours]
    save(doc, folder, "blocks", made, expect, [0, 0], [100, 100], 1000)


def releases(folder):
    """The same small drawing in every release ezdxf writes."""
    for version in ("R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"):
        doc = new_doc(version)
        msp = doc.modelspace()
        made = [msp.add_line((0, 0), (40, 30), dxfattribs={"layer": "RED"}),
                msp.add_circle((20, 15), 5),
                msp.add_polyline2d([(0, 30), (10, 20), (20, 30)])]
        if version != "R12":
            made.append(msp.add_lwpolyline([(30, 0), (40, 10), (40, 0)], close=True))
        save(doc, folder, f"release-{version}", made, [{} for _ in made], [0, 0], [40, 30], 400)


def big(folder, count):
    """`count` entities: lines, light polylines, arcs and splines in turn."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for i in range(count):
        x, y = (i % 300) * 3.0, (i // 300) * 3.0
        kind = i % 4
        if kind == 0:
            msp.add_line((x, y), (x + 2, y + 1))
        elif kind == 1:
            msp.add_lwpolyline([(x, y), (x + 1, y + 2), (x + 2, y), (x + 2.5, y + 1)])
        elif kind == 2:
            msp.add_arc((x + 1, y + 1), 1, 10, 280)
        else:
            msp.add_open_spline([(x, y), (x + 0.5, y + 2), (x + 1, y), (x + 1.5, y + 2), (x + 2, y)], degree=3)
    set_extents(doc, (0, 0), (900, (count // 300 + 1) * 3.0))
    doc.saveas(f"{folder}/big-{count}.dxf")


def binary(folder):
    """The line (0, 0) to (100, 50) on layer RED and the circle of radius 10
    at (50, 25), written as binary DXF in both forms of group codes."""
    for version in ("R12", "R2000"):
        doc = new_doc(version)
        msp = doc.modelspace()
        msp.add_line((0, 0), (100, 50), dxfattribs={"layer": "RED"})
        msp.add_circle((50, 25), 10)
        set_extents(doc, (0, 0), (100, 50))
        doc.saveas(f"{folder}/binary-{version}.dxf", fmt="bin")
        doc.saveas(f"{folder}/text-{version}.dxf")


# Texts in the scripts of their code pages; a character the page lacks is
# written as a \\U+XXXX escape. Shift-JIS writes "ソ" and "表" with a
# backslash for their second byte.
CODEPAGE_TEXTS = [
    ("cp1250", "Žluťoučký kůň"),
    ("cp1251", "Привет, ткань ✓"),
    ("cp1253", "Καλημέρα"),
    ("cp1254", "Günaydın, şal İğne"),
    ("cp1255", "שלום"),
    ("cp1256", "مرحبا"),
    ("cp1257", "Ąžuolas"),
    ("cp874", "ภาษาไทย"),
    ("cp932", "日本語のソ表 ｶﾀｶﾅ"),
    ("gbk", "中文面料"),
    ("cp949", "한국어 원단"),
    ("cp950", "繁體中文"),
]


def codepages(folder):
    made = []
    for version in ("R12", "R2000"):
        for encoding, text in CODEPAGE_TEXTS:
            doc = ezdxf.new(version)
            doc.encoding = encoding
            msp = doc.modelspace()
            msp.add_line((0, 0), (100, 50))
            msp.add_text(text, dxfattribs={"height": 5}).set_pos((10, 20))
            set_extents(doc, (0, 0), (100, 50))
            name = f"codepage-{version}-{encoding}.dxf"
            doc.saveas(f"{folder}/{name}")
            back = ezdxf.readfile(f"{folder}/{name}")
            made.append({"file": name, "codepage": back.header["$DWGCODEPAGE"],
                         "text": decode_dxf_unicode(back.modelspace().query("TEXT")[0].dxf.text)})
    with open(f"{folder}/codepages.json", "w") as f:
        json.dump(made, f, ensure_ascii=True)


if __name__ == "__main__":
    target = sys.argv[1]
    os.makedirs(target, exist_ok=True)
    if len(sys.argv) > 2 and sys.argv[2] == "big":
        big(target, int(sys.argv[3]))
    elif len(sys.argv) > 2 and sys.argv[2] == "binary":
        binary(target)
    elif len(sys.argv) > 2 and sys.argv[2] == "codepages":
        codepages(target)
    else:
        entities(target)
        blocks(target)
        releases(target)
