// The save dialog of a first hour offers the design's name: File > Save As,
// Save of a design never saved and the save of the close question start with
// the design's own name (without its extension) in the name box, and Enter
// there presses Save, so the design is saved under that name.
#include "Harness.h"

#include "image/window/MainImageForm.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace {

class FirstHourSaveAsName : public e2e::TProgramTest {
protected:
    // The name box of a file dialog, failing the case when there is none.
    static QLineEdit* NameBox(QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        EXPECT_NE(files, nullptr) << "the dialog shown is " << dialog->metaObject()->className();
        return files ? files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    }
    // What the name box of the dialog `gesture` shows holds; the dialog is cancelled.
    QString OfferedBy(const std::function<void()>& gesture) {
        QString offered = QStringLiteral("(no dialog)");
        WithModal(gesture, [&](QWidget* dialog) {
            if (QLineEdit* name = NameBox(dialog)) offered = name->text();
            KeyTo(dialog, Qt::Key_Escape);
        });
        return offered;
    }
    // A pen stroke: the design has changes to save.
    void Change() {
        Drag(QPoint(30, 30), QPoint(90, 60), 6);
        ASSERT_TRUE(WaitUntil([&] { return ActiveDesign()->IsModified(); }, "the stroke changing the design"));
    }
};

TEST_F(FirstHourSaveAsName, EveryDialogOfANewDesignOffersItsNameAndEnterSavesUnderIt) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return MainImageForm != nullptr; }, "the start-up canvas"));
    TMainImageForm* design = ActiveDesign();
    const QString own = design->FileName;
    ASSERT_TRUE(own.startsWith("Noname")) << qPrintable(own);
    const QString expected = QFileInfo(own).completeBaseName();
    Change();
    EXPECT_EQ(OfferedBy([&] { Key(Qt::Key_S, Qt::ControlModifier); }).toStdString(), expected.toStdString())
        << "Save of a design never saved";
    Messages().answers.push_back(platform::mrYes);  // save the changes
    EXPECT_EQ(OfferedBy([&] { Menu({"File", "FCloseItem"}); }).toStdString(), expected.toStdString())
        << "the save of the close question";
    ASSERT_EQ(MainImageForm, design) << "the cancelled save closed the design";

    // Save As with the name as offered: Enter in the box presses Save.
    QString folder;
    bool saveClicked = false;
    WithModal([&] { Menu({"File", "FSaveAsItem"}); }, [&](QWidget* dialog) {
        QLineEdit* name = NameBox(dialog);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text().toStdString(), expected.toStdString()) << "File > Save As";
        folder = qobject_cast<QFileDialog*>(dialog)->directory().absolutePath();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            QObject::connect(button, &QPushButton::clicked, [&saveClicked, button] {
                saveClicked = saveClicked || button->text().contains("Save");
            });
        QApplication::setActiveWindow(dialog);
        name->setFocus();
        KeyTo(name, Qt::Key_Return);
    });
    EXPECT_TRUE(saveClicked) << "Enter in the name box did not press Save";
    const QString saved = folder + "/" + own;
    EXPECT_TRUE(WaitForFile(saved)) << qPrintable(saved);
    EXPECT_EQ(design->FileName.toStdString(), own.toStdString());
    EXPECT_FALSE(design->IsModified());
}

// A design opened from its file: Save As offers its name, without the
// extension, and Enter there saves over the design's own file without asking
// (another file of that name would be asked about: SaveToOwnFileAsksNoOverwrite).
TEST_F(FirstHourSaveAsName, SaveAsOfAnOpenedDesignOffersItsNameAndSavesOverItsOwnFile) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start({path});
    Change();
    const std::size_t asked = Messages().requests.size();
    WithModal([&] { Menu({"File", "FSaveAsItem"}); }, [&](QWidget* dialog) {
        QLineEdit* name = NameBox(dialog);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text().toStdString(), "pattern");
        KeyTo(name, Qt::Key_Return);
    });
    EXPECT_TRUE(WaitUntil([&] { return !ActiveDesign()->IsModified(); }, "the design saved"));
    for (std::size_t i = asked; i < Messages().requests.size(); ++i)
        ADD_FAILURE() << "asked: " << qPrintable(Messages().requests[i].text);
    EXPECT_NE(ReadDesign(path).Colour(60, 45), e2edesign::PatternColour(60, 45)) << "the file lacks the stroke";
}

// The name offered has no extension: the kind chosen in the dialog gives it
// one, so choosing PNG saves a PNG beside the design, not the design's own kind.
TEST_F(FirstHourSaveAsName, TheOfferedNameTakesTheExtensionOfTheKindChosen) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    QString folder;
    QString chosen;
    WithModal([&] { Menu({"File", "FSaveAsItem"}); }, [&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        folder = files->directory().absolutePath();
        EXPECT_EQ(files->selectedNameFilter().toStdString(), "Warpin Textile Full Colors File (*.tfc)")
            << "the dialog does not start on the design's own kind";
        auto* kinds = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(kinds, nullptr);
        const int png = kinds->findText(QStringLiteral("PNG (*.png)"));
        ASSERT_GE(png, 0);
        for (int step = 0; step < kinds->count() && kinds->currentIndex() != png; ++step)
            KeyTo(kinds, kinds->currentIndex() < png ? Qt::Key_Down : Qt::Key_Up);
        chosen = files->selectedNameFilter();
        QLineEdit* name = NameBox(dialog);
        ASSERT_NE(name, nullptr);
        KeyTo(name, Qt::Key_Return);
    });
    EXPECT_EQ(chosen.toStdString(), "PNG (*.png)");
    EXPECT_TRUE(WaitForFile(folder + "/pattern.png")) << "the PNG chosen was not written as pattern.png";
    EXPECT_FALSE(QFileInfo::exists(folder + "/pattern")) << "the name was written without an extension";
}

// Save of a design never saved, to a name whose file exists: asked first, and
// No leaves the file there as it was (the dialog once saw only "Noname1", no
// file of that name, and the extension added after it wrote over the file).
TEST_F(FirstHourSaveAsName, SaveOfANewDesignAsksBeforeWritingOverTheFileOfItsName) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return MainImageForm != nullptr; }, "the start-up canvas"));
    TMainImageForm* design = ActiveDesign();
    Change();
    const std::size_t asked = Messages().requests.size();
    Messages().answers.push_back(platform::mrNo);
    QString existing;
    const QByteArray before("a design saved earlier");
    WithModal([&] { Key(Qt::Key_S, Qt::ControlModifier); }, [&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        existing = files->directory().absolutePath() + "/" + design->FileName;
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
        file.close();
        QLineEdit* name = NameBox(dialog);
        ASSERT_NE(name, nullptr);
        KeyTo(name, Qt::Key_Return);
    });
    ASSERT_TRUE(WaitUntil([&] { return Messages().requests.size() > asked; }, "the question before writing over"));
    EXPECT_EQ(Messages().requests[asked].text.toStdString(), "The file already exists. Overwrite it?");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), before.toStdString()) << "No wrote over the file";
    EXPECT_TRUE(design->IsModified());
}

} // namespace
