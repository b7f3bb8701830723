// The window check on a desktop (WindowCheckDesktop.cpp), the windows that
// open over or beside the A4 page the program opens at start: each as it
// opens first, and again after Esc closed it, when it must show once more,
// as large as it was, and clear of the tool column and the window that
// opened it as the first time.
#include "WindowCheck.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QStringList>
#include <QTimer>
#include <map>
#include <memory>

namespace windowcheck {
namespace {

using e2edesign::TFixture;

// The sizes of the windows a case's first opening showed, by their object names.
using TSizes = std::map<QString, QSize>;

void PressEsc(QWidget* window) {
    QApplication::setActiveWindow(window->window());
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
}

// The windows the gesture showed, the current tool's own first.
std::vector<QWidget*> NewWindows(WindowCheck& t, const std::vector<QWidget*>& before) {
    std::vector<QWidget*> opened;
    for (QWidget* w : t.ShownWindows())
        if (std::find(before.begin(), before.end(), w) == before.end()) opened.push_back(w);
    if (auto* tool = dynamic_cast<QWidget*>(t.Palette().Tools().ToolWindow)) {
        auto at = std::find(opened.begin(), opened.end(), tool);
        if (at != opened.end()) std::rotate(opened.begin(), at, at + 1);
    }
    return opened;
}

// The gesture once, and Esc on the window it showed (a modal dialog while
// its loop runs), as a designer leaves it: the sizes of what it showed kept.
void OpenThenEsc(WindowCheck& t, const TStep& open, TSizes& sizes) {
    const std::vector<QWidget*> before = t.ShownWindows();
    QWidget* asking = QApplication::activeModalWidget();
    bool modal = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (modal || !dialog || dialog == asking || !dialog->isVisible()) return;
        modal = true;
        sizes[dialog->objectName()] = dialog->frameGeometry().size();
        PressEsc(dialog);
    });
    poll.start(20);
    open(t);
    poll.stop();
    if (modal) return WaitForFrames();
    std::vector<QWidget*> opened;
    ASSERT_TRUE(t.WaitUntil([&] { return !(opened = NewWindows(t, before)).empty(); }, "the first opening's window"));
    WaitForFrames();
    for (QWidget* w : NewWindows(t, before)) sizes[w->objectName()] = w->frameGeometry().size();
    QPointer<QWidget> first = opened.front();
    PressEsc(first);
    ASSERT_TRUE(t.WaitUntil([&] { return !first || !first->isVisible(); }, "Esc closing the first opening"));
    QCoreApplication::processEvents();
    WaitForFrames();
}

// The windows of the first opening shown again are not minimised, and the
// ones named are as large as the first time. (The others may differ: one
// that gave up width to stand clear at its first opening takes its whole
// width where the room has grown.)
void ExpectShownAsFirst(WindowCheck& t, const TSizes& sizes, const QStringList& named) {
    WaitForFrames();
    for (QWidget* w : t.ShownWindows()) {
        const auto first = sizes.find(w->objectName());
        if (first == sizes.end() || !w->isWindow()) continue;
        EXPECT_FALSE(w->isMinimized()) << qPrintable(w->objectName()) << " opened again minimised";
        if (!named.contains(w->objectName())) continue;
        const QSize now = w->frameGeometry().size();
        EXPECT_EQ(now, first->second) << qPrintable(w->objectName()) << " opened again "
                                      << now.width() << "x" << now.height() << ", the first time "
                                      << first->second.width() << "x" << first->second.height();
    }
}

// The case, and the same gesture again after Esc closed what it showed
// first; the windows `sameSize` names open again as large as they did.
std::vector<TWindowCase> Twice(TWindowCase c, const QStringList& sameSize = {}) {
    TWindowCase again = c;
    again.name += "Again";
    auto sizes = std::make_shared<TSizes>();
    again.prepare = [prepare = c.prepare, open = c.open, sizes](WindowCheck& t) {
        if (prepare) prepare(t);
        if (::testing::Test::HasFatalFailure()) return;
        OpenThenEsc(t, open, *sizes);
    };
    again.open = [open = c.open, sizes, sameSize](WindowCheck& t) {
        open(t);
        ExpectShownAsFirst(t, *sizes, sameSize);
    };
    return {std::move(c), std::move(again)};
}

TWindowCase ToolOnPage(std::string name, const char* button, TStep prepare = {}) {
    const QString b = QLatin1String(button);
    return OnNewCanvas(std::move(name), [b](WindowCheck& t) { t.ClickPalette(b); }, std::move(prepare));
}

// The 3D mapping panel from the palette's pop-up, its grid item chosen.
void Mapping3D(WindowCheck& t) { t.PalettePopup({"N3D1", "SubMGrid1"}); }

void WholeDesign(WindowCheck& t) { t.Key(Qt::Key_A, Qt::ControlModifier); }

void PartOfPage(WindowCheck& t) { t.SelectRectangle(100, 100, 399, 299); }

void PaletteShown(WindowCheck& t) {
    t.Menu({"View", "VPaletteItem"});
    ASSERT_NE(t.WaitForWindow(QStringLiteral("PaletteForm")), nullptr);
    WaitForFrames();
}

std::vector<TWindowCase> Cases() {
    std::vector<std::vector<TWindowCase>> pairs{
        Twice(OnNewCanvas("DesktopTexWork", [](WindowCheck& t) { t.Menu({"View", "VTexWork"}); }), {"TexWork"}),
        // With the palette window and the layer panel in the column too.
        Twice(OnNewCanvas("DesktopTexWorkFullColumn", [](WindowCheck& t) { t.Menu({"View", "VTexWork"}); },
                          [](WindowCheck& t) {
                              PaletteShown(t);
                              t.Menu({"View", "VLayerItem"});
                              WaitForFrames();
                          }),
              {"TexWork"}),
        Twice(OnNewCanvas("DesktopFabric3D", [](WindowCheck& t) { ClickToolItem(t, "sbMFabric"); }, Mapping3D),
              {"Fabric3DForm"}),
        // The jacquard window lays its weaves into designs of 256 colours; the
        // texture table beside it opens as large as it was closed.
        Twice(TWindowCase{"DesktopJacquard", [](WindowCheck& t) { t.ClickPalette("sbJacquard"); }, TFixture::Squares, {}},
              {"TextureForm", "JacquardForm"}),
        // The colourway tool works on a design of 256 colours: its menu and
        // the pages it lays beside itself, the whole design its area.
        Twice(TWindowCase{"DesktopColourwayPages",
                          [](WindowCheck& t) {
                              t.Key(Qt::Key_A, Qt::ControlModifier);
                              t.PalettePopup({"ColorChange1", "ColorCombination1"});
                          },
                          TFixture::Squares, {}},
              {"ComboMenu", "ComboForms"}),
        Twice(OnNewCanvas("DesktopFileManager", [](WindowCheck& t) { t.Menu({"File", "FManagerItem"}); })),
        Twice(OnNewCanvas("DesktopAfterProcessingFile", [](WindowCheck& t) { t.PalettePopup({"After1", "File2"}); },
                          WholeDesign)),
        Twice(ToolOnPage("DesktopFill", "sbFill")),
        Twice(ToolOnPage("DesktopText", "sbText")),
        Twice(ToolOnPage("DesktopMoveCopy", "sbMoveCopy", PartOfPage)),
        Twice(ToolOnPage("DesktopVector", "sbVector")),
    };
    // The managers and libraries of the View menu, beside the page and
    // beside the page and the palette window: the designer places their
    // pieces, work areas and motifs on the design, which stays in view.
    const struct {
        const char* name;
        QStringList path;
        QString window;
    } viewWindows[] = {{"N3DMapping", {"View", "VN3DItem"}, "N3DMappingForm"},
                       {"WorkAreaLibrary", {"View", "WorkArea", "ReOpen1"}, "WindowLibForm"},
                       {"MotifLibrary", {"View", "Motif", "MotiveLoad"}, "MotiveLibForm"}};
    for (const auto& w : viewWindows) {
        const TStep open = [path = w.path](WindowCheck& t) { t.Menu(path); };
        pairs.push_back(Twice(OnNewCanvas(std::string("Desktop") + w.name, open), {w.window}));
        pairs.push_back(Twice(OnNewCanvas(std::string("DesktopPalette") + w.name, open, PaletteShown), {w.window}));
    }
    std::vector<TWindowCase> cases;
    for (std::vector<TWindowCase>& pair : pairs)
        for (TWindowCase& c : pair) cases.push_back(std::move(c));
    // The Kasuri pen chosen with the palette window shown: the palette window
    // stays where it stood, also once the tool windows are rearranged.
    cases.push_back(OnNewCanvas("DesktopKasuriPalette", [](WindowCheck& t) { t.Menu({"View", "VFullViewItem"}); },
                                [](WindowCheck& t) {
                                    PaletteShown(t);
                                    OpenKasuri(t);
                                    t.Menu({"View", "VFullViewItem"});
                                }));
    cases.push_back(OnNewCanvas("DesktopKasuriPaletteRearranged", [](WindowCheck& t) { t.Menu({"View", "VFullViewItem"}); },
                                [](WindowCheck& t) {
                                    PaletteShown(t);
                                    OpenKasuri(t);
                                    t.Menu({"View", "VToolsRearrangeItem"});
                                    t.Menu({"View", "VFullViewItem"});
                                }));
    return cases;
}

INSTANTIATE_TEST_SUITE_P(DesktopTwice, WindowCheck, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
} // namespace windowcheck
