// The file manager's Save As under the kind "ALL Files" writes the kind the
// typed name's extension names, as a read under that kind takes it: a .tfc
// name a full-colour design, a .png name a PNG picture. A name of a kind the
// program does not write, or of no kind, is refused saying so, and nothing
// is written. Every such save said "The file could not be written.".
#include "FileManagerCase.h"

#include "image/SelvanFileHeader.h"
#include "image/window/MainImageForm.h"

#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>

#include <ostream>

namespace {

struct TTypedName {
    const char* name;
    // The bytes the file begins with; empty: refused, nothing written.
    QByteArray begins;
    // Words the refusal holds.
    const char* refusal = "";
};

void PrintTo(const TTypedName& c, std::ostream* os) { *os << c.name; }

class FileManagerSaveUnderAllFiles : public e2e::TFileManagerCase, public ::testing::WithParamInterface<TTypedName> {};

TEST_P(FileManagerSaveUnderAllFiles, TheTypedExtensionSaysTheKindOrTheSaveIsRefused) {
    const QString design = Scratch(QStringLiteral("work/pattern.tfc"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(design).path()));
    ASSERT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Pattern, design));
    Start({design});
    ASSERT_NE(ActiveDesign(), nullptr);
    const QString folder = Scratch(QStringLiteral("saved"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString typed = QString::fromLatin1(GetParam().name);
    const QString path = folder + u'/' + typed;
    InFolder(folder, QStringLiteral("*.*"), [&](TFileManagerForm* window) {
        Messages().requests.clear();
        // A picture leaves out what it cannot hold: the copy is agreed to.
        Messages().answers = {platform::TRecordingPresenter::kFirstButton};
        Click(Find(window, QStringLiteral("rztbSaveAs")));
        auto* name = Child<QLineEdit>(window, QStringLiteral("Input"));
        name->clear();
        Type(name, typed);
        KeyTo(name, Qt::Key_Return);
        KeyTo(window, Qt::Key_Escape);
    });
    QString said;
    for (const platform::TMessageRequest& request : Messages().requests) said += request.text + u'\n';
    if (GetParam().begins.isEmpty()) {
        EXPECT_FALSE(QFileInfo::exists(path)) << "written though refused";
        EXPECT_TRUE(said.contains(QLatin1String(GetParam().refusal)) && said.contains(typed)) << qPrintable(said);
        return;
    }
    EXPECT_TRUE(testsupport::ReadAll(path).startsWith(GetParam().begins)) << "not the kind named; said:\n"
                                                                          << qPrintable(said);
    if (typed.endsWith(QLatin1String(".tfc"))) {
        EXPECT_EQ(DepthOfContainerFile(path), 24);
        // Saved as itself: the window takes the name and the kind.
        EXPECT_EQ(ActiveDesign()->FileName, typed);
        EXPECT_EQ(ActiveDesign()->FileKind, 2);
    }
}

const TTypedName kNames[] = {
    {"whole.tfc", "SV"},
    {"picture.png", QByteArray("\x89PNG", 4)},
    {"drawing.dxf", {}, "The program does not write DXF files"},
    {"nameless", {}, "names no kind of file by its extension"},
};

INSTANTIATE_TEST_SUITE_P(Names, FileManagerSaveUnderAllFiles, ::testing::ValuesIn(kNames),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
