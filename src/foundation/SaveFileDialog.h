#pragma once
// The dialog that asks where to save a file: it opens in a folder with a
// name already in its name box, to be kept or changed, and Enter in the box
// presses Save, as the Save button's click would. A name typed without an
// extension takes the one of the kind chosen in the dialog.
#include <QString>
#include <QStringList>

class QWidget;

// The chosen path, or empty for Cancel. `filters` as QFileDialog takes them
// ("PNG (*.png)"); `name` may be empty; `extension` (".tfc") chooses the
// filter the dialog starts on, the first when none names it.
QString ChooseFileToSave(QWidget* owner, const QString& folder, const QString& name, const QStringList& filters,
                         const QString& extension = QString());
