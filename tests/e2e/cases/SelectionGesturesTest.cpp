// Selection gestures on the full-colour pattern design. The run's three
// program sessions are three cases:
//  1. a damaged private clipboard block (sides of 2^32 - 1 in 36 bytes) is
//     pasted: an error message refuses it, the design shows unchanged and,
//     with no step recorded, the program closes without asking to save;
//  2. a rectangle dragged with the work-area tool shows its dotted outline
//     while the button is held; stored in the work-area library (View >
//     WorkArea > Save), a small selection made, the stored area chosen in the
//     library window and placed with a click: the copy (Ctrl+C) of the new
//     selection has the stored area's size and the design's pixels there;
//  3. the stored area placed by clicks near each of the design's edges lies
//     whole inside it, against the edge it would cross.
#include "DesignExpect.h"

#include <QClipboard>
#include <QRegion>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>

#include <algorithm>

namespace {

using e2edesign::PatternColour;

class SelectionGestures : public e2ecases::TDesignCase {};

TEST_F(SelectionGestures, ADamagedClipboardBlockIsRefusedAndNothingIsRecorded) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    // struct '<B3xIIIIIB3x': kind 2, 7, 15, both sides 2^32 - 1, 0, 0; a colour and four bytes.
    QByteArray block(36, '\0');
    const auto put = [&](int at, std::uint32_t v) { qToLittleEndian(v, block.data() + at); };
    block[0] = 2;
    put(4, 7), put(8, 15), put(12, 0xFFFFFFFFu), put(16, 0xFFFFFFFFu), put(20, 0);
    put(28, 0xFFFFFF);
    for (int i = 32; i < 36; ++i) block[i] = 0x11;
    auto* data = new QMimeData;
    data->setData(QStringLiteral("application/x-drapesmith-warpin"), block);
    QGuiApplication::clipboard()->setMimeData(data);
    const std::size_t before = Messages().requests.size();
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Messages().requests.size() > before; }, "a message after pasting a damaged block"));
    const platform::TMessageRequest& refusal = Messages().requests[before];
    EXPECT_EQ(refusal.type, platform::mtError) << "the message after the paste is no error: " << qPrintable(refusal.text);
    EXPECT_TRUE(refusal.text.contains("The clipboard content could not be read.")) << qPrintable(refusal.text);
    std::vector<QPoint> everywhere;
    for (int x = 0; x < 320; x += 3)
        for (int y = 0; y < 240; y += 3) everywhere.emplace_back(x, y);
    EXPECT_TRUE(ShowsAt(everywhere, PatternColour)) << "the refused paste changed the design";
    // No step recorded: the program closes without a question.
    const std::size_t asked = Messages().requests.size();
    Form().close();
    EXPECT_TRUE(WaitUntil([this] { return !Form().isVisible(); }, "the program closing"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Messages().requests.size(), asked) << "the program asked before closing: "
                                                 << qPrintable(Messages().requests.back().text);
}

TEST_F(SelectionGestures, TheDraggedOutlineAndAStoredAreaPlacedByAClick) {
    const int x0 = 80, y0 = 60, x1 = 240, y1 = 180;
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_W, Qt::ControlModifier);
    Press(x0, y0);
    Move((x0 + x1) / 2, (y0 + y1) / 2, Qt::LeftButton);
    Move(x1, y1, Qt::LeftButton);
    WaitUntil([&] { return bool(ShowsDottedOutline(x0, y0, x1, y1)); }, "the dragged rectangle's dotted outline");
    EXPECT_TRUE(ShowsDottedOutline(x0, y0, x1, y1)) << "the dragged rectangle shows no dotted outline";
    Release(x1, y1);
    ClickAt(x1, y1);

    Menu({"ViewItem", "WorkArea", "Save"});
    ClickAt(10, 10);
    ClickAt(40, 30);
    Menu({"ViewItem", "WorkArea", "ReOpen1"});
    QWidget* library = WaitForWindow("Window Library");
    ASSERT_NE(library, nullptr);
    DoubleClickIn(library, QPoint(55, 100));
    const int cx = 170, cy = 110;
    Move(cx - 20, cy - 10);
    Move(cx, cy);
    ClickAt(cx, cy);
    LeaveCanvas();

    const int w = x1 + 1 - x0, h = y1 + 1 - y0, left = cx - w / 2, top = cy - h / 2;
    QGuiApplication::clipboard()->clear();
    Key(Qt::Key_C, Qt::ControlModifier);
    QImage copied;
    ASSERT_TRUE(WaitUntil([&] {
        const QMimeData* now = QGuiApplication::clipboard()->mimeData();
        copied = now && now->hasImage() ? qvariant_cast<QImage>(now->imageData()) : QImage();
        return !copied.isNull();
    }, "the copy on the clipboard"));
    EXPECT_EQ(copied.size(), QSize(w, h)) << "the placed selection is not the stored area's size";
    for (QPoint p : {QPoint(w / 4, 3 * h / 4), QPoint(3 * w / 4, h / 4), QPoint(w / 2, 2), QPoint(1, h - 2)}) {
        const QRgb got = copied.pixel(p);
        const std::uint32_t want = PatternColour(left + p.x(), top + p.y());
        EXPECT_TRUE(std::abs(qRed(got) - int(want >> 16)) <= 3 && std::abs(qGreen(got) - int(want >> 8 & 0xFF)) <= 3 &&
                    std::abs(qBlue(got) - int(want & 0xFF)) <= 3)
            << "clipboard pixel " << p.x() << ", " << p.y() << " is " << std::hex << got << ", the design has " << want;
    }
}

// A stored area placed by a click near the design's edge is moved inside
// it whole: centred on the click where it fits, else against the edge it
// would cross, on each of the four sides.
TEST_F(SelectionGestures, AStoredAreaPlacedNearAnEdgeLiesWholeAgainstIt) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    const QRect stored(80, 60, 161, 121);
    SelectRectangle(stored.left(), stored.top(), stored.right(), stored.bottom());
    Menu({"ViewItem", "WorkArea", "Save"});
    const QSize image(320, 240);
    const auto along = [](int click, int size, int limit) { return std::clamp(click - size / 2, 0, limit - size); };
    for (const QPoint click : {QPoint(300, 200), QPoint(15, 12), QPoint(310, 20), QPoint(20, 230)}) {
        SCOPED_TRACE(QStringLiteral("placed at %1, %2").arg(click.x()).arg(click.y()).toStdString());
        const QRegion before = ActiveDesign()->SelectionRegion();
        // The library stays shown after a placement; Load shows it again once closed.
        const auto shown = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == QLatin1String("Window Library")) return w;
            return static_cast<QWidget*>(nullptr);
        };
        if (!shown()) Menu({"ViewItem", "WorkArea", "ReOpen1"});
        QWidget* library = WaitForWindow("Window Library");
        ASSERT_NE(library, nullptr);
        DoubleClickIn(library, QPoint(55, 100));
        Move(click.x() - 5, click.y());
        ClickAt(click.x(), click.y());
        LeaveCanvas();
        const QRect want(along(click.x(), stored.width(), image.width()), along(click.y(), stored.height(), image.height()),
                         stored.width(), stored.height());
        ASSERT_TRUE(WaitUntil([&] { return ActiveDesign()->SelectionRegion() != before; }, "the area placed"));
        const QRect got = ActiveDesign()->SelectionRegion().boundingRect();
        EXPECT_EQ(ActiveDesign()->SelectionRegion(), QRegion(want))
            << "placed at (" << got.left() << "," << got.top() << ")-(" << got.right() << "," << got.bottom() << ")";
    }
}

} // namespace
