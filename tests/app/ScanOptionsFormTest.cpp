#include "app/ScanOptionsForm.h"
#include "app/core/SaneScanner.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <gtest/gtest.h>

namespace {

// The SANE test device, switched on in a configuration of the test's own.
class TTestScanner : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::WriteAll(dir.file("dll.conf"), "test\n");
        testsupport::WriteAll(dir.file("test.conf"), "number_of_devices 1\nmode Color\ndepth 8\n");
        qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit());
        sane = std::make_unique<TSaneSession>();
    }
    void TearDown() override {
        sane.reset();
        qunsetenv("SANE_CONFIG_DIR");
    }
    const TSaneOption* Find(const std::vector<TSaneOption>& options, const char* name) {
        for (const TSaneOption& o : options)
            if (o.name == QLatin1String(name))
                return &o;
        return nullptr;
    }
    testsupport::TScratchDir dir;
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
    EXPECT_EQ(mode->value.toString(), "Color");

    TRgbPixels full, half;
    ASSERT_TRUE(device.Scan(full, &error)) << error.toStdString();
    ASSERT_TRUE(device.SetOption(resolution->index, resolution->value.toDouble() / 2, &error)) << error.toStdString();
    ASSERT_TRUE(device.Scan(half, &error)) << error.toStdString();
    EXPECT_NEAR(half.width * 2, full.width, 2);
    // A value the device cannot send is reported by the scan, not taken.
    const TSaneOption* depth = Find(device.Options(), "depth");
    ASSERT_TRUE(depth);
    ASSERT_TRUE(device.SetOption(depth->index, 16, &error));
    EXPECT_FALSE(device.Scan(half, &error));
    EXPECT_FALSE(error.isEmpty());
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
    EXPECT_EQ(mode->currentText(), "Color");
    mode->setCurrentText("Gray");
    resolution->setValue(resolution->value() / 2);
    ASSERT_TRUE(dialog.Apply(&error)) << error.toStdString();
    const auto options = device.Options();
    EXPECT_EQ(Find(options, "mode")->value.toString(), "Gray");
    EXPECT_DOUBLE_EQ(Find(options, "resolution")->value.toDouble(), resolution->value());
    // Grey frames come in as grey full-colour pixels.
    TRgbPixels pixels;
    ASSERT_TRUE(device.Scan(pixels, &error)) << error.toStdString();
    EXPECT_EQ(pixels.bgr[0], pixels.bgr[1]);
}

} // namespace
