/*
 * Finds a named SVG drawing, renders it into an icon once and hands out copies from a cache, then
 * uses such icons to dress buttons. ProgramIcon joins the file search and the rendering;
 * SetButtonFace and SetColourPickFaces build on it and fall back to text when it returns a null
 * icon.
 */
#include "foundation/ProgramIcons.h"

#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/FormText.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QToolButton>

namespace {

QString IconFile(const QString& name) {
    const QString file = QStringLiteral("/Icons/") + name + QStringLiteral(".svg");
    // A drawing in the program's folder takes precedence over the delivered one of the same name.
    if (!BinProductDir.isEmpty() && QFileInfo::exists(BinProductDir + file))
        return BinProductDir + file;
    const QString shipped = ShippedDataDir();
    if (!shipped.isEmpty() && QFileInfo::exists(shipped + QStringLiteral("/Bin/Drapesmith") + file))
        return shipped + QStringLiteral("/Bin/Drapesmith") + file;
    return QString();
}

// Drawn once at each size a button asks for most, so no size is a scaled copy.
QIcon Render(const QString& file) {
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return QIcon();
    QIcon icon;
    for (const int size : {16, 20, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        // The painter has to let go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon ProgramIcon(const QString& name) {
    if (name.isEmpty())
        return QIcon();
    // Keyed by the file, so a folder set up after a first look finds its own.
    static QHash<QString, QIcon> drawn;
    const QString file = IconFile(name);
    if (file.isEmpty())
        return QIcon();
    // Null icons are cached too, so a file that is no drawing is parsed only once. A file changed
    // on disk keeps its first picture until the program ends.
    const auto it = drawn.constFind(file);
    if (it != drawn.constEnd())
        return *it;
    return *drawn.insert(file, Render(file));
}

void SetButtonFace(QAbstractButton& button, const QString& icon, const QString& caption, const QString& hint) {
    const QIcon picture = ProgramIcon(icon);
    auto* tool = qobject_cast<QToolButton*>(&button);
    // Only a QToolButton has this style; another kind of button is given picture and caption
    // together.
    if (tool)
        tool->setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    button.setIcon(picture);
    button.setIconSize(QSize(16, 16));
    button.setText(caption);
    button.setToolTip(hint);
}

void SetColourPickFaces(const TColourPickButtons& buttons) {
    const TStringTable& common = CommonStrings();
    const struct {
        QToolButton* button;
        const char* icon;
        int hint;
        const char* fallback;
    } faces[] = {{buttons.New, "colour-pick-new", 11, "New selection"},
                 {buttons.All, "colour-pick-all", 12, "All colours of the design"},
                 {buttons.One, "colour-pick-one", 14, "Pick by rectangle"},
                 {buttons.Delete, "colour-pick-delete", 16, "Add picked colours"},
                 {buttons.Before, "colour-pick-before", 57, "Previous selection"}};
    for (const auto& f : faces) {
        // A window may leave out buttons by passing null for them.
        if (!f.button) continue;
        const QString hint = FormText(common, f.hint, QLatin1String(f.fallback));
        // The text serves as caption and hint alike, so a button without its picture still says
        // what it does.
        SetButtonFace(*f.button, QLatin1String(f.icon), hint, hint);
    }
}
