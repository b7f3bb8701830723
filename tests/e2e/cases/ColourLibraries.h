#pragma once
// The colour library runs' fixtures and gestures: user libraries and colour
// books laid out byte by byte as current files, the palette window's library
// panel and the colour book window.
#include "Harness.h"

#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QString>
#include <cstdint>

namespace colourlib {

struct TTag {
    std::uint16_t tag, kind;
    QByteArray data;
};

// One colour record (layout 2): its RGB, infor word, name and tags.
inline QByteArray Record(std::uint32_t rgb, std::uint16_t infor, const QString& name, const std::vector<TTag>& tags,
                         bool twoEmptyNames = false) {
    testsupport::TBytes b;
    b.i32(1).u8(0).u16(infor).u16(0).u8(0).u8(0).u16(0).u16(0).u16(0);
    const std::uint8_t r = std::uint8_t(rgb >> 16), g = std::uint8_t(rgb >> 8), bl = std::uint8_t(rgb);
    b.u8(bl).u8(g).u8(r).u8(0).f64(r).f64(g).f64(bl).f64(999.0);
    if (twoEmptyNames) {
        b.u16(1).u16(0).u16(1).u16(0);
    } else {
        b.u16(std::uint16_t(name.size() + 1));
        for (QChar c : name) b.u16(c.unicode());
        b.u16(0);
    }
    if (!tags.empty()) {
        b.u8(0xFF).i32(std::int32_t(tags.size()));
        for (const TTag& t : tags) {
            const int size = t.kind == 4 ? 4 : 1;
            b.u16(t.tag).u16(t.kind).u32(std::uint32_t(t.data.size() / size)).raw(t.data);
        }
    }
    return b.data;
}

inline QByteArray File(const QByteArray& record) { return testsupport::TBytes().i32(501).i32(1).raw(record).data; }
inline QByteArray Int32(std::int32_t v) { return testsupport::TBytes().i32(v).data; }
inline QByteArray Text(const char* text) { return QByteArray(text, int(qstrlen(text) + 1)); }

// A user library of one named colour.
inline bool WriteLibrary(const QString& path, const QString& name, std::uint32_t rgb) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return testsupport::WriteAll(path, File(Record(rgb, 0x5000, name, {})));
}

// A colour book of one colour (6a2fb4, code 11-0601) as the book runs lay it out.
inline bool WriteBook(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return testsupport::WriteAll(path, File(Record(0x6a2fb4, 0x5006, QString(), {{100, 4, Int32(1)}, {101, 2, Text("11-0601")}})));
}

class TColourLibraryTest : public e2e::TProgramTest {
protected:
    QString Data() const { return Home() + "/.local/share/Ashgrove/Drapesmith4.0"; }
    // The colour book Linen and a user library of Rust (b7410e) under `library`.
    void WriteBookAndLibrary(const QString& library) {
        ASSERT_TRUE(WriteBook(Data() + "/Color/Books/Linen.pcl"));
        ASSERT_TRUE(WriteLibrary(Data() + "/Color/" + library, "Rust", 0xb7410e));
    }
    // View > Palette and its library panel (L).
    QWidget* OpenLibraryPanel() {
        Menu({"View", "Palette"});
        palette = WaitForWindow("PaletteForm");
        if (palette) ClickChild(palette, "sbLibrary");
        return palette;
    }
    // The library list's item the key chooses (Home: the colour book, End: the
    // user colour library), shown by the display button (D).
    void ShowLibrary(int key) {
        auto* list = palette->findChild<QComboBox*>("rzcomboboxLibrary");
        ASSERT_NE(list, nullptr);
        Click(list);
        CloseMenus();
        KeyTo(list, key);
        ClickChild(palette, "sbDisplayLibrary");
    }
    // The colour book window from the library panel, showing a chip of this colour.
    QWidget* ShowColourBook(std::uint32_t chip) {
        OpenLibraryPanel();
        if (!palette) return nullptr;
        ShowLibrary(Qt::Key_Home);
        book = WaitForWindow("Color Book");
        if (book) {
            EXPECT_TRUE(WaitUntil([&] { return FindColour(book, chip).has_value(); }, "the book's chip shown"));
        }
        return book;
    }
    // The colour book window's Files menu entry; its file dialog gets the path.
    void LibraryCommand(const QString& entry, const QString& path,
                        const std::function<void(QWidget*)>& then = nullptr) {
        QWidget* files = Find(book, "sbFile");
        ASSERT_NE(files, nullptr);
        std::vector<std::function<void(QWidget*)>> answers = {
            [path](QWidget* dialog) { AnswerFileDialog(dialog, path); }};
        if (then) answers.push_back(then);
        WithModals([&] { WithPopup([&] { Click(files); }, {entry}); }, answers);
    }
    QWidget* palette = nullptr;
    QWidget* book = nullptr;
};

} // namespace colourlib
