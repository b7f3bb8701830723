// The window check's cases of the palette window: each of its panels opened by
// its button, and the library windows the library panel shows (WindowCheck.h).
#include "WindowCheck.h"

#include <QAbstractButton>
#include <QComboBox>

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

TWindowCase Case(std::string name, TStep open, TFixture design = TFixture::Pattern) {
    return {std::move(name), std::move(open), design, {}};
}

// The colour editor switched to a model by its menu button.
TWindowCase Editor(std::string name, const char* model) {
    const QString m = QLatin1String(model);
    return Case(std::move(name), PanelOpened("sbCMYHLS", [m](WindowCheck& t, QWidget* palette) {
                    t.WithPopup([&] { t.Click(t.Find(palette, QStringLiteral("rzmenubtCMYHLS"))); }, {m});
                }));
}

// The library panel with the list's item `item` chosen and its window shown.
TWindowCase Library(std::string name, int item) {
    return Case(std::move(name), PanelOpened("sbLibrary", [item](WindowCheck& t, QWidget* palette) {
                auto* list = palette->findChild<QComboBox*>(QStringLiteral("rzcomboboxLibrary"));
                ASSERT_NE(list, nullptr);
                t.Click(list);
                WindowCheck::CloseMenus();
                WindowCheck::KeyTo(list, Qt::Key_Home);
                for (int i = 0; i < item; ++i)
                    WindowCheck::KeyTo(list, Qt::Key_Down);
                t.ClickChild(palette, QStringLiteral("sbDisplayLibrary"));
            }));
}

INSTANTIATE_TEST_SUITE_P(
    Colour, WindowCheck,
    ::testing::Values(Editor("PaletteEditorCMY", "CMY"), Editor("PaletteEditorHLS", "HLS"),
                      Editor("PaletteEditorRGB", "RGB"),
                      Case("PaletteLibrary", PanelOpened("sbLibrary")),
                      Library("PaletteLibraryPrinter", 1), Library("PaletteLibraryStandard", 2),
                      Library("PaletteLibraryUser", 4),
                      Case("PaletteColorGuide", PanelOpened("sbLibrary", [](WindowCheck& t, QWidget* palette) {
                               t.ClickChild(palette, QStringLiteral("sbColorGuide"));
                           })),
                      Case("PaletteProtect", PanelOpened("sbProtect"), TFixture::Squares),
                      Case("PaletteChart", PanelOpened("sbChart"))),
    CaseName);

} // namespace
} // namespace windowcheck
