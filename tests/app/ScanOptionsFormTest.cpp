/*
 * Tests the scanner code against SANE's own test backend, first through the device class and then
 * through the settings dialog over an open device. The fixture sets up the configuration and
 * starts a session for each test, which then opens "test:0", changes options and scans. Options
 * are looked up by name but written by index.
 */
#include "app/ScanOptionsForm.h"
#include "app/core/SaneScanner.h"
#include "SaneTestDevice.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <gtest/gtest.h>

namespace {

// The SANE test device, switched on in a configuration of the test's own.
class TTestScanner : public ::testing::Test {
protected:
    void SetUp() override {
        UseSaneTestDevice();
        // The session starts only after the configuration folder is in the environment; otherwise
        // SANE would search the machine's own backends.
        sane = std::make_unique<TSaneSession>();
    }
    void TearDown() override { sane.reset(); }
    // The result points into the caller's list and is null when no option has that name.
    const TSaneOption* Find(const std::vector<TSaneOption>& options, const char* name) {
        for (const TSaneOption& o : options)
            if (o.name == QLatin1String(name))
                return &o;
        return nullptr;
    }
    std::unique_ptr<TSaneSession> sane;
};

TEST_F(TTestScanner, TheDevicesOptionsAreReadAndSetBeforeTheScan) {
    ASSERT_TRUE(sane->IsOpen());
    TSaneDevice device;
    QString error;
    ASSERT_TRUE(device.Open("test:0", &error)) << error.toStdString();
    const auto options = device.Options();
    const TSaneOption* resolution = Find(options, "resolution");
    const TSaneOption* mode = Find(options, "mode");
    ASSERT_TRUE(resolution && mode);
    EXPECT_EQ(resolution->kind, TSaneOption::Fixed);
    EXPECT_TRUE(resolution->hasRange);
    EXPECT_EQ(resolution->unit, "dpi");
    EXPECT_TRUE(mode->strings.contains("Gray"));
    EXPECT_TRUE(mode->strings.contains(mode->value.toString()));

    TRgbPixels full, half;
    ASSERT_TRUE(device.SetOption(resolution->index, 50.0, &error)) << error.toStdString();
    ASSERT_TRUE(device.Scan(full, &error)) << error.toStdString();
    ASSERT_TRUE(device.SetOption(resolution->index, 25.0, &error)) << error.toStdString();
    ASSERT_TRUE(device.Scan(half, &error)) << error.toStdString();
    // Half the resolution gives half the pixels across. The tolerance allows for rounding: widths
    // of 157 and 78 differ by 1 after doubling.
    EXPECT_NEAR(half.width * 2, full.width, 2);
    // A value the device cannot send is reported by the scan, not taken.
    const auto current = device.Options();  // the list Find points into lives on
    const TSaneOption* depth = Find(current, "depth");
    ASSERT_TRUE(depth);
    ASSERT_TRUE(device.SetOption(depth->index, 16, &error));
    EXPECT_FALSE(device.Scan(half, &error));
    EXPECT_FALSE(error.isEmpty());
    // An index that names no option is refused at once, while the depth above is refused only by
    // the scan.
    EXPECT_FALSE(device.SetOption(9999, 1, &error));
}

TEST_F(TTestScanner, TheSettingsDialogShowsTheOptionsAndWritesWhatChanged) {
    TSaneDevice device;
    QString error;
    ASSERT_TRUE(device.Open("test:0", &error));
    TScanOptionsForm dialog(device);
    auto* mode = dialog.findChild<QComboBox*>("mode");
    auto* resolution = dialog.findChild<QDoubleSpinBox*>("resolution");
    ASSERT_TRUE(mode && resolution);
    // The controls show the device's values; the changed ones are written.
    const QString other = mode->currentText() == "Gray" ? "Color" : "Gray";
    EXPECT_EQ(mode->currentText(), Find(dialog.Options(), "mode")->value.toString());
    mode->setCurrentText(other);
    resolution->setValue(40);
    ASSERT_TRUE(dialog.Apply(&error)) << error.toStdString();
    const auto options = device.Options();
    EXPECT_EQ(Find(options, "mode")->value.toString(), other);
    // Compared with the spin box's own value, not with 40, because the box may round or clamp what
    // it is given.
    EXPECT_DOUBLE_EQ(Find(options, "resolution")->value.toDouble(), resolution->value());
    TRgbPixels pixels;
    ASSERT_TRUE(device.Scan(pixels, &error)) << error.toStdString();
    EXPECT_GT(pixels.width, 10);
}

} // namespace
