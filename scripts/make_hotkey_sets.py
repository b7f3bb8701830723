#!/usr/bin/env python3
"""Writes the shipped hot-key sets (Drapesmith.hkf, Textile.hkf) and the
English display words (English.hdw) into data/Bin/Drapesmith/HotKey."""
import os

SHIFT, CTRL, ALT = 0x2000, 0x4000, 0x8000

TABLE = [
    ("Main", ["New256", "NewFull", "Save", "Open", "EnlargeCanvas", "Print", "Cut", "Copy", "Paste"]),
    ("Normal", ["ZoomIn", "ZoomOut", "Exit", "Undo", "Redo"]),
    ("MainMenu", ["WorkArea", "MoveCopy", "ColorChange", "Clear", "ColorGrouping", "ManualRepeat",
                  "AutoRepeat", "Proportion", "Vector"]),
    ("WorkArea", ["Square", "Rectangle", "Circle", "Ellipse", "Irregular", "SurfaceByMultiColors",
                  "SurfaceBySingleColor", "Magic", "Surface", "Outline", "Whole", "Release", "Invert", "Undo"]),
    ("MoveCopy", ["CopyNormal", "CopyTBMirror", "CopyLRMirror", "CopyRotateMirror", "CopyRotate180",
                  "CopyRotate", "CopyBend", "MoveNormal", "MoveTBMirror", "MoveLRMirror", "MoveRotateMirror",
                  "MoveRotate180", "MoveRotate", "MoveBend"]),
    ("ColorChange", ["SwapByWorkArea", "FromSingleToSingleByWorkArea", "FromMultiToSingleByWorkArea",
                     "FromSingleToSingleByPen", "FromMultiToSingleByPen", "HLS", "CMY"]),
    ("Clear", ["Whole", "WorkAreaIn", "WorkAreaOut", "ByPen"]),
    ("ColorGrouping", ["AutoBy256", "FilterBy256", "ColorChooseBy256", "RearrangeBy256", "FullColor"]),
    ("ManualRepeat", ["Normal", "VertDiv", "HorzDiv", "NormalFitIn", "VertFitIn", "HorzFitIn"]),
    ("AutoRepeat", ["Normal", "HorzDiv", "VertDiv", "Exit"]),
    ("Proportion", ["Rectangle", "Pull", "PerspectiveByAxisX", "PerspectiveByAxisY"]),
    ("Vector", ["Line", "Curve", "Square", "Rectangle", "Circle", "Ellipse", "Text", "EditObject", "SelectAll",
                "SelectDirect", "Convert", "AddPoint", "DeletePoint", "Knife", "BringToFront", "SendToBack",
                "Group", "Ungroup", "Lock", "Unlock", "JoinPoint", "ArrangePointHorz", "ArrangePointVert",
                "ArrangePointBoth", "Undo", "Redo", "QualitySpeed", "ImageSpray", "Cutting"]),
    ("Etc", ["ControlT", "DefaultSize1", "DefaultSize2"]),
    ("Textile", ["LeftBracketPenSizeDecrement", "RightBracketPenSizeIncrement", "CtrlPlusZoomIn",
                 "CtrlMinusZoomOut"]),
    ("System", ["CtrlF4Close", "CtrlF6Next", "CtrlTabNext", "AltF4Exit"]),
    # Last, so that no key set before it changes which command a key runs.
    ("Motif", ["MotifLoad", "MotifSave"]),
]

def key(ch):
    return ord(ch)

COMMON = {
    ("Main", "New256"): CTRL | key("N"), ("Main", "NewFull"): CTRL | SHIFT | key("N"),
    ("Main", "Save"): CTRL | key("S"), ("Main", "Open"): CTRL | key("O"),
    ("Main", "EnlargeCanvas"): CTRL | key("E"), ("Main", "Print"): CTRL | key("P"),
    ("Main", "Cut"): CTRL | key("X"), ("Main", "Copy"): CTRL | key("C"), ("Main", "Paste"): CTRL | key("V"),
    ("Normal", "ZoomIn"): key("A"), ("Normal", "ZoomOut"): key("S"), ("Normal", "Exit"): 27, ("Normal", "Undo"): CTRL | key("Z"), ("Normal", "Redo"): CTRL | key("Y"),
    ("Etc", "ControlT"): CTRL | key("T"),
    ("Textile", "LeftBracketPenSizeDecrement"): 0xDB, ("Textile", "RightBracketPenSizeIncrement"): 0xDD,
    ("Textile", "CtrlPlusZoomIn"): CTRL | 0xBB, ("Textile", "CtrlMinusZoomOut"): CTRL | 0xBD,
    ("System", "CtrlF4Close"): CTRL | 0x73, ("System", "CtrlF6Next"): CTRL | 0x75,
    ("System", "CtrlTabNext"): CTRL | 0x09, ("System", "AltF4Exit"): ALT | 0x73,
}

SETS = {
    "Drapesmith": COMMON | {
        ("MainMenu", "WorkArea"): CTRL | key("W"), ("MainMenu", "MoveCopy"): CTRL | key("M"),
        ("MainMenu", "ColorChange"): CTRL | key("H"), ("MainMenu", "Clear"): CTRL | key("D"),
        ("MainMenu", "ColorGrouping"): CTRL | key("G"), ("MainMenu", "ManualRepeat"): CTRL | key("R"),
        ("MainMenu", "AutoRepeat"): CTRL | SHIFT | key("R"), ("MainMenu", "Proportion"): CTRL | key("J"),
        ("MainMenu", "Vector"): CTRL | SHIFT | key("V"),
        ("WorkArea", "Whole"): CTRL | key("A"), ("WorkArea", "Release"): CTRL | SHIFT | key("A"),
        ("WorkArea", "Invert"): CTRL | key("I"),
    },
    "Textile": COMMON | {
        ("MainMenu", "WorkArea"): ALT | key("W"), ("MainMenu", "MoveCopy"): ALT | key("M"),
        ("MainMenu", "ColorChange"): ALT | key("C"), ("MainMenu", "Clear"): ALT | key("L"),
        ("WorkArea", "Whole"): CTRL | key("A"),
    },
}

# Keys no command may take: help and the window menu.
EXCLUDED = [0x70, ALT | 0x20]

NAMES = {
    "New256": "New 256-colour canvas", "NewFull": "New full-colour canvas", "EnlargeCanvas": "Enlarge canvas",
    "ControlT": "Free transform", "DefaultSize1": "Fit window to design", "DefaultSize2": "Fit window to design",
    "LeftBracketPenSizeDecrement": "Smaller pen", "RightBracketPenSizeIncrement": "Larger pen",
    "CtrlPlusZoomIn": "Zoom in", "CtrlMinusZoomOut": "Zoom out", "CtrlF4Close": "Close design",
    "CtrlF6Next": "Next design", "CtrlTabNext": "Next design", "AltF4Exit": "Exit program",
    "HLS": "HLS", "CMY": "CMY", "MotifLoad": "Motif library window", "MotifSave": "Save the selection as a motif",
    "SurfaceByMultiColors": "Surface by several colours", "SurfaceBySingleColor": "Surface by one colour",
    "AutoBy256": "Automatic grouping", "FilterBy256": "Grouping by filter", "ColorChooseBy256": "Grouping by chosen colours",
    "RearrangeBy256": "Rearrange the colours", "FullColor": "Full-colour grouping",
    "VertDiv": "Vertical half-drop", "HorzDiv": "Horizontal half-drop", "NormalFitIn": "Match normal",
    "VertFitIn": "Match vertical half-drop", "HorzFitIn": "Match horizontal half-drop",
    "PerspectiveByAxisX": "Perspective along the width", "PerspectiveByAxisY": "Perspective along the height",
    "ArrangePointHorz": "Align points horizontally", "ArrangePointVert": "Align points vertically",
    "ArrangePointBoth": "Align points both ways", "QualitySpeed": "Quality or speed",
}
# The move and copy commands by their kind of placement.
for verb in ("Copy", "Move"):
    NAMES |= {verb + "TBMirror": verb + " mirrored top to bottom", verb + "LRMirror": verb + " mirrored left to right",
              verb + "RotateMirror": verb + " rotated and mirrored", verb + "Rotate180": verb + " turned half round",
              verb + "Rotate": verb + " rotated", verb + "Bend": verb + " bent", verb + "Normal": verb}

def words(name):
    if name in NAMES:
        return NAMES[name]
    out, prev = [], ""
    for ch in name:
        if ch.isupper() and prev and (prev.islower() or prev.isdigit()):
            out.append(" ")
        out.append(ch)
        prev = ch
    return "".join(out)

def write(path, lines):
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")

def main():
    folder = os.path.join(os.path.dirname(__file__), "..", "data", "Bin", "Drapesmith", "HotKey")
    os.makedirs(folder, exist_ok=True)
    for name, keys in SETS.items():
        lines = []
        for category, commands in TABLE:
            lines.append(f"[{category}]")
            lines += [f"{c}={keys.get((category, c), 0)}" for c in commands]
            lines.append("")
        lines.append("[ExcludedShortCuts]")
        lines.append(f"Count={len(EXCLUDED)}")
        lines += [f"{i}={k}" for i, k in enumerate(EXCLUDED)]
        write(os.path.join(folder, name + ".hkf"), lines)
    lines = []
    for category, commands in TABLE:
        lines.append(f"[{category}]")
        lines += [f"{c}={words(c)}" for c in commands]
        lines.append("")
    shown = [("Pick the colour under the pointer", "Middle button"),
             ("Clear the inside of the selection", "Delete")]
    lines.append("[DisplayOnly]")
    lines.append(f"Count={len(shown)}")
    for i, (text, value) in enumerate(shown):
        lines += [f"{i}T={text}", f"{i}V={value}"]
    write(os.path.join(folder, "English.hdw"), lines)

if __name__ == "__main__":
    main()
