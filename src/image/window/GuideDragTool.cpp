// A guide dragged out of a design's ruler is a tool of the palette while the
// drag is under way: ending it as a tool leaves the drag without a guide.
#include "image/window/MainImageForm.h"
#include "shell/core/ToolDescriptor.h"

#include <QPointer>

namespace {

class TGuideDragTool : public ITool {
public:
    explicit TGuideDragTool(TMainImageForm* window) : window_(window) {}
    bool ExitForm() override {
        if (window_) window_->CancelIndexDrag();
        return true;
    }

private:
    QPointer<TMainImageForm> window_;
};

} // namespace

TToolDescriptor GuideDragTool() {
    TToolDescriptor tool;
    tool.number = toolGuideDrag;
    tool.name = "GuideDrag";
    tool.start = TToolStart::Other;
    tool.maker = [] { return std::make_unique<TGuideDragTool>(MainImageForm); };
    return tool;
}
