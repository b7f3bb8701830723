// Colour grouping: the grouping tool from the palette's pop-up on the
// 256-colour squares, and the grouping workshop (Ctrl+G) on the full-colour
// pattern, its own view zoomed by the hot keys and finished into a new
// design; the saved files checked.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "controls/SvLayerImage.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "foundation/StatusProgress.h"
#include "tools/grouping/NewGroupingForm.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QSpinBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>
#include <algorithm>
#include <set>
#include <vector>

namespace {

using e2e::SquareIndex;
using e2edesign::PatternColour;
using e2edesign::TFixture;

class Grouping : public e2e::TCanvasCase {
protected:
    static bool Shown(const char* name) {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible()) return true;
        return false;
    }
    // A window of that name shown over a part of the workshop.
    static bool CoversTheWorkshop(const char* name, const QWidget* workshop) {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible() && w->frameGeometry().intersects(workshop->frameGeometry()))
                return true;
        return false;
    }
    // The workshop's backup list of grouping colours as an earlier session
    // left it: eight colours of the pattern, blue green red a line.
    void WriteGroupingList() {
        const QString folder = Home() + "/.local/share/Ashgrove/Drapesmith4.0";
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile list(folder + "/backupGroupingColorList.tmp");
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("8\r\n160 50 30\r\n160 50 100\r\n160 50 170\r\n160 50 240\r\n160 180 30\r\n160 180 100\r\n"
                   "160 180 170\r\n160 180 240\r\n");
    }
    // Ctrl+G on the opened pattern: the workshop and its view, once it shows the copy.
    void OpenWorkshop() {
        StartWith(TFixture::Pattern, "pattern.tfc");
        Key(Qt::Key_G, Qt::ControlModifier);
        workshop_ = WaitForShown("NewGroupingForm");
        ASSERT_NE(workshop_, nullptr);
        view_ = Child<TSvLayerImage>(workshop_, "Image");
        ASSERT_NE(view_, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return ViewShows(10, 200) == PatternColour(10, 200); }, "the workshop showing the copy"));
    }
    // The workshop on the pattern, grouped by the colours of the saved list
    // (Last, then RUN).
    void OpenGroupedCopy() {
        WriteGroupingList();
        OpenWorkshop();
        if (HasFatalFailure())
            return;
        ClickChild(workshop_, "sbInitGrouping");
        ClickChild(workshop_, "groupingLastBtn");
        ClickChild(workshop_, "sbGrouping");
        ASSERT_TRUE(WaitUntil([&] { return ViewShows(20, 40) == 0x1e32a0; }, "the copy grouped"));
    }
    // What the workshop's view shows at the copy's pixel (x, y).
    std::uint32_t ViewShows(int x, int y) const { return ViewShows(ViewPicture(), x, y); }
    QImage ViewPicture() const { return view_->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    std::uint32_t ViewShows(const QImage& shown, int x, int y) const {
        const QPoint at(view_->BitmapToCanvasX(x), view_->BitmapToCanvasY(y));
        return shown.rect().contains(at) ? std::uint32_t(shown.pixel(at) & 0xFFFFFF) : e2e::kOffCanvas;
    }
    // A left click on the copy's pixel (x, y) in the workshop's view.
    void ViewClick(int x, int y, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPoint at(view_->BitmapToCanvasX(x), view_->BitmapToCanvasY(y));
        const QPointF global(view_->mapToGlobal(at));
        QCursor::setPos(global.toPoint());
        QMouseEvent move(QEvent::MouseMove, QPointF(at), global, Qt::NoButton, Qt::NoButton, modifiers);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, modifiers);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, modifiers);
        for (QMouseEvent* event : {&move, &press, &release}) QApplication::sendEvent(view_, event);
    }
    // A left drag with the keys held on the copy from (x0, y0) to (x1, y1) in the workshop's view.
    void ViewDrag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
        const auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
            const QPoint at(view_->BitmapToCanvasX(p.x()), view_->BitmapToCanvasY(p.y()));
            const QPointF global(view_->mapToGlobal(at));
            QCursor::setPos(global.toPoint());
            QMouseEvent event(type, QPointF(at), global, button, held, modifiers);
            QApplication::sendEvent(view_, &event);
        };
        send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i) send(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    QWidget* workshop_ = nullptr;
    TSvLayerImage* view_ = nullptr;
};

// The eight colours of the pattern the backup list holds.
const std::set<std::uint32_t> kListed = {0x1e32a0, 0x6432a0, 0xaa32a0, 0xf032a0, 0x1eb4a0, 0x64b4a0, 0xaab4a0, 0xf0b4a0};

// Grouping > Type: the window shows the count of colours in use (80 squares)
// selected in its edit; 8 and Enter group the design into palette indices 2
// to 9, eight colours darkest first, every square one index throughout.
TEST_F(Grouping, EightyColoursGroupedIntoEight) {
    StartWith(TFixture::Squares, "squares.tex");
    PalettePopup({"Grouping1", "Type"}, QPoint(150, 150));
    QWidget* window = WaitForShown("GroupingForm");
    ASSERT_NE(window, nullptr);
    auto* count = Child<QSpinBox>(window, "TypeEdit");
    ASSERT_NE(count, nullptr);
    auto* text = count->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return text->text() == "80" && text->selectedText() == "80"; },
                          "the count of colours in use selected in its edit"))
        << qPrintable(text->text());
    Click(count);
    KeyTo(count, Qt::Key_A, Qt::ControlModifier);
    Type(count, "8");
    KeyTo(count, Qt::Key_Return);
    SaveAs(Scratch("grouped.tex"));
    const auto saved = ReadDesign(Scratch("grouped.tex"), true);

    std::set<int> used;
    for (int y = 0; y < saved.height; ++y)
        for (int x = 0; x < saved.width; ++x) used.insert(saved.Index(x, y));
    EXPECT_EQ(used, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    std::set<std::uint32_t> colours;
    const auto key = [](std::uint32_t c) { return 30 * int(c >> 16) + 59 * int((c >> 8) & 0xFF) + 11 * int(c & 0xFF); };
    for (int i = 2; i < 10; ++i) {
        colours.insert(saved.palette[std::size_t(i)]);
        // Ordered by their 6-bit means: the colours' own means differ by under 4 a component.
        if (i > 2) {
            EXPECT_GE(key(saved.palette[std::size_t(i)]), key(saved.palette[std::size_t(i - 1)]) - 400) << "entry " << i;
        }
    }
    EXPECT_EQ(colours.size(), 8u) << "the eight groups share colours";
    for (int y = 0; y < saved.height; ++y)
        for (int x = 0; x < saved.width; ++x)
            ASSERT_EQ(saved.Index(x, y), saved.Index(x / 32 * 32, y / 32 * 32)) << "square of (" << x << ", " << y << ") holds several indices";
}

// Ctrl+G on the full-colour pattern: the workshop shows its copy in its own
// view, the navigator and the pen manager clear of it (or away while it is
// open); A zooms the view to 3/2 about the pointer at its left top, S back
// to 1; "Original" shows the source, "Image" the copy; "Finish (256)" ends
// the workshop (the navigator and the pen manager shown) with a new
// 256-colour design: at most 250
// entries from 2 up, its colours near the pattern's.
TEST_F(Grouping, TheWorkshopZoomsItsViewAndFinishesInto256Colours) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_G, Qt::ControlModifier);
    QWidget* workshop = WaitForShown("NewGroupingForm");
    ASSERT_NE(workshop, nullptr);
    auto* view = Child<TSvLayerImage>(workshop, "Image");
    ASSERT_NE(view, nullptr);
    // The view's pixel (0, 0) as the workshop first shows it, at 1.
    const QPoint origin(view->BitmapToCanvasX(0), view->BitmapToCanvasY(0));
    const auto shows = [&](std::initializer_list<QPoint> points, int zoomIn, int zoomOut) {
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QPoint p : points) {
            const QPoint at = origin + QPoint(p.x() * zoomIn / zoomOut + (zoomIn > zoomOut), p.y() * zoomIn / zoomOut + (zoomIn > zoomOut));
            if (!shown.rect().contains(at) || (shown.pixel(at) & 0xFFFFFF) != PatternColour(p.x(), p.y())) return false;
        }
        return true;
    };
    const auto atOne = {QPoint(10, 200), QPoint(300, 20), QPoint(160, 160), QPoint(319, 239), QPoint(100, 5)};
    EXPECT_TRUE(WaitUntil([&] { return shows(atOne, 1, 1); }, "the workshop's view showing the pattern at 1"));
    EXPECT_FALSE(CoversTheWorkshop("FullViewForm", workshop)) << "the navigator covers the workshop";
    EXPECT_FALSE(CoversTheWorkshop("PenManagerForm", workshop)) << "the pen manager covers the workshop";

    const QPoint corner = origin + QPoint(2, 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(corner), QPointF(view->mapToGlobal(corner)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCursor::setPos(view->mapToGlobal(corner));
    QApplication::sendEvent(view, &move);
    Key(Qt::Key_A);
    EXPECT_TRUE(WaitUntil([&] { return shows({QPoint(40, 100), QPoint(100, 40), QPoint(200, 150), QPoint(150, 60)}, 3, 2); },
                          "A zooming the workshop's view to 3/2"));
    Key(Qt::Key_S);
    EXPECT_TRUE(WaitUntil([&] { return shows(atOne, 1, 1); }, "S zooming the view back to 1"));

    ClickChild(workshop, "RadioOriginal");
    EXPECT_TRUE(WaitUntil([&] { return shows(atOne, 1, 1); }, "Original showing the source"));
    ClickChild(workshop, "RadioImage");
    ClickChild(workshop, "BtnFinish256");
    ASSERT_TRUE(WaitUntil([&] { return !Shown("NewGroupingForm"); }, "the workshop ended by Finish (256)"));
    EXPECT_TRUE(WaitUntil([&] { return Shown("FullViewForm") && Shown("PenManagerForm"); },
                          "the navigator and the pen manager back after the workshop"));

    SaveAs(Scratch("finished.tex"));
    const auto saved = ReadDesign(Scratch("finished.tex"), true);
    ASSERT_EQ(saved.width, 320);
    ASSERT_EQ(saved.height, 240);
    std::set<int> used;
    for (int y = 0; y < saved.height; ++y)
        for (int x = 0; x < saved.width; ++x) used.insert(saved.Index(x, y));
    EXPECT_LE(used.size(), 250u);
    EXPECT_GE(*used.begin(), 2);
    int worst = 0;
    for (int y = 0; y < 240; y += 7)
        for (int x = 0; x < 320; x += 9) {
            const std::uint32_t got = saved.palette[std::size_t(saved.Index(x, y))], want = PatternColour(x, y);
            for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)));
        }
    EXPECT_LE(worst, 48) << "a saved colour lies " << worst << " from the pattern";
}

// The workshop lies over the work left of the tool windows: the pattern's
// window whole under it (not a part of it and its title), the menu bar, the
// status bar and the tool palette in view.
TEST_F(Grouping, TheWorkshopLiesOverTheDesignWholeClearOfTheBarsAndTheToolPalette) {
    OpenWorkshop();
    if (HasFatalFailure()) return;
    const auto onScreen = [](const QWidget* w) { return w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    const auto box = [](const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString(); };
    const QRect at = workshop_->frameGeometry();
    auto* design = qobject_cast<QMdiSubWindow*>(ActiveDesign()->parentWidget());
    ASSERT_NE(design, nullptr);
    const QRect pattern = onScreen(design);
    EXPECT_TRUE(at.contains(pattern)) << "the workshop at " << box(at) << " covers a part of the pattern's window at "
                                      << box(pattern);
    EXPECT_GT(at.top(), onScreen(Form().menuBar()).bottom()) << "the workshop covers the menu bar";
    EXPECT_LT(at.bottom(), onScreen(Form().statusBar()).top()) << "the workshop covers the status bar";
    EXPECT_FALSE(at.intersects(onScreen(&Palette()))) << "the workshop at " << box(at) << " covers the tool palette at " << box(onScreen(&Palette()));
}

// The workshop on a small selection of the pattern: "Finish (256)" makes a
// design of the selection's size whose window shrinks to its image: narrower
// than the pattern's own window (its height keeps the window's button column).
TEST_F(Grouping, FinishFitsTheNewWindowToItsImage) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    TMainImageForm* pattern = ActiveDesign();
    ASSERT_NE(pattern, nullptr);
    const QSize patternView = pattern->iMainImage->size();
    SelectRectangle(40, 40, 100, 80);
    ClickPalette("sbWindow");
    Key(Qt::Key_G, Qt::ControlModifier);
    QWidget* workshop = WaitForShown("NewGroupingForm");
    ASSERT_NE(workshop, nullptr);
    ClickChild(workshop, "BtnFinish256");
    ASSERT_TRUE(WaitUntil([&] { return !Shown("NewGroupingForm"); }, "the workshop ended by Finish (256)"));
    TMainImageForm* made = ActiveDesign();
    ASSERT_NE(made, pattern);
    ASSERT_LT(made->Bitmap()->Width, 100);
    const QSize view = made->iMainImage->size();
    EXPECT_LT(view.width(), patternView.width()) << "the window is as wide as the pattern's";
}

// The workshop's own selection: Grouping, Last and RUN group the copy with
// the backup list's eight colours; Work area, Shape and two presses select a
// rectangle of the copy, its marching outline along its sides and nowhere
// inside; Ctrl+Z takes it away, Ctrl+Y brings it back, the copy grouped
// throughout; "Finish (Full)" makes a full-colour design of the listed colours.
TEST_F(Grouping, TheWorkshopSelectsUndoesAndRedoesAnAreaOfItsCopy) {
    WriteGroupingList();
    OpenWorkshop();
    ClickChild(workshop_, "sbInitGrouping");
    ClickChild(workshop_, "groupingLastBtn");
    ClickChild(workshop_, "sbGrouping");
    ASSERT_TRUE(WaitUntil([&] { return ViewShows(1, 1) == 0x1e32a0; }, "the copy grouped: its left top the first listed colour"));
    ClickChild(workshop_, "workAreaBitBtn");
    ClickChild(workshop_, "sbShape");
    ViewClick(40, 40);
    ViewClick(120, 100);
    // Black and white outline pixels on a row of the copy between columns 50 and 110.
    const auto marks = [&](int y) {
        const QImage shown = ViewPicture();
        int n = 0;
        for (int x = 50; x < 110; ++x) n += ViewShows(shown, x, y) == 0 || ViewShows(shown, x, y) == 0xFFFFFF;
        return n;
    };
    const auto selected = [&] { return marks(40) >= 10 && marks(100) >= 10 && marks(70) == 0; };
    const auto unselected = [&] { return marks(40) == 0 && marks(100) == 0; };
    EXPECT_TRUE(WaitUntil(selected, "the outline around the rectangle and none inside"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil(unselected, "Undo taking the selection away"));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil(selected, "Redo bringing the selection back"));
    EXPECT_EQ(ViewShows(1, 1), 0x1e32a0u) << "the copy's pixels changed";

    ClickChild(workshop_, "BtnFinish");
    ASSERT_TRUE(WaitUntil([&] { return !Shown("NewGroupingForm") && Shown("FullViewForm"); },
                          "the workshop ended by Finish (Full)"));
    SaveAs(Scratch("full.tfc"));
    const auto saved = ReadDesign(Scratch("full.tfc"));
    ASSERT_EQ(saved.width, 320);
    ASSERT_EQ(saved.height, 240);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) colours.insert(saved.Colour(x, y));
    for (std::uint32_t c : colours) EXPECT_TRUE(kListed.count(c)) << "the saved design holds " << std::hex << c;
    EXPECT_GE(colours.size(), 4u);
}

// "Blur and outline" opens "Blur & Outline Control"; Auto and OK blur the
// copy's black diagonal, far from it the copy keeps the pattern; Shift+S
// keeps it in a grouping file; the workshop's Undo brings the sharp diagonal
// back and Shift+L (after its question) loads the blurred copy again.
TEST_F(Grouping, TheWorkshopsBlurUndoneAndLoadedFromAGroupingFile) {
    OpenWorkshop();
    const auto sharp = [&] {
        for (int d : {60, 110, 170})
            if (ViewShows(d, d) != 0) return false;
        return true;
    };
    const auto blurred = [&] {
        for (int d : {60, 110, 170}) {
            const std::uint32_t c = ViewShows(d, d);
            if (int(c >> 16) + int((c >> 8) & 0xFF) + int(c & 0xFF) <= 60) return false;
        }
        for (QPoint p : {QPoint(200, 40), QPoint(40, 200), QPoint(280, 100)}) {
            const std::uint32_t got = ViewShows(p.x(), p.y()), want = PatternColour(p.x(), p.y());
            for (int shift : {0, 8, 16})
                if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 6) return false;
        }
        return true;
    };
    WithModal([&] { ClickChild(workshop_, "blurButton"); },
              [&](QWidget* dialog) {
                  EXPECT_TRUE(dialog->windowTitle().startsWith("Blur & Outline Control")) << qPrintable(dialog->windowTitle());
                  ClickChild(dialog, "Auto");
                  ClickChild(dialog, "O K");
              });
    EXPECT_TRUE(WaitUntil(blurred, "OK blurring the copy's diagonal"));
    const QString ngf = Scratch("blurred");
    WithModal([&] { Key(Qt::Key_S, Qt::ShiftModifier); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, ngf); });
    ASSERT_TRUE(WaitForFile(ngf + ".ngf")) << "no grouping file was written";
    ClickChild(workshop_, "UndoBtn");
    EXPECT_TRUE(WaitUntil(sharp, "Undo bringing the sharp diagonal back"));
    const std::size_t asked = Messages().requests.size();
    // Yes to the question before the load drops the workshop's data.
    Messages().answers.assign(asked, platform::mrNone);
    Messages().answers.push_back(platform::mrYes);
    WithModal([&] { Key(Qt::Key_L, Qt::ShiftModifier); },
              [&](QWidget* dialog) {
                  // The dialog at the file's folder (the typed whole path of an
                  // open dialog goes to its completer), the file's name and Enter.
                  auto* files = qobject_cast<QFileDialog*>(dialog);
                  ASSERT_NE(files, nullptr);
                  auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                  ASSERT_NE(name, nullptr);
                  const QString folder = QFileInfo(ngf).absolutePath();
                  files->setDirectory(folder);
                  name->selectAll();
                  Type(name, "blurred.ngf");
                  KeyTo(name, Qt::Key_Return);
              });
    EXPECT_TRUE(WaitUntil(blurred, "Shift+L loading the blurred copy"));
    EXPECT_GT(Messages().requests.size(), asked) << "no question before the load";
    // The workshop finished, so that the program closes from its design windows.
    ClickChild(workshop_, "BtnFinish256");
    EXPECT_TRUE(WaitUntil([&] { return !Shown("NewGroupingForm"); }, "the workshop finished"));
}

// The blur dialog's slider is named, and its value shown beside it follows
// it: moved by its keys and set by Auto.
TEST_F(Grouping, TheBlurSliderShowsItsNameAndValue) {
    OpenWorkshop();
    WithModal([&] { ClickChild(workshop_, "blurButton"); },
              [&](QWidget* dialog) {
                  auto* slider = dialog->findChild<QSlider*>("controlTrackBar");
                  ASSERT_NE(slider, nullptr);
                  QLabel* named = nullptr;
                  for (QLabel* label : dialog->findChildren<QLabel*>())
                      if (label->buddy() == slider && label->isVisible()) named = label;
                  ASSERT_NE(named, nullptr) << "no shown label names the slider";
                  const QRect at = named->geometry(), bar = slider->geometry();
                  EXPECT_TRUE(at.right() < bar.left() && at.top() < bar.bottom() && bar.top() < at.bottom())
                      << "the label is not beside the slider";
                  EXPECT_EQ(named->text(), QStringLiteral("Blur level : %1").arg(slider->value()));
                  slider->setFocus();
                  for (int i = 0; i < 3; ++i) KeyTo(slider, Qt::Key_Right);
                  EXPECT_EQ(named->text(), QStringLiteral("Blur level : 8"));
                  KeyTo(slider, Qt::Key_Home);
                  EXPECT_EQ(named->text(), QStringLiteral("Blur level : 0"));
                  ClickChild(dialog, "Auto");
                  EXPECT_EQ(named->text(), QStringLiteral("Blur level : 7"));
                  EXPECT_GE(named->width(), named->fontMetrics().horizontalAdvance(QStringLiteral("Blur level : 13")));
                  ClickChild(dialog, "Cancel");
              });
    ClickChild(workshop_, "BtnFinish256");
    EXPECT_TRUE(WaitUntil([&] { return !Shown("NewGroupingForm"); }, "the workshop finished"));
}

// The workshop's runs: Grouping, Last and RUN group the copy with the backup
// list's eight colours; Shift+S saves the grouping file (its header and
// closing colour lists checked byte by byte); Halftone with the top half's
// four colours picked by Shift and a click dithers them into the first and
// the last; the outline clean-up takes pixels of the first colour's thin
// line out; the texture clean-up with all colours listed evens the dither;
// "Finish (256)" makes a design holding only listed colours, the halftone's
// middle two no more.
TEST_F(Grouping, TheWorkshopsGroupingHalftoneAndCleanUps) {
    WriteGroupingList();
    OpenWorkshop();
    ClickChild(workshop_, "sbInitGrouping");
    ClickChild(workshop_, "groupingLastBtn");
    ClickChild(workshop_, "sbGrouping");
    ASSERT_TRUE(WaitUntil([&] { return ViewShows(1, 1) == 0x1e32a0; }, "the copy grouped: its left top the first listed colour"));

    const QString ngf = Scratch("runs");
    WithModal([&] { Key(Qt::Key_S, Qt::ShiftModifier); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, ngf); });
    ASSERT_TRUE(WaitForFile(ngf + ".ngf"));
    QFile file(ngf + ".ngf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const auto word = [&](qsizetype at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(data[at + i]);
        return v;
    };
    ASSERT_GE(data.size(), 12);
    EXPECT_EQ(word(0), 130u);
    EXPECT_EQ(word(4), 320u);
    EXPECT_EQ(word(8), 240u);
    // The tail: the count and the eight grouping colours, then the count and the colours in the image.
    const std::vector<std::uint32_t> listed = {0xA0321E, 0xA03264, 0xA032AA, 0xA032F0, 0xA0B41E, 0xA0B464, 0xA0B4AA, 0xA0B4F0};
    bool closes = false;
    for (qsizetype c = 1; c <= 8 && !closes; ++c) {
        const qsizetype tail = data.size() - 4 * (1 + c);
        if (tail - 36 < 12 || word(tail) != std::uint32_t(c)) continue;
        std::vector<std::uint32_t> grouping;
        for (int i = 0; i < 8; ++i) grouping.push_back(word(tail - 32 + 4 * i));
        bool inImage = true;
        for (qsizetype i = 0; i < c; ++i)
            inImage = inImage && std::find(listed.begin(), listed.end(), word(tail + 4 + 4 * i)) != listed.end();
        closes = word(tail - 36) == 8 && grouping == listed && inImage;
    }
    EXPECT_TRUE(closes) << "the grouping file does not close with the eight grouping colours and the colours in the image";

    // Halftone: the top half's four colours picked with Shift and a click, darkest red first.
    ClickChild(workshop_, "sbInitHalftone");
    for (int x : {20, 110, 190, 290}) ViewClick(x, 10, Qt::ShiftModifier);
    ClickChild(workshop_, "sbHalftone");
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QImage shown = ViewPicture();
            for (int x = 80; x < 150; ++x)
                if (ViewShows(shown, x, 10) != 0x1e32a0 && ViewShows(shown, x, 10) != 0xf032a0) return false;
            return true;
        },
        "the halftone leaving only the first and the last colour in the second colour's area"));

    // The outline clean-up with the first colour as the outline colour
    // (picked as one pixel with "Pick a block" down).
    const auto linePixels = [&] {
        const QImage shown = ViewPicture();
        int n = 0;
        for (int y = 130; y < 220; ++y)
            for (int x = 100; x < 230; ++x) n += ViewShows(shown, x, y) == 0x1e32a0;
        return n;
    };
    const int beforeFilter = linePixels();
    ASSERT_GT(beforeFilter, 0) << "no diagonal line of the first colour before the clean-up";
    ClickChild(workshop_, "fileteringButton");
    ClickChild(workshop_, "EraseOutLineBtn");
    ClickChild(workshop_, "filterColorBlockBtn");
    ViewClick(20, 10, Qt::ShiftModifier);
    ClickChild(workshop_, "filterRunBtn");
    EXPECT_TRUE(WaitUntil([&] { return linePixels() < beforeFilter; }, "the outline clean-up thinning the line"));

    // The texture clean-up with all the copy's colours listed: fewer changes along the dither's rows.
    const auto changes = [&] {
        const QImage shown = ViewPicture();
        int n = 0;
        for (int y : {10, 20, 30})
            for (int x = 85; x < 145; ++x) n += ViewShows(shown, x, y) != ViewShows(shown, x + 1, y);
        return n;
    };
    const int beforeTexture = changes();
    ClickChild(workshop_, "EraseOrganizationBtn");
    ClickChild(workshop_, "filterColorAllBtn");
    ClickChild(workshop_, "filterRunBtn");
    EXPECT_TRUE(WaitUntil([&] { return changes() < beforeTexture; }, "the texture clean-up evening the dither"));

    ClickChild(workshop_, "BtnFinish256");
    ASSERT_TRUE(WaitUntil([&] { return !Shown("NewGroupingForm"); }, "the workshop ended by Finish (256)"));
    SaveAs(Scratch("grouped.tfc"));
    const auto saved = ReadDesign(Scratch("grouped.tfc"), true);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < saved.height; ++y)
        for (int x = 0; x < saved.width; ++x) colours.insert(saved.palette[std::size_t(saved.Index(x, y))]);
    for (std::uint32_t c : colours) EXPECT_TRUE(kListed.count(c)) << "the saved design holds " << std::hex << c;
    EXPECT_GE(colours.size(), 4u) << "the saved design lost most of the grouping colours";
    EXPECT_FALSE(colours.count(0x6432a0) || colours.count(0xaa32a0)) << "the halftone's middle colours remain";
    EXPECT_TRUE(colours.count(0x1e32a0) && colours.count(0xf032a0)) << "the halftone's first and last colours are missing";
}

// The grouping panel in the running workshop: Grouping and Last list the
// backup list's eight colours. No button of the workshop covers a chip of
// the panel (the eight swatches, their number labels and the sixteen empty
// frames), and every chip lies whole inside the panel's swatch box; after
// RUN the colours-in-image panel that comes up covers none of them either.
TEST_F(Grouping, ThePanelsButtonsLeaveItsColourChipsUncovered) {
    WriteGroupingList();
    OpenWorkshop();
    ClickChild(workshop_, "sbInitGrouping");
    ClickChild(workshop_, "groupingLastBtn");
    QWidget* panel = Find(workshop_, "pnGrouping");
    QWidget* box = Find(workshop_, "groupingColorBox");
    ASSERT_TRUE(panel && box);
    ASSERT_TRUE(WaitUntil([&] { return panel->isVisible(); }, "the grouping panel shown"));
    const auto inWorkshop = [&](const QWidget* w) { return QRect(w->mapTo(workshop_, QPoint(0, 0)), w->size()); };
    // Every swatch and number label of the panel, wherever it lies.
    const auto chips = [&] {
        std::vector<const QWidget*> found;
        for (const QWidget* w : panel->findChildren<QWidget*>())
            if (w->isVisible() && !w->size().isEmpty() && (qobject_cast<const TSwatch*>(w) || qobject_cast<const QLabel*>(w)))
                found.push_back(w);
        return found;
    };
    const auto covered = [&](const char* when) {
        std::string wrong;
        const std::vector<const QWidget*> all = chips();
        int swatches = 0;
        for (const QWidget* chip : all) {
            swatches += qobject_cast<const TSwatch*>(chip) != nullptr;
            const QRect at = inWorkshop(chip);
            if (!inWorkshop(box).contains(at))
                wrong += std::string(" ") + qPrintable(chip->objectName()) + " outside the swatch box;";
            for (const QAbstractButton* b : workshop_->findChildren<QAbstractButton*>())
                if (b->isVisible() && inWorkshop(b).intersects(at))
                    wrong += std::string(" ") + qPrintable(b->objectName()) + " covers a chip;";
            for (const char* other : {"ColorInImagePanel", "finishButtonPanel", "pnHalftone"})
                if (QWidget* o = Find(workshop_, other); o && o->isVisible() && inWorkshop(o).intersects(at))
                    wrong += std::string(" ") + other + " covers a chip;";
        }
        if (swatches < 8 + 16) wrong += " only " + std::to_string(swatches) + " swatches and frames in the box;";
        return wrong.empty() ? std::string() : std::string(when) + ":" + wrong;
    };
    Shot(workshop_, "grouping-panel");
    EXPECT_EQ(covered("listed"), "");
    ClickChild(workshop_, "sbGrouping");
    ASSERT_TRUE(WaitUntil([&] { return ViewShows(1, 1) == 0x1e32a0; }, "the copy grouped"));
    Shot(workshop_, "grouping-panel-run");
    EXPECT_EQ(covered("after RUN"), "");
}

// A first grouping on a full-colour design without any earlier list: RUN
// with no colour picked says how to pick one and leaves the copy; a Shift
// drag over a block of the copy picks its average as colour 1, and RUN then
// groups the whole copy into that one colour.
TEST_F(Grouping, TheFirstGroupingSaysHowToPickAndRunsWithAPickedColour) {
    OpenWorkshop();
    ClickChild(workshop_, "sbInitGrouping");
    const std::size_t asked = Messages().requests.size();
    ClickChild(workshop_, "sbGrouping");
    ASSERT_TRUE(WaitUntil([&] { return Messages().requests.size() > asked; }, "a word from RUN with no colour"));
    EXPECT_TRUE(Messages().requests.back().text.contains("Shift")) << qPrintable(Messages().requests.back().text);
    EXPECT_EQ(ViewShows(10, 200), PatternColour(10, 200)) << "RUN with no colour changed the copy";

    ViewDrag({20, 20}, {30, 30}, Qt::ShiftModifier);
    auto* form = qobject_cast<TNewGroupingForm*>(workshop_);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return form->Workshop.GroupingColorList.size() == 1; }, "the block's colour picked"));
    ClickChild(workshop_, "sbGrouping");
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage shown = ViewPicture();
            const std::uint32_t c = ViewShows(shown, 0, 0);
            for (QPoint p : {QPoint(300, 220), QPoint(160, 10), QPoint(10, 230), QPoint(25, 25)})
                if (ViewShows(shown, p.x(), p.y()) != c) return false;
            return true;
        },
        "the copy grouped into the one picked colour"));
}

// More colours than the grouping box shows at once: thirty Shift drags over
// blocks of the copy list thirty colours, numbered 1 to 30, and the box
// offers its scroll bar; the 13th swatch shows its colour in the box, the
// 30th lies below it until the wheel over the box brings it into view;
// a click on it removes it, and RUN groups the copy into every colour still
// listed. The filter's list, filled by All with the grouped copy's colours,
// scrolls to its last colour the same way.
TEST_F(Grouping, TheColourListsScrollToEveryPickedColour) {
    OpenWorkshop();
    ClickChild(workshop_, "sbInitGrouping");
    auto* form = qobject_cast<TNewGroupingForm*>(workshop_);
    ASSERT_NE(form, nullptr);
    // Two rows of fifteen small blocks of the gradient, off its black diagonal.
    for (int top : {60, 180})
        for (int i = 0; i < 15; ++i) ViewDrag({5 + 21 * i, top}, {9 + 21 * i, top + 4}, Qt::ShiftModifier);
    const std::vector<TListColour>& listed = form->Workshop.GroupingColorList;
    ASSERT_TRUE(WaitUntil([&] { return listed.size() == 30; }, "thirty colours picked"))
        << listed.size() << " colours picked";
    const std::vector<TListColour> picked = listed;

    // The scroll box around a list's box of swatches.
    const auto scrollOf = [&](const char* name) {
        QWidget* box = Find(workshop_, name);
        QScrollArea* scroll = nullptr;
        for (QWidget* up = box ? box->parentWidget() : nullptr; up && !scroll; up = up->parentWidget())
            scroll = qobject_cast<QScrollArea*>(up);
        return scroll;
    };
    // The swatch lies whole in the box's visible part and shows `colour` there.
    const auto seen = [](QScrollArea* scroll, const TSwatch* swatch, TListColour colour) {
        QWidget* viewport = scroll->viewport();
        const QRect at(swatch->mapTo(viewport, QPoint(0, 0)), swatch->size());
        if (!viewport->rect().contains(at)) return false;
        const QRgb shown = viewport->grab().toImage().pixel(at.center());
        return TListColour(qRed(shown) | qGreen(shown) << 8 | qBlue(shown) << 16) == colour;
    };
    // The wheel turned down over the box until its scroll bar is at its end.
    const auto wheelToEnd = [](QScrollArea* scroll) {
        QScrollBar* bar = scroll->verticalScrollBar();
        for (int turn = 0; turn < 20 && bar->value() < bar->maximum(); ++turn) {
            QWidget* viewport = scroll->viewport();
            const QPointF at(viewport->rect().center());
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        return bar->value() == bar->maximum();
    };

    QScrollArea* scroll = scrollOf("groupingColorBox");
    ASSERT_NE(scroll, nullptr) << "the grouping box does not scroll";
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_TRUE(WaitUntil([&] { return bar->isVisible() && bar->maximum() > 0; }, "the grouping box's scroll bar"));
    Shot(workshop_, "grouping-thirty-colours");
    const std::vector<TSwatch*>& swatches = form->GroupingShapeList;
    EXPECT_TRUE(seen(scroll, swatches[12], picked[12])) << "the 13th colour is not shown in the box";
    EXPECT_FALSE(seen(scroll, swatches[29], picked[29])) << "the box shows all thirty at once: nothing to scroll";
    EXPECT_EQ(form->GroupingLabelList.back()->text(), "30");
    EXPECT_TRUE(wheelToEnd(scroll)) << "the wheel does not scroll the box to its end";
    Shot(workshop_, "grouping-thirty-colours-scrolled");
    ASSERT_TRUE(seen(scroll, swatches[29], picked[29])) << "the 30th colour cannot be brought into view";

    Click(swatches[29]);
    ASSERT_TRUE(WaitUntil([&] { return listed.size() == 29; }, "a click on the 30th swatch removing it"));
    EXPECT_EQ(std::count(listed.begin(), listed.end(), picked[29]), 0);

    ClickChild(workshop_, "sbGrouping");
    ASSERT_TRUE(WaitUntil([&] { return !form->Workshop.ColorInImageList.empty(); }, "the copy grouped"));
    const std::vector<TListColour>& inImage = form->Workshop.ColorInImageList;
    for (std::size_t i = 0; i < 29; ++i)
        EXPECT_EQ(std::count(inImage.begin(), inImage.end(), picked[i]), 1) << "listed colour " << i + 1 << " not in the grouped copy";
    EXPECT_EQ(std::count(inImage.begin(), inImage.end(), picked[29]), 0) << "the removed colour is in the grouped copy";

    ClickChild(workshop_, "fileteringButton");
    ClickChild(workshop_, "filterColorAllBtn");
    const std::vector<TListColour>& filter = form->Workshop.FilterColorList;
    ASSERT_TRUE(WaitUntil([&] { return filter.size() >= 29; }, "All listing the grouped copy's colours"));
    QScrollArea* filterScroll = scrollOf("filterColorPanel");
    ASSERT_NE(filterScroll, nullptr) << "the filter's list does not scroll";
    EXPECT_TRUE(filterScroll->verticalScrollBar()->isVisible());
    const std::size_t last = filter.size() - 1;
    EXPECT_FALSE(seen(filterScroll, form->FilterShapeList[last], filter[last])) << "nothing to scroll in the filter's list";
    EXPECT_TRUE(wheelToEnd(filterScroll));
    Shot(workshop_, "filter-list-scrolled");
    EXPECT_TRUE(seen(filterScroll, form->FilterShapeList[last], filter[last])) << "the filter's last colour cannot be brought into view";
}

// The colour change's pen size as the user types it: a click into the field
// selects its whole text; a size past 50 is kept as 50, 0 as 1, letters as
// the default 12. With 3 typed, the pen (source and target picked by Shift
// and a click) paints a 3 x 3 block at a single press of the grouped copy.
TEST_F(Grouping, ThePenSizeKeepsWhatIsTypedWithinItsRangeAndThePenPaintsAtIt) {
    OpenGroupedCopy();
    if (HasFatalFailure())
        return;
    ClickChild(workshop_, "colorChangeBtn");
    auto* size = qobject_cast<QSpinBox*>(Find(workshop_, "PenSize"));
    ASSERT_NE(size, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return size->isVisible(); }, "the pen page with its size"));
    auto* text = size->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    const struct {
        const char* typed;
        int kept;
    } cases[] = {{"60", 50}, {"0", 1}, {"ab", 12}, {"3", 3}};
    for (const auto& c : cases) {
        Click(text);
        EXPECT_EQ(text->selectedText(), text->text()) << "a click does not select the whole size before " << c.typed;
        Type(size, QString::fromLatin1(c.typed));
        EXPECT_EQ(size->value(), c.kept) << c.typed;
        EXPECT_EQ(text->text(), QString::number(c.kept)) << c.typed;
    }

    ViewClick(20, 40, Qt::ShiftModifier);    // the source: the grouped copy's first colour
    ViewClick(300, 220, Qt::ShiftModifier);  // the target
    const std::uint32_t target = ViewShows(300, 220);
    ASSERT_NE(target, 0x1e32a0u);
    ViewClick(20, 40);
    // The pointer away, its cross-hair off the block.
    const QPoint away(view_->BitmapToCanvasX(250), view_->BitmapToCanvasY(150));
    QMouseEvent move(QEvent::MouseMove, QPointF(away), QPointF(view_->mapToGlobal(away)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view_, &move);
    ASSERT_TRUE(WaitUntil([&] { return ViewShows(20, 40) == target; }, "the pen's press painting"));
    const QImage shown = ViewPicture();
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const bool inside = std::abs(dx) <= 1 && std::abs(dy) <= 1;
            EXPECT_EQ(ViewShows(shown, 20 + dx, 40 + dy), inside ? target : 0x1e32a0u) << "(" << dx << ", " << dy << ")";
        }
}

// The colour change's pick buttons after a grouping: the Block and Insert
// buttons of the pen's list and the filter's Block button tell in their hints
// what a press does in the state they are in; a block's first corner given
// in multi mode is forgotten when the user turns to single mode, so the next
// Shift and click there takes the source colour.
TEST_F(Grouping, ThePickButtonsHintTheirStateAndAModeChangeForgetsAHalfBlock) {
    OpenGroupedCopy();
    if (HasFatalFailure())
        return;
    auto* form = qobject_cast<TNewGroupingForm*>(workshop_);
    ASSERT_NE(form, nullptr);
    const auto hints = [&](const char* name, const char* up, const char* down) {
        auto* button = qobject_cast<QAbstractButton*>(Find(workshop_, name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        EXPECT_EQ(button->toolTip(), up) << name;
        Click(button);
        EXPECT_EQ(button->toolTip(), down) << name << " down";
        Click(button);
        EXPECT_EQ(button->toolTip(), up) << name << " up again";
    };
    ClickChild(workshop_, "colorChangeBtn");
    ClickChild(workshop_, "pen_mTOsBtn");
    hints("penBlockBtn", "Pick a block", "Pick single colours");
    hints("penInsertBtn", "Insert colours", "Remove colours");

    ViewClick(20, 40, Qt::ShiftModifier);  // a block's first corner
    ASSERT_TRUE(form->Workshop.BlockPending);
    ClickChild(workshop_, "pen_sTOsBtn");
    ViewClick(300, 220, Qt::ShiftModifier);
    const std::uint32_t shown = ViewShows(300, 220);
    const TListColour source = (shown & 0xFF) << 16 | (shown & 0xFF00) | shown >> 16;
    EXPECT_EQ(form->sSourceShape->Brush(), source) << "the press after the mode change did not take the source";

    ClickChild(workshop_, "fileteringButton");
    hints("filterColorBlockBtn", "Pick a block", "Pick single colours");
}

} // namespace

namespace {

// RUN of the workshop's grouping shows its progress with Cancel beside it;
// Cancel part-way leaves the copy as it was and no step behind, and the next
// RUN groups it whole.
TEST_F(Grouping, TheGroupingShowsItsProgressAndCancelLeavesTheCopyAsItWas) {
    WriteGroupingList();
    OpenWorkshop();
    auto* workshop = qobject_cast<TNewGroupingForm*>(workshop_);
    ASSERT_NE(workshop, nullptr);
    ASSERT_NE(workshop->Progress, nullptr);
    ClickChild(workshop_, "sbInitGrouping");
    ClickChild(workshop_, "groupingLastBtn");
    const QImage before = ViewPicture();
    double total = 0, stoppedAt = 0;
    bool cancelShown = false;
    const QMetaObject::Connection watch = QObject::connect(
        workshop->Progress, &TStatusProgress::Advanced, workshop_,
        [&](double position) {
            total = workshop->Progress->Total();
            auto* cancel = workshop_->findChild<QAbstractButton*>("StatusCancel");
            cancelShown = cancelShown || (cancel && cancel->isVisible());
            if (stoppedAt > 0 || position < total / 2 || !cancel) return;
            stoppedAt = position;
            Click(cancel);
        },
        Qt::DirectConnection);
    ClickChild(workshop_, "sbGrouping");
    QObject::disconnect(watch);
    EXPECT_EQ(total, 3 * 240.0) << "three steps a row of the copy";
    EXPECT_TRUE(cancelShown) << "no Cancel beside the progress";
    ASSERT_GT(stoppedAt, 0.0);
    EXPECT_TRUE(ViewPicture() == before) << "the cancelled grouping changed the copy";
    EXPECT_EQ(ViewShows(20, 40), PatternColour(20, 40));
    auto* cancel = workshop_->findChild<QAbstractButton*>("StatusCancel");
    EXPECT_TRUE(!cancel || !cancel->isVisible()) << "Cancel still shown";

    ClickChild(workshop_, "sbGrouping");
    EXPECT_TRUE(WaitUntil([&] { return ViewShows(20, 40) == 0x1e32a0; }, "the copy grouped by the next RUN"));
}

} // namespace
