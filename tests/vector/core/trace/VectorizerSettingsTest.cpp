// The vectorizer's settings file: values within range are read back, values
// outside their range or unreadable take the defaults, a missing file gives
// line mode with object size 30.
#include "vector/core/trace/VectorizerColours.h"
#include "vector/core/trace/VectorizerSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(VectorizerSettings, ValuesAreReadWithinTheirRange) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ImageVectorizer.ini");
    // Nothing has been written at this path yet, so this reads the defaults.
    const TVectorizerSettings none = TVectorizerSettings::Read(path);
    EXPECT_TRUE(none.LineChecked);
    EXPECT_FALSE(none.SurfaceChecked);
    EXPECT_EQ(none.ObjectSize, 30);

    TVectorizerSettings written;
    written.LineChecked = false;
    written.SurfaceChecked = true;
    // 100 is the largest size accepted, so the round trip also covers the upper end of the range.
    written.ObjectSize = 100;
    ASSERT_TRUE(written.Write(path));
    const TVectorizerSettings back = TVectorizerSettings::Read(path);
    EXPECT_FALSE(back.LineChecked);
    EXPECT_TRUE(back.SurfaceChecked);
    EXPECT_EQ(back.ObjectSize, 100);

    const struct {
        const char* text;
        int expected;
    } sizes[] = {{"0", 0}, {"101", 30}, {"-1", 30}, {"2147483648", 30}, {"many", 30}, {"57", 57}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.text);
        QFile file(path);
        // Truncating drops the previous case's text, so each size is read from a file of its own.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[ImageVectorIni]\nLineChecked=0\nSurfaceChecked=1\nrzneObjectSize=") + c.text + "\n");
        file.close();
        EXPECT_EQ(TVectorizerSettings::Read(path).ObjectSize, c.expected);
    }
}

TEST(VectorizerColours, PickedColoursInIncreasingOrderAtMost255) {
    TVectorizerColours colours;
    // Starts as true to show that Chosen clears the flag itself.
    bool tooMany = true;
    EXPECT_TRUE(colours.Chosen(tooMany).empty());
    EXPECT_FALSE(tooMany);
    // Picked out of order, so the sorted result below cannot come from insertion order.
    for (const std::uint32_t c : {0xFFFFFFu, 0x000001u, 0x123456u, 0x000008u}) colours.Set(c, true);
    colours.Set(0x123456, false);
    EXPECT_EQ(colours.Chosen(tooMany), (std::vector<std::uint32_t>{0x000001, 0x000008, 0xFFFFFF}));
    EXPECT_FALSE(tooMany);
    EXPECT_TRUE(colours.Test(0x1000008));  // only the low 24 bits count

    TVectorizerColours many;
    // 300 distinct colours from 0 to 299000, 45 over the limit.
    for (std::uint32_t c = 0; c < 300; ++c) many.Set(c * 1000, true);
    const auto chosen = many.Chosen(tooMany);
    EXPECT_TRUE(tooMany);
    ASSERT_EQ(chosen.size(), 255u);
    // The smallest 255 are kept, so the last one is 254 * 1000.
    EXPECT_EQ(chosen.back(), 254000u);
}
