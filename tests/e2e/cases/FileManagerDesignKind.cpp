// The file manager opened with Ctrl+O over a design shows the type entry of
// the design's own kind, whatever entry the last opening kept: a full-colour
// design the full-colour entry (the "-V10.0" one for a kept "-V10.0" entry),
// a 256-colour design the 256-colour one. Save As with a name typed without
// its extension then saves the design under that entry's extension, with no
// refusal, and the file reads back as the design; Ctrl+S writes it again so.
#include "FileManagerCase.h"

#include "image/window/MainImageForm.h"

#include <QFile>

#include <ostream>

namespace {

struct TKindCase {
    const char* name;
    e2edesign::TFixture fixture;
    const char* design;  // file the program starts with
    int keptFilter;      // [FileManager] Filter of Main.ini from an earlier opening
    const char* shownMask;
    bool v10;            // the entry shown is a "-V10.0" one
    const char* saved;   // extension the typed name takes
};

void PrintTo(const TKindCase& c, std::ostream* os) { *os << c.name; }

const TKindCase kCases[] = {
    {"FullColourKeptTex", e2edesign::TFixture::Pattern, "pattern.tfc", 0, "*.tfc", false, ".tfc"},
    {"FullColourKeptTexV10", e2edesign::TFixture::Pattern, "pattern.tfc", 18, "*.tfc", true, ".tfc"},
    {"FullColourKeptTfc", e2edesign::TFixture::Pattern, "pattern.tfc", 1, "*.tfc", false, ".tfc"},
    {"TwoHundredFiftySixKeptTfc", e2edesign::TFixture::Squares, "squares.tex", 1, "*.tex", false, ".tex"},
    {"TwoHundredFiftySixKeptTexV10", e2edesign::TFixture::Squares, "squares.tex", 18, "*.tex", true, ".tex"},
};

class FileManagerDesignKind : public e2e::TFileManagerCase, public ::testing::WithParamInterface<TKindCase> {
protected:
    void KeepFilter(int position) {
        const QString folder = Home() + "/.local/share/Ashgrove/Drapesmith4.0/Drapesmith";
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile ini(folder + "/Main.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[FileManager]\nFilter=" + QByteArray::number(position) + "\n");
    }
};

TEST_P(FileManagerDesignKind, TheFilterFollowsTheDesignAndATypedNameTakesIt) {
    const TKindCase& c = GetParam();
    KeepFilter(c.keptFilter);
    StartWith(c.fixture, c.design);
    ASSERT_NE(ActiveDesign(), nullptr);
    const QString out = Scratch("out");
    ASSERT_TRUE(QDir().mkpath(out));
    const std::size_t told = Messages().requests.size();
    WithModal([this] { Key(Qt::Key_O, Qt::ControlModifier); },
              [&](QWidget* dialog) {
                  auto* window = qobject_cast<TFileManagerForm*>(dialog);
                  ASSERT_NE(window, nullptr);
                  ASSERT_TRUE(WaitUntil([&] { return !window->CurrentDir.isEmpty(); }, "the window listed"));
                  auto* filter = Child<QComboBox>(window, "FilterComboBox");
                  EXPECT_EQ(filter->currentData().toString().toStdString(), c.shownMask);
                  EXPECT_EQ(filter->currentText().contains(QLatin1String("V10.0")), c.v10)
                      << qPrintable(filter->currentText());
                  // Save As, "cloth" typed without an extension, Enter.
                  AnswerFileManager(dialog, out + "/cloth" + c.saved, true);
              });
    for (std::size_t i = told; i < Messages().requests.size(); ++i)
        ADD_FAILURE() << "told: " << qPrintable(Messages().requests[i].text);
    EXPECT_EQ(QDir(out).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString(), std::string("cloth") + c.saved);
    const e2edesign::TDesignPixels saved = ReadDesign(out + "/cloth" + c.saved);
    const e2edesign::TDesignPixels original = ReadDesign(Design(c.fixture, QStringLiteral("original") + c.saved));
    EXPECT_TRUE(saved.SameImage(original)) << "the saved file is not the design";

    // Ctrl+S then writes it again in the same kind under that name, asking nothing.
    const std::size_t before = Messages().requests.size();
    Messages().answers = {platform::mrNo};
    Key(Qt::Key_S, Qt::ControlModifier);
    for (std::size_t i = before; i < Messages().requests.size(); ++i)
        ADD_FAILURE() << "Ctrl+S told: " << qPrintable(Messages().requests[i].text);
    EXPECT_EQ(ActiveDesign()->FileName.toStdString(), std::string("cloth") + c.saved);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileManagerDesignKind, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
