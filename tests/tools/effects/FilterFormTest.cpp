// The image filter dialog: each kind's controls from the caller's record,
// the coupled edits and track bars, the intensity colours, the grey-scale
// weights, OK and Cancel, and the previews' view and drag.
#include "tools/effects/FilterForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The rows are packed without padding, three bytes to a pixel. The bytes rise by 7 and wrap at 256
// (byte 37 is 259, stored as 3); as 7 is odd, a value comes back only after 256 bytes, so the
// picture is never one flat colour.
TRgbPixels Area(int w, int h) {
    TRgbPixels p;
    p.width = w;
    p.height = h;
    p.bgr.resize(std::size_t(w) * h * 3);
    for (std::size_t i = 0; i < p.bgr.size(); ++i) p.bgr[i] = std::uint8_t(i * 7);
    return p;
}

// setText alone never emits returnPressed, so the signal is emitted by hand. This also passes by
// the line edit's own validator or mask, which would hold back a real Return, so bad text reaches
// the form's handler.
void Enter(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    emit edit->returnPressed();
}

} // namespace

TEST(FilterForm, EachKindShowsItsControlsAndLayout) {
    // A null valueCaption goes with value == false, and low and high_ are then not looked at. A
    // null listEntry skips the list's text. listEntry is the entry the default record selects, not
    // necessarily the first in the list.
    struct Case {
        int kind;
        bool value, high, list, colours, grey;
        const char* valueCaption;
        int low, high_;
        const char* listEntry;
    };
    const Case cases[] = {
        {efIntensityDetect, true, true, true, true, false, "&Low", 0, 255, "Gray Scale"},
        {efPosterize, true, false, false, false, false, "&Levels per color plane", 2, 64, nullptr},
        {efSharpen, true, false, false, false, false, "&Percentage", -1000, 1000, nullptr},
        {efAddNoise, true, false, true, false, false, "&Level", 0, 1000, "Master"},
        {efEmboss, true, false, true, false, false, "D&epth", 0, 1000, "South"},
        {efGradient, false, false, true, false, false, nullptr, 0, 0, "North-East"},
        {efLineSegment, false, false, true, false, false, nullptr, 0, 0, "Left to Right Diagonal"},
        {efGrayScale, false, false, false, false, true, nullptr, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        // Form and record are new for each kind, so a control left shown or hidden by one kind
        // cannot make the next one pass.
        TFilterForm form;
        TEffectParams record = DefaultEffectParams(c.kind);
        const TRgbPixels area = Area(30, 20);
        form.InitFilter(c.kind, &record, &area);
        SCOPED_TRACE(TFilterForm::Title(c.kind).toStdString());
        EXPECT_EQ(form.windowTitle(), TFilterForm::Title(c.kind));
        // The form is never shown, so isVisible() would be false for every child. isHidden() tells
        // only whether a control was hidden explicitly, which is what InitFilter decides.
        EXPECT_EQ(!form.rzgrpbxFilterValue->isHidden(), c.value);
        EXPECT_EQ(!form.rzgrpbxHigh->isHidden(), c.high);
        EXPECT_EQ(!form.rzcombobxSecondValue->isHidden(), c.list);
        EXPECT_EQ(!form.rzgrpbxColors->isHidden(), c.colours);
        EXPECT_EQ(!form.rzgrpbxGrayScale->isHidden(), c.grey);
        if (c.value) {
            EXPECT_EQ(form.rzgrpbxFilterValue->title(), QString::fromLatin1(c.valueCaption));
            EXPECT_EQ(form.trackbarFirstValue->minimum(), c.low);
            EXPECT_EQ(form.trackbarFirstValue->maximum(), c.high_);
        }
        if (c.listEntry) {
            EXPECT_EQ(form.rzcombobxSecondValue->currentText(), QString::fromLatin1(c.listEntry));
        }
        // OK and Cancel never overlap a visible group.
        for (QWidget* group : {static_cast<QWidget*>(form.rzgrpbxFilterValue), static_cast<QWidget*>(form.rzgrpbxHigh),
                               static_cast<QWidget*>(form.rzgrpbxColors), static_cast<QWidget*>(form.rzgrpbxGrayScale)})
            if (!group->isHidden()) {
                // geometry() is relative to the parent, so this comparison means something only
                // while the groups and the button share one parent.
                EXPECT_FALSE(group->geometry().intersects(form.rzbitbtnOK->geometry()));
                EXPECT_LE(group->geometry().bottom(), form.height());
            }
        EXPECT_LE(form.rzbitbtnCancel->geometry().bottom(), form.height());
    }
}

TEST(FilterForm, ValueEditAndTrackBarFollowEachOther) {
    TFilterForm form;
    TEffectParams record = DefaultEffectParams(efPosterize);
    const TRgbPixels area = Area(8, 8);
    form.InitFilter(efPosterize, &record, &area);
    Enter(form.rzedFirstValue, QStringLiteral("12"));
    EXPECT_EQ(form.trackbarFirstValue->value(), 12);
    EXPECT_EQ(form.Working().value, 12);
    // Posterize takes 2 to 64: 70 lies above, 1 below, and the last two are no numbers. Each must
    // bring back the 12 accepted before, in the edit and in the working record alike.
    for (const char* bad : {"70", "1", "abc", ""}) {
        Enter(form.rzedFirstValue, QLatin1String(bad));
        EXPECT_EQ(form.rzedFirstValue->text(), QStringLiteral("12")) << bad;
        EXPECT_EQ(form.Working().value, 12);
    }
    // The other direction: setValue emits valueChanged, and the form writes the new position into
    // the edit.
    form.trackbarFirstValue->setValue(30);
    EXPECT_EQ(form.rzedFirstValue->text(), QStringLiteral("30"));

    TFilterForm sharpen;
    TEffectParams s = DefaultEffectParams(efSharpen);
    sharpen.InitFilter(efSharpen, &s, &area);
    // The lowest value of a range that goes below zero: the minus sign and the limit itself are
    // both accepted.
    Enter(sharpen.rzedFirstValue, QStringLiteral("-1000"));
    EXPECT_EQ(sharpen.Working().value, -1000);
}

TEST(FilterForm, FilterListStoresItsCode) {
    TFilterForm form;
    TEffectParams record = DefaultEffectParams(efGradient);
    // A null area is allowed: the controls work without a picture to preview. The record's address
    // is kept, as OK writes through it later, so the record must live until then.
    form.InitFilter(efGradient, &record, nullptr);
    EXPECT_EQ(form.rzcombobxSecondValue->currentText(), QStringLiteral("North-East"));
    form.rzcombobxSecondValue->setCurrentText(QStringLiteral("West"));
    EXPECT_EQ(form.Working().value, 14);
    form.rzbitbtnOKClick();
    EXPECT_EQ(record.value, 14);
}

TEST(FilterForm, IntensityColoursAndChannels) {
    TFilterForm form;
    TEffectParams record = DefaultEffectParams(efIntensityDetect);
    const TRgbPixels area = Area(8, 8);
    form.InitFilter(efIntensityDetect, &record, &area);
    EXPECT_FALSE(form.rzgrpbxColors->isEnabled());
    form.rzcombobxSecondValue->setCurrentIndex(1);  // RGB, no box checked
    EXPECT_TRUE(form.rzgrpbxColors->isEnabled());
    EXPECT_EQ(form.Working().channel, 0);
    form.rzspinedInR->setValue(10);
    form.rzspinedInG->setValue(20);
    form.rzspinedInB->setValue(30);
    // Red is the lowest byte, then green, then blue: 10 + 5120 + 1966080 = 1971210.
    EXPECT_EQ(form.Working().inside, 10u + 20u * 256u + 30u * 65536u);
    // Going to the grey entry and back must not reset the colour or reload the spin boxes with
    // something else.
    form.rzcombobxSecondValue->setCurrentIndex(0);
    form.rzcombobxSecondValue->setCurrentIndex(1);
    EXPECT_EQ(form.rzspinedInR->value(), 10);
    EXPECT_EQ(form.rzspinedInG->value(), 20);
    EXPECT_EQ(form.rzspinedInB->value(), 30);
    // click() toggles the box and emits clicked as a user's press does; setChecked would emit only
    // toggled. Each box owns one bit of channel, so clearing green below leaves blue set.
    form.rzchkbxGreen->click();
    form.rzchkbxBlue->click();
    EXPECT_EQ(form.Working().channel, kChannelGreen | kChannelBlue);
    form.rzchkbxGreen->click();
    EXPECT_EQ(form.Working().channel, kChannelBlue);
    Enter(form.rzedHigh, QStringLiteral("200"));
    EXPECT_EQ(form.Working().high, 200);
}

TEST(FilterForm, GreyWeightsCoupleTheirMaximaButPassAsTheyAre) {
    TFilterForm form;
    TEffectParams record = DefaultEffectParams(efGrayScale);
    form.InitFilter(efGrayScale, &record, nullptr);
    EXPECT_EQ(form.rzspinedGrayScaleR->value(), 333);
    EXPECT_EQ(form.rzspinedGrayScaleB->value(), 334);
    form.rzspinedGrayScaleR->setValue(300);
    // A weight's maximum is what the other two leave of 1000. Lowering red to 300 therefore leaves
    // its own maximum at 333.
    EXPECT_EQ(form.rzspinedGrayScaleR->maximum(), 1000 - 333 - 334);
    EXPECT_EQ(form.Working().red, 300);  // the sum is 967: passed on unchanged
    form.rzbitbtnOKClick();
    EXPECT_EQ(record.red, 300);
    EXPECT_EQ(record.green, 333);
}

TEST(FilterForm, CancelLeavesTheRecord) {
    TEffectParams record = DefaultEffectParams(efEmboss);
    {
        TFilterForm form;
        form.InitFilter(efEmboss, &record, nullptr);
        form.trackbarFirstValue->setValue(700);
        form.rzcombobxSecondValue->setCurrentIndex(0);
        form.rzbitbtnCancel->click();
    }
    EXPECT_EQ(record.value, 50);
    EXPECT_EQ(record.valueB, 4);
}

TEST(FilterForm, AltKeysReachTheListOfTheirKind) {
    // The list's label carries the key: Alt+C with Add Noise, Alt+D with
    // Emboss (whose C belongs to no control), Alt+V with the spatial filters.
    struct Case { int kind; QChar key; };
    const Case cases[] = {{efAddNoise, 'C'}, {efEmboss, 'D'}, {efSobel, 'v'}, {efLineSegment, 'v'}};
    for (const Case& c : cases) {
        TFilterForm form;
        TEffectParams record = DefaultEffectParams(c.kind);
        form.InitFilter(c.kind, &record, nullptr);
        // Qt gives the focus to a label's buddy when the label's Alt key is pressed; without the
        // buddy the marked letter would do nothing for the list.
        EXPECT_EQ(form.rzlbSecondValue->buddy(), form.rzcombobxSecondValue);
        const QString text = form.rzlbSecondValue->text();
        const int amp = int(text.indexOf('&'));
        // Stops here when no key is marked: with amp at -1 the next check would read the first
        // letter as if it were the key.
        ASSERT_GE(amp, 0) << c.kind;
        EXPECT_EQ(text.at(amp + 1), c.key) << c.kind;
        // Two controls with the same Alt key make it ambiguous, and Qt then only moves between
        // them instead of activating one.
        EXPECT_FALSE(form.rzgrpbxFilterValue->title().contains(QStringLiteral("&C"))) << c.kind;
    }
}

TEST(FilterForm, DraggingScrollsTheOneToOneViewWithinTheArea) {
    TFilterForm form;
    TEffectParams record = DefaultEffectParams(efMedian);
    const TRgbPixels area = Area(1000, 100);
    form.InitFilter(efMedian, &record, &area);
    form.PreviewMouseDown({150, 50});
    form.PreviewMouseMove({50, 80}, true);
    // The view moves against the pointer: pressed at 150 and dragged to 50, it starts at 0 + (150
    // - 50) = 100.
    EXPECT_EQ(form.ViewOrigin.x(), 100);
    form.PreviewMouseMove({-2000, 80}, true);
    // Unlimited, the origin would be 150 + 2000 = 2150. It stops at 799, so columns 799 to 999 of
    // the 1000 are still there to show.
    EXPECT_EQ(form.ViewOrigin.x(), 799);
    form.PreviewMouseUp({-2000, 80});
    EXPECT_FALSE(form.Dragging);
    form.spdbtnRealSizeView->click();  // up: the full view
    EXPECT_FALSE(form.spdbtnRealSizeView->isChecked());
    form.spdbtnRealSizeView->click();  // down again: back to the top left
    EXPECT_EQ(form.ViewOrigin, QPoint(0, 0));
    form.spdbtnFullSizeView->click();
    EXPECT_FALSE(form.spdbtnRealSizeView->isChecked());
    // The full view has nothing to scroll, so a press there must not start a drag.
    form.PreviewMouseDown({150, 50});
    EXPECT_FALSE(form.Dragging);
}
