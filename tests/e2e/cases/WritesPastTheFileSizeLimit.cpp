// Started under a file size limit (ulimit -f 2048: 2 MiB), the program
// stays: a write past the limit fails and the gesture that made it is
// refused in words, never the program. The start-up canvas is made (its swap
// file grows only as tiles go out to it); a design opened is changed;
// Ctrl+S past a lower limit says which file and "File too large", and the
// file stays as it was; a stroke whose undo record cannot be written is
// taken back and told as the limit; under the first limit again Ctrl+S saves
// the first stroke. The
// program took the system's default for a write past the limit: it was
// killed at its start.
//
// The case runs in a process of its own, with the system's default for the
// signal, so that nothing the test program set (the tests' own file size
// limits ignore it) stands in for the program's own handling.
#include "Harness.h"
#include "OwnProcess.h"

#include "app/MainForm.h"
#include "foundation/core/ErrorLog.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"

#include <QFileInfo>
#include <QMdiArea>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>

namespace {

using e2e::InOwnProcess;
using e2e::LimitFileSize;
using e2edesign::PatternColour;

constexpr rlim_t kStartLimit = 2048 * 1024;  // ulimit -f 2048

class WritesPastTheFileSizeLimit : public e2e::TProgramTest {
protected:
    // Whether a message since `from` holds every one of `words`.
    bool Told(std::size_t from, const QStringList& words) {
        for (std::size_t i = from; i < Messages().requests.size(); ++i) {
            const QString& text = Messages().requests[i].text;
            if (std::all_of(words.begin(), words.end(), [&](const QString& w) { return text.contains(w); })) return true;
        }
        return false;
    }
    std::string SaidSince(std::size_t from) {
        std::string said;
        for (std::size_t i = from; i < Messages().requests.size(); ++i)
            said += Messages().requests[i].text.toStdString() + "\n";
        return said.empty() ? "nothing" : said;
    }
    int DesignWindows() { return int(Form().MdiArea()->subWindowList().size()); }
};

TEST_F(WritesPastTheFileSizeLimit, EachWriteIsRefusedInWordsAndTheProgramGoesOn) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    InOwnProcess([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        LimitFileSize(kStartLimit);

        Start();
        ASSERT_TRUE(WaitUntil([&] { return DesignWindows() == 1 || !Messages().requests.empty(); },
                              "the start-up canvas made or refused"));
        EXPECT_TRUE(Form().isVisible());
        EXPECT_EQ(DesignWindows(), 1) << "said: " << SaidSince(0);
        const int started = DesignWindows();

        TMainImageForm* design = OpenByMenu(path);
        ASSERT_NE(design, nullptr);
        Drag(QPoint(40, 100), QPoint(200, 100), 6);
        ASSERT_TRUE(WaitUntil([&] { return design->IsModified(); }, "the stroke changing the design"));
        const QByteArray before = testsupport::ReadAll(path);

        // The save's own file is larger than a kilobyte.
        std::size_t from = Messages().requests.size();
        LimitFileSize(1024);
        Key(Qt::Key_S, Qt::ControlModifier);
        LimitFileSize(kStartLimit);
        EXPECT_TRUE(Told(from, {path, qt_error_string(EFBIG)})) << "said: " << SaidSince(from);
        EXPECT_EQ(testsupport::ReadAll(path), before) << "the file that was there changed";
        EXPECT_TRUE(design->IsModified()) << "a save refused counts as saved";

        // No byte more in any file: the stroke's undo record cannot be kept,
        // so the stroke is taken back, and told.
        from = Messages().requests.size();
        LimitFileSize(0);
        Drag(QPoint(40, 160), QPoint(200, 160), 6);
        LimitFileSize(kStartLimit);
        EXPECT_TRUE(Told(from, {GetErrorMessage(ERR_SWAP_TOO_LARGE)})) << "said: " << SaidSince(from);
        EXPECT_EQ(DesignColour(120, 160), PatternColour(120, 160)) << "the refused stroke drew";

        // Under the first limit the design is saved with its first stroke.
        EXPECT_EQ(DesignWindows(), started + 1);
        ASSERT_EQ(MainImageForm, design);
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(design->IsModified());
        const e2edesign::TDesignPixels saved = ReadDesign(path);
        EXPECT_NE(saved.Colour(120, 100), PatternColour(120, 100)) << "the file lacks the stroke";
        EXPECT_EQ(saved.Colour(120, 160), PatternColour(120, 160)) << "the file holds the refused stroke";
    });
}

} // namespace
