// The vector layer of a design: a full-colour pattern design whose file
// carries vector objects of every kind, opened from the command line, saved
// again with File > Save As and closed. The saved file holds the same objects
// field for field, and the open window held them as its own.
#include "Harness.h"
#include "VectorDesign.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "image/window/core/DesignReader.h"
#include "platform/File.h"
#include "vector/VectorServices.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/objects/VecFixtures.h"

#include <QFile>

namespace {

class VectorLayer : public e2e::TProgramTest {};

TVecDataList Objects() {
    TVecDataList objects;
    objects.push_back(vectest::RichPath(0));
    objects.push_back(vectest::Motive(0));
    // The count its gap lays along its path, which the canvas stores as it draws the motif.
    objects.back()->MotiveCount = 2;
    objects.push_back(vectest::PlainText(0, QStringLiteral("Chambray")));
    objects.push_back(vectest::TextBox(0, QStringLiteral("Ikat"), QStringLiteral("dobby")));
    objects.back()->Lines->Path = objects[1].get();
    objects[1]->TextLink = objects.back().get();
    objects[0]->GroupNumber = 5;  // no group: the window's numbering leaves it alone
    return objects;
}

TEST_F(VectorLayer, ObjectsOfAnOpenedDesignAreSavedWithIt) {
    const TVecDataList objects = Objects();
    const QString opened = Scratch("work/vectors.tfc");
    ASSERT_TRUE(WriteDesignWithObjects(opened, objects));
    Start({opened});
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    const TVecDataList& held = design->NVector->ObjectList;
    ASSERT_EQ(held.size(), objects.size());
    for (const auto& o : held) EXPECT_TRUE(o->BelongsTo(design->WindowNumber));
    EXPECT_EQ(held[3]->Lines->Path, held[1].get());

    const QString saved = Scratch("work/saved.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        vectest::ExpectSameStored(*back[i], *objects[i]);
    }
    EXPECT_EQ(back[3]->Lines->Path, back[1].get());
    EXPECT_TRUE(ReadDesign(saved).SameImage(ReadDesign(opened)));
}

} // namespace
