#include "foundation/SaveFileDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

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

// The extension a filter names first, without its dot: "PNG (*.png)" gives "png".
QString FirstExtension(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    return pattern.match(filter).captured(1);
}

// The dialog starts on the filter of `extension` (".tfc"), the first when
// none names it.
void StartOnKind(QFileDialog& dialog, const QString& extension) {
    const QString wanted = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    if (wanted.isEmpty()) return;
    for (const QString& filter : dialog.nameFilters())
        if (FirstExtension(filter).compare(wanted, Qt::CaseInsensitive) == 0) {
            dialog.selectNameFilter(filter);
            return;
        }
}

// A name without an extension takes the chosen filter's: choosing PNG and
// keeping "cloth" saves "cloth.png", not the design's own kind under a
// picture's name. (Qt's default suffix would do it too, but it also picks
// the list's file of the offered name plus that suffix, whatever is typed.)
QString WithChosenExtension(const QString& path, const QString& filter) {
    const QString extension = FirstExtension(filter);
    if (path.isEmpty() || extension.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path + QLatin1Char('.') + extension;
}

} // namespace

QString ChooseFileToSave(QWidget* owner, const QString& folder, const QString& name, const QStringList& filters,
                         const QString& extension) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The callers ask before writing over a file, once the extension is settled.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    StartOnKind(dialog, extension);
    dialog.setDirectory(folder);
    if (!name.isEmpty()) dialog.selectFile(name);
    PressSaveOnEnter(dialog);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return WithChosenExtension(dialog.selectedFiles().value(0), dialog.selectedNameFilter());
}
