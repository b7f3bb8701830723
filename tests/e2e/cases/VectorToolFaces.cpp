// The vector tool window's tool bar shows a picture on every button (our own
// drawings of the program's folder), the hint naming the tool.
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"

#include <QToolButton>

namespace {

class VectorToolFaces : public e2e::TCanvasCase {};

TEST_F(VectorToolFaces, EveryToolButtonHasItsPicture) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    QWidget* bar = Find(form, "VectorMenuPanel");
    ASSERT_NE(bar, nullptr);
    const auto buttons = bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 24);
    for (const QToolButton* b : buttons) {
        EXPECT_FALSE(b->icon().isNull()) << qPrintable(b->objectName());
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly) << qPrintable(b->objectName());
        EXPECT_FALSE(b->toolTip().isEmpty()) << qPrintable(b->objectName());
    }
    Shot(form, "vector-tool-faces");
}

} // namespace
