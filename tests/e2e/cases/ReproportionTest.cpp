// The reproportion tool driven as a user drives it on the 256-colour squares
// design (320 x 240, index 2 + (x / 32 + y / 32 * 10) % 250): a selection made
// with the work-area tool, the tool started with Ctrl+J, its window's boxes,
// function buttons and ENTER clicked where they stand (at their middles), the target dragged
// with the mouse and the keys; the saved indices checked pixel for pixel
// against the same scalings worked out here.
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace {

using e2ecases::Holds;
using e2ecases::TExpected;

class Reproportion : public e2ecases::TDesignCase {
protected:
    void SetUp() override {
        TDesignCase::SetUp();
        StartWith(e2edesign::TFixture::Squares, "squares.tex");
    }
    QWidget* StartTool() {
        Key(Qt::Key_J, Qt::ControlModifier);
        EXPECT_TRUE(WaitForTool(toolRepro));
        return WaitForTool(QStringLiteral("ReproForm"));
    }
    // The window's control of this name clicked at its middle, where it stands.
    QWidget* ClickOn(const char* name) {
        QWidget* window = ToolShown("ReproForm");
        QWidget* control = window ? Find(window, QLatin1String(name)) : nullptr;
        EXPECT_NE(control, nullptr) << name;
        return control ? ClickInWindow(window, control->mapTo(window, control->rect().center())) : nullptr;
    }
    bool Gone() {
        return WaitUntil([this] { return ToolShown("ReproForm") == nullptr; }, "the reproportion ending");
    }
    e2edesign::TDesignPixels Saved(const QString& name) {
        Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        return SaveAndRead(name, true);
    }
};

// The rectangle (left, top) w x h scaled to nw x nh at its corner by nearest
// pixel (target pixel k takes source pixel k x old / new), the rest of the old
// rectangle the background, index 1.
void Scale(TExpected& want, int left, int top, int w, int h, int nw, int nh) {
    const TExpected old = want;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) want.at(x, y) = 1;
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) want.at(left + x, top + y) = old.at(left + x * w / nw, top + y * h / nh);
}

// The perspective at 45 degrees with the default distance over the
// rectangle [L, R) x [T, B): the picture recedes from the bottom row's middle
// up (or, `down`, from the top row's middle down); the rest of the rectangle
// the background, index 1.
void Perspective(TExpected& want, const TExpected& design, int L, int T, int R, int B, bool down) {
    const int W = R - L, H = B - T;
    const double theta = M_PI / 4, t = std::tan(theta), u = std::tan(std::atan(2 * t) - theta);
    const int lo = int(H * std::cos(theta) / (2 * t)), hi = int(H / (t + u));
    int D = int(((std::cos(theta) * W) / (2 * t) + H / (t + u)) * 0.5);
    if (D < lo || D > hi) D = lo;
    for (int y = T; y < B; ++y)
        for (int x = L; x < R; ++x) want.at(x, y) = 1;
    const double a = D * t, b = D * u;
    const int cx = L + W / 2, cy = down ? T : B - 1, step = down ? 1 : -1;
    for (int i = 0; i < a + b; ++i) {
        const double psi = std::atan((i - a) / D), g = theta + psi;
        const int h = int(H * std::tan(g) / (2 * t));
        const double k = H / (2 * t * std::cos(g)), r = D / std::cos(psi), n = W * r / (2 * k);
        const int row = cy + step * i, src = cy + step * h - T;
        for (int j = 0; j < n; ++j) {
            const int sx = int(j * k / r);
            for (auto [dx, c] : {std::pair{cx + j, cx - L + sx}, std::pair{cx - j, cx - L - sx}})
                if (dx >= 0 && dx < 320 && row >= 0 && row < 240 && c >= 0 && c < W && src >= 0 && src < H)
                    want.at(dx, row) = design.at(L + c, T + src);
        }
    }
}

// Halved by typed sizes and ENTER, stretched to 96 x 32 by the mouse, then
// to 97 x 33 by Init, the arrows and Ctrl.
TEST_F(Reproportion, HalvedByTypedSizesThenStretchedByTheMouseAndTheKeys) {
    SelectRectangle(64, 32, 192, 160);
    QWidget* window = StartTool();
    ASSERT_NE(window, nullptr);
    // Each size box clicked, its text selected whole and typed over.
    for (const char* box : {"nedXSize", "nedYSize"}) {
        QWidget* edit = ClickOn(box);
        ASSERT_NE(edit, nullptr);
        KeyTo(edit, Qt::Key_A, Qt::ControlModifier);
        Type(edit, "50");
        EXPECT_EQ(qobject_cast<QLineEdit*>(edit)->text(), "50") << "the typed size";
    }
    ClickOn("rzbtnRectRun");
    // ENTER scaled the selection to 64 x 64 (64.5 truncated) at its corner: the selection shows it.
    ASSERT_TRUE(ActiveDesign()->WorkArea);
    const platform::TRegionRect halved = ActiveDesign()->WorkArea->Bounds;
    EXPECT_EQ(QRect(halved.left, halved.top, halved.right - halved.left, halved.bottom - halved.top), QRect(64, 32, 64, 64));
    // The tool is armed again on the 64 x 64 selection: the free corner follows the mouse; a press applies it.
    Move(150, 70);
    Move(160, 64);
    ClickAt(160, 64);
    // The tool waits for Init. A click on the design (doing nothing now) gives
    // it the keys; Init arms the 96 x 32 selection, Right and Down move the
    // free edges a pixel each, Ctrl applies.
    ClickAt(200, 200);
    ClickOn("rzmtInit");
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Control, Qt::ControlModifier);

    TExpected want = TExpected::Squares();
    Scale(want, 64, 32, 129, 129, 64, 64);
    Scale(want, 64, 32, 64, 64, 96, 32);
    Scale(want, 64, 32, 96, 32, 97, 33);
    EXPECT_TRUE(Holds(Saved("reproportioned.tex"), want, true));
}

// The pull (a corner picked, carried and dropped, ENTER) and the perspective
// (PERSP, ENTER), each ending the tool.
TEST_F(Reproportion, PulledCornerAndPerspectiveAsWorkedOut) {
    SelectRectangle(32, 32, 160, 160);
    ASSERT_NE(StartTool(), nullptr);
    // The strip's short captions carry their meaning as hints.
    EXPECT_EQ(ClickOn("rzbtPull")->toolTip(), QStringLiteral("Pulls one corner of the selection to a new place"));
    ClickAt(158, 158);
    Move(130, 160);
    Move(96, 160);
    ClickAt(96, 160);
    ClickOn("rzbtnPullRun");
    ASSERT_TRUE(Gone()) << "the tool did not end after the pull";
    SelectRectangle(200, 40, 300, 200);
    ASSERT_NE(StartTool(), nullptr);
    ClickOn("rzbtPersp");
    ClickOn("rzbtnPerspRun");
    ASSERT_TRUE(Gone()) << "the tool did not end after the perspective";

    const TExpected design = TExpected::Squares();
    TExpected want = design;
    std::vector<bool> check(320 * 240, true);
    {
        // The selection's corner (161, 161) carried to (96, 160): the quadrilateral's edges.
        const int L = 32, T = 32, R = 161, B = 161, W = R - L, H = B - T;
        const QPointF P[4] = {{32, 32}, {161, 32}, {96, 160}, {32, 161}};
        const auto edge = [](QPointF p, QPointF q) {
            const double a = q.y() - p.y(), b = p.x() - q.x(), c = q.x() * p.y() - p.x() * q.y(), n = std::hypot(a, b);
            return [=](double x, double y) { return std::abs(a * x + b * y + c) / n; };
        };
        const auto top = edge(P[1], P[0]), bottom = edge(P[3], P[2]), left = edge(P[0], P[3]), right = edge(P[2], P[1]);
        for (int y = T; y < B; ++y)
            for (int x = L; x < R; ++x) {
                want.at(x, y) = 1;
                // The right edge runs from (161, 32) to (96, 160); the bottom one lies on rows 160 and 161.
                const double edgeX = 161 + (96 - 161) * double(y - 32) / (160 - 32);
                const bool inside = x < edgeX - 2 && y < 158;
                const bool near = !inside && (x < edgeX + 2 || y >= 158);
                if (near) {
                    check[std::size_t(y) * 320 + std::size_t(x)] = false;
                } else if (inside) {
                    const double dT = top(x, y), dL = left(x, y);
                    double dB = bottom(x, y), dR = right(x, y);
                    if (dL == 0 && dR == 0) dR = 1;
                    if (dT == 0 && dB == 0) dB = 1;
                    const int sx = int((W - 1) * dL / (dL + dR)), sy = int((H - 1) * dT / (dT + dB));
                    want.at(x, y) = design.at(L + sx, T + sy);
                }
            }
    }
    Perspective(want, design, 200, 40, 301, 201, false);
    EXPECT_TRUE(Holds(Saved("pulled.tex"), want, true, [&](int x, int y) { return bool(check[std::size_t(y) * 320 + std::size_t(x)]); }));
}

// A press with Shift on the Y axis button takes that axis at once (its
// arrow shows it in use), opening no menu; the X axis button's own
// drop-down then chooses X and its direction: Down makes the picture recede
// from the top row.
TEST_F(Reproportion, TheAxisButtonsTakeTheirAxisAndTheMenuItsDirection) {
    SelectRectangle(20, 20, 120, 180);
    ASSERT_NE(StartTool(), nullptr);
    ClickOn("rzbtPersp");
    QWidget* window = ToolShown("ReproForm");
    auto* yAxis = window ? window->findChild<QToolButton*>(QStringLiteral("rzmtYaxis")) : nullptr;
    ASSERT_NE(yAxis, nullptr);
    EXPECT_EQ(yAxis->text(), QString::fromUtf8("\u21E0"));  // the left arrow of the axis not in use
    bool menuOpened = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QApplication::activePopupWidget()) menuOpened = true, CloseMenus();
    });
    poll.start();
    QTest::mouseClick(yAxis, Qt::LeftButton, Qt::ShiftModifier, yAxis->rect().center());
    poll.stop();
    EXPECT_FALSE(menuOpened) << "Shift and a press opened the direction menu";
    EXPECT_EQ(yAxis->text(), QString::fromUtf8("\u2190"));  // the Y axis in use
    WithPopup([this] { ClickOn("rzmtXaxis"); }, {"Down"});
    ClickOn("rzbtnPerspRun");
    ASSERT_TRUE(Gone()) << "the tool did not end after the perspective";

    const TExpected design = TExpected::Squares();
    TExpected want = design;
    Perspective(want, design, 20, 20, 121, 181, true);
    EXPECT_TRUE(Holds(Saved("receding.tex"), want, true, [](int, int) { return true; }));
}

} // namespace
