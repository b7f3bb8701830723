#include "style/core/CategoryTree.h"

#include <QDir>
#include <utility>

namespace stylefolders {

namespace {
struct TCategoryKinds {
    const char* category;
    std::initializer_list<const char*> kinds;
};

const TCategoryKinds kCategoryKinds[] = {
    {"Man", {"Coat", "Jacket", "Jumper", "Knit", "Pants", "Shirts", "Top", "Vest"}},
    {"Woman", {"1-piece", "Blouse", "Coat", "Jacket", "Jumper", "Knit", "Pants", "Shirts", "Skirt", "Top", "Vest"}},
    {"Child",
     {"Blouse", "Cape", "Coat", "Jacket", "Jumper", "Knit", "Pants", "Shirts", "1-piece", "Skirt", "Top", "Vest"}},
    {"Baby", {"Cape", "Pants", "Rompers", "Shirts", "1-piece", "Skirt"}},
};

QStringList PartFoldersOf(const QString& kind) {
    // The bottoms have a belt in place of sleeve and collar.
    if (kind == u"Pants" || kind == u"Skirt")
        return {QStringLiteral("Silhouette"), QStringLiteral("Belt")};
    return {QStringLiteral("Silhouette"), QStringLiteral("Sleeve"), QStringLiteral("Collar")};
}
} // namespace

const QStringList& CategoryTreeFolders() {
    static const QStringList folders = [] {
        QStringList list;
        for (const TCategoryKinds& c : kCategoryKinds) {
            const QString category = QString::fromLatin1(c.category);
            list.push_back(category);
            for (const char* k : c.kinds) {
                const QString kind = category + QLatin1Char('/') + QString::fromLatin1(k);
                list.push_back(kind);
                for (const QString& part : PartFoldersOf(QString::fromLatin1(k)))
                    list.push_back(kind + QLatin1Char('/') + part);
            }
        }
        return list;
    }();
    return folders;
}

QStringList CreateCategoryTree(const QString& sourceFolder) {
    QStringList failed;
    const QDir dir;
    if (!dir.mkdir(sourceFolder))
        failed.push_back(sourceFolder);
    for (const QString& relative : CategoryTreeFolders()) {
        const QString path = sourceFolder + QLatin1Char('/') + relative;
        // One level at a time: a folder whose parent failed fails too.
        if (!dir.mkdir(path))
            failed.push_back(path);
    }
    return failed;
}

} // namespace stylefolders
