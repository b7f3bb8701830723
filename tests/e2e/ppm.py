"""Binary PPM (P6) screenshots as the end-to-end runs read them."""


def read(path):
    """Width, height and the RGB bytes (rows top-down) of a binary PPM."""
    data = open(path, 'rb').read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b'#':  # a comment runs to the end of its line
            at = data.index(b'\n', at)
            continue
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    return int(fields[1]), int(fields[2]), data[at + 1:]
