// A picture file whose header claims far more pixels than its bytes hold is
// refused from the header when the user opens it, with a message naming the
// file and what is wrong, and no window opens for it.
#include "Harness.h"

#include "image/window/MainImageForm.h"

#include <QByteArray>
#include <QFile>

namespace {

class HostilePictures : public e2e::TProgramTest {};

TEST_F(HostilePictures, AHeaderClaimingMorePixelsThanTheFileHoldsIsRefusedByName) {
    Start();
    // A grey TGA of 106 bytes declaring 11,477 x 18,999 pixels.
    QByteArray tga(106, char(0x55));
    for (int i = 0; i < 18; ++i) tga[i] = 0;
    tga[2] = 3;
    tga[12] = char(11477 & 0xFF), tga[13] = char(11477 >> 8);
    tga[14] = char(18999 & 0xFF), tga[15] = char(18999 >> 8);
    tga[16] = 8;
    const QString picture = Scratch("claims.tga");
    {
        QFile f(picture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tga);
    }
    const TMainImageForm* before = ActiveDesign();
    WithModal([this] { Menu({"File", "Open"}); }, [picture](QWidget* dialog) { AnswerFileDialog(dialog, picture); });
    ASSERT_TRUE(WaitUntil([&] { return !Messages().requests.empty(); }, "the refusal's message"));
    const QString text = Messages().requests.back().text;
    EXPECT_TRUE(text.contains(QStringLiteral("claims.tga"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("claims more pixels"))) << qPrintable(text);
    EXPECT_EQ(ActiveDesign(), before);
}

} // namespace
