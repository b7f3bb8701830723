#include "foundation/SaveFileDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

QAbstractButton* AcceptButton(QFileDialog& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!box) return nullptr;
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) return button;
    return nullptr;
}

// Enter in the name box goes to the Save button, as a click on it would: Qt
// ties the box's Enter to the dialog's accept directly, past the button. A
// platform's own dialog, without these widgets, is left as it is.
void PressSaveOnEnter(QFileDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QAbstractButton* save = AcceptButton(dialog);
    if (!name || !save) return;
    QObject::disconnect(name, SIGNAL(returnPressed()), &dialog, nullptr);
    QObject::connect(name, &QLineEdit::returnPressed, save, &QAbstractButton::click);
}

} // namespace

QString ChooseFileToSave(QWidget* owner, const QString& folder, const QString& name, const QStringList& filters) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDirectory(folder);
    if (!name.isEmpty()) dialog.selectFile(name);
    PressSaveOnEnter(dialog);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}
