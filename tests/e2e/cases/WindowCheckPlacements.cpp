// No control is placed by coordinates: every call in src/ that sets a
// widget's place (setGeometry, move) is in a file the list names, with the
// count and the reason (a window's own place on the screen, a picture drawn
// over the design, a pop-up dropped under its field). A new placement, or a
// listed one gone, fails the case until the list says so.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>
#include <map>

namespace {

QString SourceDir() { return qEnvironmentVariable("DRAPESMITH_SOURCE_DIR"); }

// A call that places a widget: x->setGeometry(...), setGeometry(...), x->move(...), move(...) on its own.
const QRegularExpression& PlacementCall() {
    static const QRegularExpression call(QStringLiteral(R"((?:->|\.|^|[\s(;{])(setGeometry|move)\s*\((?!\s*\)))"));
    return call;
}

// The placements of one file, comments and std::move left out.
int PlacementsIn(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    int count = 0;
    QTextStream in(&file);
    while (!in.atEnd()) {
        QString line = in.readLine();
        line = line.left(line.indexOf(QStringLiteral("//")) < 0 ? line.size() : line.indexOf(QStringLiteral("//")));
        line.remove(QStringLiteral("std::move"));
        QRegularExpressionMatchIterator it = PlacementCall().globalMatch(line);
        while (it.hasNext()) {
            it.next();
            ++count;
        }
    }
    return count;
}

struct TListed {
    int count = 0;
    int line = 0;
};

// WindowCheckPlacements.txt: "<path under src> <count> because <reason>".
std::map<QString, TListed> ReadList() {
    std::map<QString, TListed> listed;
    QFile file(SourceDir() + QStringLiteral("/tests/e2e/cases/WindowCheckPlacements.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "no WindowCheckPlacements.txt";
    QTextStream in(&file);
    for (int number = 1; !in.atEnd(); ++number) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
        bool ok = false;
        const int count = words.size() > 3 ? words[1].toInt(&ok) : 0;
        if (!ok || words[2] != QStringLiteral("because")) {
            ADD_FAILURE() << "WindowCheckPlacements.txt:" << number << ": \"<path> <count> because <reason>\", read \""
                          << line.toStdString() << "\"";
            continue;
        }
        listed[words[0]] = {count, number};
    }
    return listed;
}

TEST(WindowCheckPlacements, EveryPlacementByCoordinatesIsListedWithItsReason) {
    ASSERT_FALSE(SourceDir().isEmpty());
    std::map<QString, TListed> listed = ReadList();
    const QDir root(SourceDir() + QStringLiteral("/src"));
    QDirIterator files(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    int seen = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        const QString name = root.relativeFilePath(path);
        const int found = PlacementsIn(path);
        ++seen;
        const auto entry = listed.find(name);
        const int allowed = entry == listed.end() ? 0 : entry->second.count;
        EXPECT_EQ(found, allowed) << name.toStdString()
                                  << (found > allowed ? ": a control placed by coordinates (lay it out, or list it with its reason)"
                                                      : ": fewer placements than WindowCheckPlacements.txt says");
        if (entry != listed.end()) listed.erase(entry);
    }
    EXPECT_GT(seen, 100) << "the sources were not found under " << root.path().toStdString();
    for (const auto& [name, entry] : listed)
        ADD_FAILURE() << "WindowCheckPlacements.txt:" << entry.line << ": " << name.toStdString() << " is not a file of src";
}

} // namespace
