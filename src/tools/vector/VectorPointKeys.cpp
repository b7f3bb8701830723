// The hot keys of the point commands: joining the marked end points and
// averaging the marked anchors onto a line or a point.
#include "tools/vector/VectorForm.h"

#include "foundation/core/CallTrace.h"
#include "vector/VectorServices.h"

bool TVectorForm::ExecutePointHotKey(const QString& command) {
    struct TAverage {
        const char* name;
        bool horizontal, vertical;
    };
    static const TAverage kAverages[] = {
        {"ArrangePointHorz", true, false}, {"ArrangePointVert", false, true}, {"ArrangePointBoth", true, true}};
    TVecDraw* engine = Engine();
    if (!engine) return false;
    if (command == QLatin1String("JoinPoint")) {
        LOG_SCOPE("");
        engine->PointEdit.InitJoin();
        RepaintDesign();
        return true;
    }
    for (const TAverage& a : kAverages)
        if (command == QLatin1String(a.name)) {
            LOG_SCOPE("");
            engine->PointEdit.InitAverage(a.horizontal, a.vertical);
            RepaintDesign();
            return true;
        }
    return false;
}
