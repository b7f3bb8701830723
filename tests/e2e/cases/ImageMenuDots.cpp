// The Image menu as a designer reads it: an entry whose text ends in "..."
// opens a window to set the effect in, and Edge Enhance, which has none,
// changes the design at once and says so by a text without the dots.
#include "Harness.h"

#include "app/MainForm.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "tools/effects/core/ImageEffects.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// The whole design's pixels, as its window holds them.
std::vector<std::uint8_t> PixelsOf(TMainImageForm& design) {
    TUnionBitmap& bitmap = *design.Bitmap();
    return ReadAreaPixels(bitmap, QRect(0, 0, bitmap.Width, bitmap.Height), nullptr).bgr;
}

class ImageMenuDots : public e2e::TProgramTest {
protected:
    // Chooses the entry by its path of object names; the title of any modal
    // window it opened (closed again at once), empty when it opened none.
    QString ChooseAndCloseWhatOpens(const QStringList& path) {
        QWidget* before = QApplication::activeModalWidget();
        QString opened;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == before || !modal->isVisible()) return;
            opened = modal->windowTitle().isEmpty() ? QStringLiteral("(untitled)") : modal->windowTitle();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        poll.start(10);
        Menu(path);
        poll.stop();
        return opened;
    }

    // Every enabled entry of the Image menu and its sub-menus, by its path of object names.
    std::vector<QStringList> ImageEntries() {
        std::vector<QStringList> entries;
        auto* image = Form().findChild<QMenu*>(QStringLiteral("ImageItem"));
        if (!image) return entries;
        const std::function<void(QMenu*, QStringList)> walk = [&](QMenu* menu, QStringList path) {
            for (QAction* a : menu->actions()) {
                if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
                if (a->menu())
                    walk(a->menu(), path + QStringList{a->menu()->objectName()});
                else
                    entries.push_back(path + QStringList{a->objectName()});
            }
        };
        walk(image, {QStringLiteral("ImageItem")});
        return entries;
    }

    QAction* Entry(const QStringList& path) { return Form().findChild<QAction*>(path.back()); }
};

TEST_F(ImageMenuDots, AnEntryEndingInDotsOpensItsWindow) {
    StartWith(e2edesign::TFixture::Pattern, QStringLiteral("pattern.tfc"));
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<QStringList> entries = ImageEntries();
    ASSERT_GE(entries.size(), 10u) << "the Image menu's entries";
    for (const QStringList& path : entries) {
        const QString text = e2e::PlainText(Entry(path)->text());
        if (!text.endsWith(QLatin1String("..."))) continue;
        SCOPED_TRACE(qPrintable(text));
        EXPECT_FALSE(ChooseAndCloseWhatOpens(path).isEmpty()) << qPrintable(text) << " opens no window";
        ASSERT_FALSE(HasFatalFailure());
    }
}

// Edge Enhance has no settings: chosen, it changes the design with no window between.
TEST_F(ImageMenuDots, EdgeEnhanceActsAtOnce) {
    StartWith(e2edesign::TFixture::Pattern, QStringLiteral("pattern.tfc"));
    ASSERT_FALSE(HasFatalFailure());
    const QStringList path{QStringLiteral("ImageItem"), QStringLiteral("ImageEffectsItem"), QStringLiteral("IEEdgeEnhanceItem")};
    ASSERT_NE(Entry(path), nullptr);
    const QString text = e2e::PlainText(Entry(path)->text());
    EXPECT_FALSE(text.endsWith(QLatin1String("..."))) << "\"" << qPrintable(text) << "\" promises a window it does not open";
    const std::vector<std::uint8_t> before = PixelsOf(*ActiveDesign());
    EXPECT_EQ(ChooseAndCloseWhatOpens(path), QString()) << "Edge Enhance opened a window";
    ASSERT_TRUE(WaitUntil([&] { return PixelsOf(*ActiveDesign()) != before; }, "the design enhanced"));
}

} // namespace
