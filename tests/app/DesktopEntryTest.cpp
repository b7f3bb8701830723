#include "platform/IniFile.h"
#include "support/TestSupport.h"

#include <QDomDocument>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString SourceFile(const QString& relative) { return qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + "/" + relative; }

// The file manager opens .tex and .tfc designs with the program, which takes a file as its argument.
TEST(DesktopEntry, NamesTheDesignTypesAndPassesTheFile) {
    const platform::TIniFile entry(SourceFile("src/app/desktop/drapesmith.desktop"));
    EXPECT_EQ(entry.ReadString("Desktop Entry", "Type", ""), "Application");
    EXPECT_EQ(entry.ReadString("Desktop Entry", "Exec", ""), "drapesmith %f");
    const QStringList types = entry.ReadString("Desktop Entry", "MimeType", "").split(';', Qt::SkipEmptyParts);
    EXPECT_EQ(types, (QStringList{"application/x-drapesmith-tex", "application/x-drapesmith-tfc"}));

    QDomDocument mime;
    ASSERT_TRUE(mime.setContent(testsupport::ReadAll(SourceFile("src/app/desktop/drapesmith-mime.xml"))));
    const QDomNodeList list = mime.elementsByTagName("mime-type");
    QStringList globs;
    for (int i = 0; i < list.size(); ++i) {
        const QDomElement type = list.at(i).toElement();
        EXPECT_TRUE(types.contains(type.attribute("type")));
        globs << type.firstChildElement("glob").attribute("pattern");
        // The container's signature tells a design from another file of the same extension.
        EXPECT_EQ(type.firstChildElement("magic").firstChildElement("match").attribute("value"), "SV");
    }
    EXPECT_EQ(globs, (QStringList{"*.tex", "*.tfc"}));
}

} // namespace
