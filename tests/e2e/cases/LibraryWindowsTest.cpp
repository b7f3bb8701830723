// Windows of the main window's View menu, and the program closed the
// ordinary way: the navigator shown with a picture and moving the design
// window's view; the work-area library shown and nothing written for it; a
// selection saved as a motif, listed, and the default motif library written
// at exit.
#include "DesignExpect.h"

#include <QFile>
#include <QFileInfo>
#include <set>

#include <QAction>

namespace {

class ViewWindows : public e2ecases::TDesignCase {
protected:
    static int Colours(const QImage& picture) {
        std::set<QRgb> colours;
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x) colours.insert(rgb.pixel(x, y));
        return int(colours.size());
    }
    // Ctrl+N and the new canvas dialog's defaults taken with Enter.
    void NewCanvas() {
        WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier); },
                  [](QWidget* dialog) {
                      ASSERT_TRUE(dialog->windowTitle().startsWith("New Canvas")) << qPrintable(dialog->windowTitle());
                      KeyTo(dialog, Qt::Key_Return);
                  });
    }
    // The main window closed as the user closes it; the windows it let go are gone before the case ends.
    bool CloseProgram() {
        Form().close();
        const bool closed = WaitUntil([this] { return !Form().isVisible(); }, "the program closing");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closed;
    }
};

// View > Full View shows the navigator, with a picture, and the program closes cleanly.
TEST_F(ViewWindows, TheNavigatorShowsFromTheViewMenu) {
    Start();
    QWidget* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    EXPECT_GE(navigator->width(), 150);
    EXPECT_GE(navigator->height(), 100);
    EXPECT_GT(Colours(navigator->grab().toImage()), 2) << "the navigator is blank";
    EXPECT_TRUE(CloseProgram());
}

// Beside a new canvas the navigator shows the design, and a press in its
// picture moves the design window's view: the main window's picture changes.
TEST_F(ViewWindows, APressInTheNavigatorMovesTheView) {
    Start();
    NewCanvas();
    ASSERT_TRUE(WaitUntil([] { return MainImageForm && MainImageForm->IsBuilt(); }, "the new canvas"));
    QWidget* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    EXPECT_GT(Colours(navigator->grab().toImage()), 4) << "the navigator shows no design";
    const QImage before = Form().grab().toImage();
    const TViewMapping view = ActiveDesign()->ViewMapping();
    const QPoint at(navigator->width() / 3, navigator->height() * 3 / 4);
    QWidget* picture = navigator->childAt(at);
    ASSERT_NE(picture, nullptr);
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, picture->mapFrom(navigator, at));
    EXPECT_TRUE(WaitUntil([&] { return Form().grab().toImage() != before; }, "the main window's picture changing"))
        << "the navigator did not move the view";
    const TViewMapping moved = ActiveDesign()->ViewMapping();
    EXPECT_TRUE(moved.PositionX != view.PositionX || moved.PositionY != view.PositionY) << "the design window's view stayed";
    EXPECT_TRUE(CloseProgram());
}

// The libraries' "DeleteAll" entries read as words in the View menu; the
// string table's own text is their hint.
TEST_F(ViewWindows, TheDeleteAllEntriesReadAsWords) {
    Start();
    for (const QStringList& path : {QStringList{"ViewItem", "WorkArea", "DeleteAll1"}, QStringList{"ViewItem", "Motive1", "DeleteAll3"}}) {
        QAction* item = MenuAction(path);
        ASSERT_NE(item, nullptr) << path.join('/').toStdString();
        EXPECT_EQ(item->text().remove('&'), "Delete All") << path.join('/').toStdString();
        EXPECT_EQ(item->statusTip(), "DeleteAll") << path.join('/').toStdString();
    }
}

// View > WorkArea > Load shows the work-area library; an empty library is not written at exit.
TEST_F(ViewWindows, TheWorkAreaLibraryShowsAndAnEmptyOneIsNotWritten) {
    Start();
    Menu({"ViewItem", "WorkArea", "ReOpen1"});
    QWidget* library = WaitForWindow("Window Library");
    ASSERT_NE(library, nullptr);
    EXPECT_GT(Colours(library->grab().toImage()), 2) << "the library window is blank";
    EXPECT_TRUE(CloseProgram());
    EXPECT_FALSE(QFileInfo::exists(Home() + "/.local/share/Motive/Default.wal")) << "an empty library was written";
}

// The names of a zip archive's entries, from its central directory.
std::set<std::string> ZipNames(const QByteArray& zip) {
    std::set<std::string> names;
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0 && at + 46 <= zip.size(); at = zip.indexOf("PK\x01\x02", at + 4)) {
        const auto u16 = [&](qsizetype i) { return int(std::uint8_t(zip[i])) | int(std::uint8_t(zip[i + 1])) << 8; };
        const int length = u16(at + 28);
        if (at + 46 + length <= zip.size()) names.insert(zip.mid(at + 46, length).toStdString());
    }
    return names;
}

// All of the design saved as a motif (View > Motive > Save), the library
// window showing its thumbnail (View > Motive > Load), and at exit the
// default library written with the motif and its preview.
TEST_F(ViewWindows, ADesignSavedAsAMotifIsListedAndWrittenAtExit) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_A, Qt::ControlModifier);
    Menu({"ViewItem", "Motive1", "MotiveSave"});
    Menu({"ViewItem", "Motive1", "MotiveLoad"});
    QWidget* motifs = WaitForWindow("Motive Library");
    ASSERT_NE(motifs, nullptr);
    EXPECT_GT(Colours(motifs->grab().toImage()), 40) << "the motif's thumbnail is not in the list";
    // Saving a motif does not save the design: the close asks, and is told not to.
    Messages().answers.push_back(platform::mrNo);
    ASSERT_TRUE(CloseProgram());
    const QString library = Home() + "/.local/share/Motive/Default.mtl";
    ASSERT_TRUE(WaitForFile(library));
    QFile file(library);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(ZipNames(file.readAll()), (std::set<std::string>{"motive0.tfc", "tag.bmp"}));
}

} // namespace
