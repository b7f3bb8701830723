/*
 * Opens tablet contexts with the third argument of OpenContext standing in for a device being
 * present, then feeds packets by hand. OpenContext settles MaxPressure, and ReadPacket compares
 * each packet with the values kept from the last one and returns a flag for each that differs.
 */
#include "foundation/Tablet.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("\\Software\\Ashgrove\\Drapesmith\\TabletTest");

// A null string deletes the value, whereas an empty but non-null one would be written.
void SetMaxNPressure(const QString& text) {
    platform::TRegIniFile registry(kKey, platform::THive::CurrentUser);
    if (text.isNull())
        registry.DeleteKey("Common", "MaxNPressure");
    else
        registry.WriteString("Common", "MaxNPressure", text);
}

TEST(Tablet, NoTabletNoContext) {
    TTablet tablet;
    EXPECT_FALSE(tablet.OpenContext(nullptr, kKey, false));
    EXPECT_FALSE(tablet.IsOpen());
    TTabletPacket p;
    p.X = 5;
    EXPECT_EQ(tablet.ReadPacket(p), 0);
    // Without an open context the packet's X of 5 is not taken over.
    EXPECT_EQ(tablet.X, 0);
}

TEST(Tablet, MaxPressureFromTheRegistry) {
    const struct { const char* stored; int expected; } cases[] = {
        {nullptr, TTablet::DeviceMaxPressure},  // missing: the device range
        {"512", 512},
        {"lots", TTablet::DeviceMaxPressure},   // not a number: ignored
        {"0", 0},
    };
    for (const auto& c : cases) {
        SetMaxNPressure(c.stored ? QString(c.stored) : QString());
        TTablet tablet;
        EXPECT_TRUE(tablet.OpenContext(nullptr, kKey, true)) << (c.stored ? c.stored : "missing");
        EXPECT_TRUE(tablet.IsOpen());
        EXPECT_EQ(tablet.MaxPressure, c.expected) << (c.stored ? c.stored : "missing");
    }
    // Removes the value so that later runs don't find the last case's "0".
    SetMaxNPressure(QString());
}

TEST(Tablet, PacketFlags) {
    TTablet tablet;
    ASSERT_TRUE(tablet.OpenContext(nullptr, QString(), true));
    TTabletPacket p;
    p.Cursor = 1;
    p.Buttons = 0x10001;
    p.X = 10;
    p.Y = 20;
    p.Pressure = 300;
    p.Orientation[0] = 900;
    EXPECT_EQ(tablet.ReadPacket(p), TABLET_CURSOR_CHANGED | TABLET_BUTTONS_CHANGED | TABLET_X_CHANGED
                                        | TABLET_Y_CHANGED | TABLET_PRESSURE_CHANGED | TABLET_ORIENTATION_CHANGED);
    // 0x10001 keeps only its low word, 1.
    EXPECT_EQ(tablet.Buttons, 1);  // low 16 bits
    // The same packet again changes nothing, so the masked button value must not count as a
    // difference.
    EXPECT_EQ(tablet.ReadPacket(p), 0);
    p.Orientation[2] = 15;
    EXPECT_EQ(tablet.ReadPacket(p), TABLET_ORIENTATION_CHANGED);
    // The Prev fields hold the value before the latest packet: 0 here while the new one is 15.
    EXPECT_EQ(tablet.PrevOrientation[2], 0);
    p.Y = 21;
    p.Pressure = 301;
    EXPECT_EQ(tablet.ReadPacket(p), TABLET_Y_CHANGED | TABLET_PRESSURE_CHANGED);
    EXPECT_EQ(tablet.PrevPressure, 300);
}

} // namespace
