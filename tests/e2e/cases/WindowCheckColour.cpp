// The window check's cases of the palette window: each of its panels opened by
// its button, and the library windows the library panel shows (WindowCheck.h).
#include "WindowCheck.h"
#include "ColourLibraries.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QTableWidget>

namespace windowcheck {
namespace {

using e2edesign::TFixture;

QWidget* PaletteWindow(WindowCheck& t) {
    t.Menu({"View", "VPaletteItem"});
    return t.WaitForWindow(QStringLiteral("PaletteForm"));
}

// View > Palette, then the palette window's button. Closing the window only
// hides it: opened again, it shows the panel it had, and the button stays down.
TStep PanelOpened(const char* button, std::function<void(WindowCheck&, QWidget*)> then = {}) {
    const QString b = QLatin1String(button);
    return [b, then](WindowCheck& t) {
        QWidget* palette = PaletteWindow(t);
        ASSERT_NE(palette, nullptr);
        auto* shows = qobject_cast<QAbstractButton*>(t.Find(palette, b));
        ASSERT_NE(shows, nullptr);
        if (!shows->isChecked())
            t.Click(shows);
        if (then)
            then(t, palette);
    };
}

TWindowCase Case(std::string name, TStep open, TFixture design = TFixture::Pattern, TStep prepare = {}) {
    return {std::move(name), std::move(open), design, std::move(prepare)};
}

// The colour editor switched to a model by its menu button.
TWindowCase Editor(std::string name, const char* model) {
    const QString m = QLatin1String(model);
    return Case(std::move(name), PanelOpened("sbCMYHLS", [m](WindowCheck& t, QWidget* palette) {
                    t.WithPopup([&] { t.Click(t.Find(palette, QStringLiteral("rzmenubtCMYHLS"))); }, {m});
                }));
}

// A window of its own that a button of the palette shows, the palette (and
// its library panel) open before: the window is the one the case looks at.
TWindowCase FromPalette(std::string name, std::function<void(WindowCheck&, QWidget*)> show, bool libraryPanel = true) {
    TStep prepare = libraryPanel ? PanelOpened("sbLibrary") : TStep([](WindowCheck& t) { ASSERT_NE(PaletteWindow(t), nullptr); });
    return Case(std::move(name), [show](WindowCheck& t) {
                    QWidget* palette = t.WaitForWindow(QStringLiteral("PaletteForm"));
                    ASSERT_NE(palette, nullptr);
                    show(t, palette);
                }, TFixture::Pattern, std::move(prepare));
}

// The library list's item `item` chosen and its window shown.
void ShowLibrary(WindowCheck& t, QWidget* palette, int item) {
    auto* list = palette->findChild<QComboBox*>(QStringLiteral("rzcomboboxLibrary"));
    ASSERT_NE(list, nullptr);
    t.Click(list);
    WindowCheck::CloseMenus();
    WindowCheck::KeyTo(list, Qt::Key_Home);
    for (int i = 0; i < item; ++i)
        WindowCheck::KeyTo(list, Qt::Key_Down);
    t.ClickChild(palette, QStringLiteral("sbDisplayLibrary"));
}

TWindowCase Library(std::string name, int item) {
    return FromPalette(std::move(name), [item](WindowCheck& t, QWidget* palette) { ShowLibrary(t, palette, item); });
}

TWindowCase PaletteButton(std::string name, const char* button, bool libraryPanel) {
    const QString b = QLatin1String(button);
    return FromPalette(std::move(name), [b](WindowCheck& t, QWidget* palette) { t.ClickChild(palette, b); }, libraryPanel);
}

// A colour book on the disk, the palette's library panel open on it.
void BookAndPanel(WindowCheck& t) {
    ASSERT_TRUE(colourlib::WriteBook(t.Home() + "/.local/share/Ashgrove/Drapesmith4.0/Color/Books/Linen.pcl"));
    PanelOpened("sbLibrary")(t);
}

// The colour book window, shown by the library panel's Show.
void ShowBook(WindowCheck& t) {
    QWidget* palette = t.WaitForWindow(QStringLiteral("PaletteForm"));
    ASSERT_NE(palette, nullptr);
    ShowLibrary(t, palette, 0);
}

// The user colour library window, shown from the library panel.
void UserLibraryShown(WindowCheck& t) {
    PanelOpened("sbLibrary")(t);
    QWidget* palette = t.WaitForWindow(QStringLiteral("PaletteForm"));
    ASSERT_NE(palette, nullptr);
    ShowLibrary(t, palette, 4);
    ASSERT_NE(t.WaitForWindow(QStringLiteral("UserColorLibForm")), nullptr);
}

// The user colour entry form: a right click on the library's first cell, empty in a new library.
void ColourEntryOpened(WindowCheck& t) {
    QWidget* library = t.WaitForWindow(QStringLiteral("UserColorLibForm"));
    ASSERT_NE(library, nullptr);
    auto* grid = library->findChild<QTableWidget*>();
    ASSERT_NE(grid, nullptr);
    // The library lays its cells out once it is shown.
    const auto firstCell = [grid] { return grid->visualRect(grid->model()->index(0, 0)); };
    ASSERT_TRUE(t.WaitUntil([&] { return grid->isVisible() && !firstCell().isEmpty(); }, "the library's first cell"));
    const QPoint first = firstCell().center();
    WindowCheck::MouseOn(grid->viewport(), QEvent::MouseButtonPress, first, Qt::RightButton, Qt::RightButton);
    WindowCheck::MouseOn(grid->viewport(), QEvent::MouseButtonRelease, first, Qt::RightButton, Qt::NoButton);
}

INSTANTIATE_TEST_SUITE_P(
    Colour, WindowCheck,
    ::testing::Values(Editor("PaletteEditorCMY", "CMY"), Editor("PaletteEditorHLS", "HLS"),
                      Editor("PaletteEditorRGB", "RGB"), Case("PaletteLibrary", PanelOpened("sbLibrary")),
                      Case("PaletteProtect", PanelOpened("sbProtect"), TFixture::Squares),
                      Library("PrinterColorGuide", 1), Library("StandardColorTable", 2), Library("UserColorLibrary", 4),
                      PaletteButton("ColorGuide", "sbColorGuide", true), PaletteButton("ColorChart", "sbChart", false),
                      Case("ColorBook", ShowBook, TFixture::Pattern, BookAndPanel),
                      Case("UserColorData", ColourEntryOpened, TFixture::Pattern, UserLibraryShown)),
    CaseName);

// The user colour library and its colour entry, the library's folder far down a long path.
INSTANTIATE_TEST_SUITE_P(
    DeepFolder, WindowCheck,
    ::testing::Values(InDeepFolder(Library("UserColorLibrary", 4), "Color"),
                      InDeepFolder(Case("UserColorData", ColourEntryOpened, TFixture::Pattern, UserLibraryShown), "Color")),
    CaseName);

} // namespace
} // namespace windowcheck
