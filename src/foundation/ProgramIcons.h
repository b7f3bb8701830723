#pragma once
// The pictures on the program's buttons: our own SVG drawings, delivered in
// data/Bin/Drapesmith/Icons and copied with the other data files into the
// program's folder at start (foundation/core/ShippedData).
#include <QIcon>
#include <QString>

class QAbstractButton;
class QToolButton;

// The picture `name` (Icons/<name>.svg of the program's folder, else of the
// delivered data); a null icon when there is no such file or it is no drawing.
QIcon ProgramIcon(const QString& name);

// Gives `button` the picture `icon`, or where there is none the caption;
// `hint` becomes its tooltip either way.
void SetButtonFace(QAbstractButton& button, const QString& icon, const QString& caption, const QString& hint);

// The five buttons beside a colour selector (a new choice, all colours of the
// design, the pick by rectangle, the remove/add pick, the previous choice):
// their pictures, with the common texts as hints and as the captions shown
// where a picture is missing.
struct TColourPickButtons {
    QToolButton *New, *All, *One, *Delete, *Before;
};
void SetColourPickFaces(const TColourPickButtons& buttons);
