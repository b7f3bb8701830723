#pragma once
// The pictures on the program's buttons: our own SVG drawings, delivered in
// data/Bin/Drapesmith/Icons and copied with the other data files into the
// program's folder at start (foundation/core/ShippedData).
#include <QIcon>
#include <QString>

class QAbstractButton;

// The picture `name` (Icons/<name>.svg of the program's folder, else of the
// delivered data); a null icon when there is no such file or it is no drawing.
QIcon ProgramIcon(const QString& name);

// Gives `button` the picture `icon`, or where there is none the caption;
// `hint` becomes its tooltip either way.
void SetButtonFace(QAbstractButton& button, const QString& icon, const QString& caption, const QString& hint);
