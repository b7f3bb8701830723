/*
 * Builds a warning with OK and Cancel and turns the user's answer into a yes or no for the caller.
 */
#include "foundation/core/LeavingOutQuestion.h"

#include "platform/MessagePresenter.h"

#include <QFileInfo>

bool LeavingOutAgreed(const QString& question, const QString& fileName, const QStringList& leftOut,
                      bool enterCancels) {
    platform::TMessageRequest request;
    request.type = platform::mtWarning;
    request.caption = QStringLiteral("Save");
    // Both markers are replaced in one call, so a %2 in the file name stays as it is.
    request.text = question.arg(QFileInfo(fileName).fileName(), leftOut.join(QStringLiteral(", ")));
    request.buttons = platform::mbOKCancel;
    if (enterCancels) return platform::PresentKeeping(request) == platform::mrOk;
    request.defaultResult = platform::mrOk;
    return platform::PresentMessage(request) == platform::mrOk;
}
