// The user colour entry form.
//  Library: a right click on the first empty cell of a user colour library
//  opens it; a name and a colour typed into its HLS boxes (hue 120, lightness
//  50, saturation 100: pure green) and Enter add the colour to the library,
//  whose grid shows it; Save and a double click on the library's file, OK to
//  the question, write the library with the new colour's name and bytes.
//  Book: the colour book window's second book chosen in its book list; a right
//  click on a colour that may be edited opens the entry form, which gets a
//  name, "Normal Color" and pure green; Enter. The chip shows green, the
//  working copy's record holds the new name and colour with its code kept,
//  the other record and the book file itself are untouched.
#include "ColourLibraries.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QEvent>

namespace {

using colourlib::TColourLibraryTest;

class ColourEntry : public TColourLibraryTest {
protected:
    static void RightPressIn(QWidget* window, QPoint at) {
        QWidget* target = window->childAt(at);
        if (!target) target = window;
        const QPoint local = target->mapFrom(window, at);
        MouseOn(target, QEvent::MouseButtonPress, local, Qt::RightButton, Qt::RightButton);
        MouseOn(target, QEvent::MouseButtonRelease, local, Qt::RightButton, Qt::NoButton);
    }
    // The name, then hue, lightness and saturation typed into their boxes; Enter in the last.
    static void FillEntryForm(QWidget* form, const QString& name, bool normalColour) {
        auto* edit = form->findChild<QLineEdit*>("EditName");
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        Type(edit, name);
        if (normalColour) {
            auto* book = form->findChild<QComboBox*>("cbColorBook");
            ASSERT_NE(book, nullptr);
            KeyTo(book, Qt::Key_Home);
        }
        QSpinBox* last = nullptr;
        for (auto [box, value] : {std::pair{"spEditHue", 120}, {"spEditLig", 50}, {"spEditSat", 100}}) {
            last = form->findChild<QSpinBox*>(box);
            ASSERT_NE(last, nullptr) << box;
            ASSERT_TRUE(last->isVisible()) << box << " is not shown";
            last->setFocus();
            KeyTo(last, Qt::Key_A, Qt::ControlModifier);
            Type(last, QString::number(value));
        }
        KeyTo(last, Qt::Key_Return);
    }
};

TEST_F(ColourEntry, AColourTypedIntoALibraryAndSaved) {
    const QString path = Data() + "/Color/autumn.ucl";
    ASSERT_TRUE(colourlib::WriteLibrary(path, "Rust", 0xb7410e));
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(OpenLibraryPanel(), nullptr);
    ShowLibrary(Qt::Key_End);
    QWidget* library = WaitForWindow("autumn.ucl");
    ASSERT_NE(library, nullptr);
    std::optional<QPoint> rust;
    ASSERT_TRUE(WaitUntil([&] { return (rust = FindColour(library, 0xb7410e)).has_value(); }, "the library's colour"));
    // The cell right of the first colour: the first empty one.
    RightPressIn(library, *rust + QPoint(150, 40));
    QWidget* form = WaitForWindow("UserColorDataForm");
    ASSERT_NE(form, nullptr);
    FillEntryForm(form, "Fern", false);
    EXPECT_TRUE(WaitUntil([&] { return !form->isVisible(); }, "the entry form closed"));
    EXPECT_TRUE(WaitUntil([&] { return FindColour(library, 0x00ff00).has_value(); }, "the library showing the new colour"));

    // Save, then a double click on the library's file; OK to the question.
    ClickChild(library, "rztbSave");
    auto* files = library->findChild<QListWidget*>("FileListView");
    ASSERT_NE(files, nullptr);
    const auto found = files->findItems("autumn.ucl", Qt::MatchStartsWith);
    ASSERT_FALSE(found.isEmpty());
    Messages().answers.push_back(platform::mrOk);
    DoubleClick(files->viewport(), files->visualItemRect(found.front()).center());
    EXPECT_FALSE(Messages().requests.empty()) << "saving over the library asked nothing";
    QByteArray data;
    EXPECT_TRUE(WaitUntil([&] {
        data = testsupport::ReadAll(path);
        return data.startsWith(testsupport::TBytes().i32(501).i32(2).data);
    }, "the saved library holding two colours"));
    EXPECT_TRUE(data.contains(QByteArray(reinterpret_cast<const char*>(u"Fern"), 8))) << "the new colour's name is not saved";
    EXPECT_TRUE(data.contains(QByteArray("\0\xff\0\0", 4))) << "the new colour is not saved";
}

TEST_F(ColourEntry, ABookColourChangedInTheWorkingCopyOnly) {
    using colourlib::Int32, colourlib::Text, colourlib::Record;
    const QString books = Data() + "/Color/Books";
    QDir().mkpath(books);
    auto record = [](std::uint32_t rgb, int order, const char* code, bool viewOnly) {
        std::vector<colourlib::TTag> tags = {{100, 4, Int32(order)}, {101, 2, Text(code)}, {102, 2, Text("Shade")}};
        if (viewOnly) tags.push_back({1, 1, QByteArray(1, '\0')});
        return Record(rgb, 0x7006, QString(), tags, true);
    };
    ASSERT_TRUE(testsupport::WriteAll(books + "/Alder.pcl", colourlib::File(record(0x8a8a2a, 1, "12-0100", true))));
    const QByteArray second = record(0x2f6ab4, 2, "11-0602", false);
    const QByteArray linen = testsupport::TBytes().i32(501).i32(2).raw(record(0x6a2fb4, 1, "11-0601", false)).raw(second).data;
    ASSERT_TRUE(testsupport::WriteAll(books + "/Linen.pcl", linen));

    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(OpenLibraryPanel(), nullptr);
    ShowLibrary(Qt::Key_Home);
    book = WaitForWindow("Color Book");
    ASSERT_NE(book, nullptr);
    auto* list = book->findChild<QComboBox*>("LibraryNameComboBx");
    ASSERT_NE(list, nullptr);
    KeyTo(list, Qt::Key_End);
    std::optional<QPoint> chip;
    ASSERT_TRUE(WaitUntil([&] { return (chip = FindColour(book, 0x6a2fb4)).has_value(); }, "the second book's chip"));
    const QString copy = Data() + "/Backup/colourbook.bak";
    EXPECT_EQ(testsupport::ReadAll(copy), linen) << "the working copy is not the chosen book";

    WithModal([&] { RightPressIn(book, *chip + QPoint(10, 10)); },
              [](QWidget* form) {
                  EXPECT_EQ(form->objectName(), "UserColorDataForm");
                  FillEntryForm(form, "Heather", true);
              });
    EXPECT_TRUE(WaitUntil([&] { return FindColour(book, 0x00ff00).has_value(); }, "the chip showing the new colour"));
    EXPECT_FALSE(FindColour(book, 0x6a2fb4)) << "the chip still shows the old colour";
    EXPECT_TRUE(FindColour(book, 0x2f6ab4)) << "the other chip is gone";
    EXPECT_EQ(testsupport::ReadAll(books + "/Linen.pcl"), linen) << "the book file itself was written";
    const QByteArray data = testsupport::ReadAll(copy);
    ASSERT_TRUE(data.startsWith(testsupport::TBytes().i32(501).i32(2).data)) << "the working copy lost its head";
    ASSERT_TRUE(data.endsWith(second)) << "the second record changed";
    const QByteArray first = data.mid(8, data.size() - 8 - second.size());
    EXPECT_EQ(first.mid(17, 3), QByteArray("\0\xff\0", 3)) << "the record does not hold green";
    EXPECT_TRUE(first.contains(QByteArray(reinterpret_cast<const char*>(u"Heather"), 14))) << "the new name is not held";
    EXPECT_TRUE(first.contains(Text("11-0601"))) << "the record lost its code";
}

} // namespace
