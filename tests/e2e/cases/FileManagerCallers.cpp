// The file manager as the other windows open it: the N3D mapping manager's
// File button (always Read first, its own type list, a picture read there
// becoming an N3D document, .n3d saving only for such a document, nothing at
// all with the 3D switch off), and the default palette coming back after a
// picture is read into a full-colour design.
#include "CanvasCase.h"

#include "app/MainForm.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "files/FileManagerForm.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/N3DMappingForm.h"
#include "controls/SvLayerImage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

using e2edesign::TFixture;

class FileManagerCallers : public e2e::TCanvasCase {
protected:
    static TFileManagerForm* Manager(QWidget* dialog) {
        auto* window = qobject_cast<TFileManagerForm*>(dialog);
        EXPECT_NE(window, nullptr);
        return window;
    }
    // The filter entry of `mask` chosen as a user does.
    void ChooseFilter(TFileManagerForm* window, const QString& mask) {
        ASSERT_TRUE(WaitUntil([&] { return !window->CurrentDir.isEmpty(); }, "the window listed its start folder"));
        auto* filter = Child<QComboBox>(window, "FilterComboBox");
        const int entry = filter->findData(mask);
        ASSERT_GE(entry, 0) << qPrintable(mask);
        filter->setCurrentIndex(entry);
        emit filter->activated(entry);
    }
    static bool Enabled(QWidget* window, const char* name) { return Find(window, name)->isEnabled(); }
    void N3DFile(const std::function<void(TFileManagerForm*)>& answer) {
        WithModal([] { Click(Find(N3DMappingForm, "sbFile")); }, [&](QWidget* dialog) { answer(Manager(dialog)); });
    }
    QString Picture(const QString& name) {
        const QString path = Scratch(name);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(qRgb(40, 160, 90));
        EXPECT_TRUE(picture.save(path));
        return path;
    }
};

TEST_F(FileManagerCallers, TheN3DManagerReadsInReadAndSavesN3DOnlyForAnN3DDocument) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    const QString garment = Picture("garment.png");
    const QString kept = FileSelectMode;
    FileSelectMode = QStringLiteral("MERGE");  // the main window's file manager would start in Merge
    Menu({"View", "N3D Mapping"});
    ASSERT_TRUE(WaitUntil([] { return N3DMappingForm && N3DMappingForm->isVisible(); }, "the N3D manager"));
    N3DFile([&](TFileManagerForm* window) {
        EXPECT_TRUE(Child<QToolButton>(window, "rztbRead")->isChecked());
        EXPECT_FALSE(Enabled(window, "rztbMerge"));
        auto* filter = Child<QComboBox>(window, "FilterComboBox");
        EXPECT_EQ(filter->count(), 17);
        ChooseFilter(window, "*.n3d");
        EXPECT_FALSE(Enabled(window, "rztbSave")) << "the active design is no N3D document";
        EXPECT_FALSE(Enabled(window, "rztbSaveAs"));
        AnswerFileManager(window, garment, false);
    });
    FileSelectMode = kept;
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign() && ActiveDesign()->N3D; }, "the picture as an N3D document"));

    // Now the active design is one: .n3d is offered for saving, and the typed name gets its extension.
    const QString body = Scratch("body.n3d");
    N3DFile([&](TFileManagerForm* window) {
        ChooseFilter(window, "*.n3d");
        EXPECT_TRUE(Enabled(window, "rztbSave"));
        EXPECT_TRUE(Enabled(window, "rztbSaveAs"));
        AnswerFileManager(window, body, true);
    });
    EXPECT_TRUE(QFileInfo::exists(body));

    // With the 3D switch off the button opens nothing.
    Form().Grid3DEnabled = false;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto* window = qobject_cast<TFileManagerForm*>(QApplication::activeModalWidget())) {
            opened = true;
            window->reject();
        }
    });
    Click(Find(N3DMappingForm, "sbFile"));
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    Form().Grid3DEnabled = true;
}

TEST_F(FileManagerCallers, APictureReadIntoAFullColourDesignBringsBackTheDefaultPalette) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    // The default palette file where the program looks for it.
    ASSERT_FALSE(ColorDir.isEmpty());
    QDir().mkpath(ColorDir);
    const QString palettePath = ColorDir + QStringLiteral("/Textile.fcr");
    if (!QFileInfo::exists(palettePath)) {
        ASSERT_TRUE(QFile::copy(ShippedDataDir() + QStringLiteral("/Color/Textile.fcr"), palettePath));
    }
    TPalette shipped;
    ASSERT_TRUE(shipped.LoadFromFile(palettePath));
    ASSERT_NE(PaletteForm(), nullptr);
    // The default palette changed in the session: its entries 1 and 5.
    TPalette& palette = PaletteForm()->DefaultPalette();
    palette.SetNormal(1, 1, 2, 3);
    palette.SetNormal(5, 4, 5, 6);
    ASSERT_NE(palette.GetColor(5), shipped.GetColor(5));

    const QString scan = Picture("scan.png");
    WithModal([this] { Menu({"File", "FManagerItem"}); },
              [&](QWidget* dialog) { AnswerFileManager(Manager(dialog), scan, false); });
    ASSERT_TRUE(WaitUntil([&] { return MainImageForm && MainImageForm->FileName.startsWith("scan"); },
                          "the picture's design window"));
    EXPECT_EQ(palette.GetColor(1), shipped.GetColor(1));
    EXPECT_EQ(palette.GetColor(5), shipped.GetColor(5));
    // The new window's surround takes the palette's background colour.
    EXPECT_EQ(MainImageForm->iMainImage->BorderColor, shipped.GetColor(1));
}

} // namespace
