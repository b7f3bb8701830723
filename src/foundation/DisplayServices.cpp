/*
 * Answers message requests with a QMessageBox and looks up the default printer through Qt.
 * InstallDisplayServices registers both as callbacks; a request then reaches ShowWithMessageBox,
 * which translates its buttons with StandardOf and hands back the result of the one clicked.
 */
#include "foundation/DisplayServices.h"

#include "foundation/core/MachineReport.h"
#include "platform/MessagePresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>

using namespace platform;

namespace {

QMessageBox::StandardButton StandardOf(TMsgDlgBtn b) {
    switch (b) {
    case mbYes: return QMessageBox::Yes;
    case mbNo: return QMessageBox::No;
    case mbOK: return QMessageBox::Ok;
    case mbCancel: return QMessageBox::Cancel;
    case mbAbort: return QMessageBox::Abort;
    case mbRetry: return QMessageBox::Retry;
    case mbIgnore: return QMessageBox::Ignore;
    // Shares its Qt button with mbYesToAll. The answer does not depend on that, since it is
    // computed from the requested button and not from Qt's.
    case mbAll: return QMessageBox::YesToAll;
    case mbNoToAll: return QMessageBox::NoToAll;
    case mbYesToAll: return QMessageBox::YesToAll;
    case mbHelp: return QMessageBox::Help;
    }
    return QMessageBox::Ok;
}

int ShowWithMessageBox(const TMessageRequest& r) {
    if (r.ownBox)
        return r.ownBox();
    QMessageBox box;
    switch (r.type) {
    case mtWarning: box.setIcon(QMessageBox::Warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); break;
    case mtInformation: box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); break;
    case mtCustom: box.setIcon(QMessageBox::NoIcon); break;
    }
    box.setWindowTitle(r.caption.isEmpty() ? QApplication::applicationDisplayName() : r.caption);
    box.setText(r.text);
    // The text can be selected and copied, so a file name or a reason can be
    // passed on as it stands.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    std::vector<std::pair<QAbstractButton*, int>> results;
    if (!r.customButtons.isEmpty()) {
        // Custom buttons answer with their place counted from 1, so the third one gives 3.
        for (int i = 0; i < r.customButtons.size(); ++i)
            results.emplace_back(box.addButton(r.customButtons[i], QMessageBox::ActionRole), i + 1);
    } else {
        for (TMsgDlgBtn b : kMessageButtonOrder)
            if (r.buttons & Btn(b))
                results.emplace_back(box.addButton(StandardOf(b)), ResultOfButton(b));
    }
    // A default named in the request wins over the computed one. If no button has that result, Qt
    // chooses the default itself.
    const int wanted = r.defaultResult != mrNone ? r.defaultResult : DefaultAnswer(r);
    for (auto& [button, result] : results)
        if (result == wanted)
            box.setDefaultButton(qobject_cast<QPushButton*>(button));
    box.exec();
    for (auto& [button, result] : results)
        if (box.clickedButton() == button)
            return result;
    // Reached when the clicked button is not in the list, as with the OK button Qt adds to a box
    // that was given none.
    return r.buttons & Btn(mbCancel) ? mrCancel : mrNone;
}

} // namespace

void InstallDisplayServices() {
    SetDisplayPresenter(ShowWithMessageBox);
    SetDefaultPrinterNameProvider([] { return QPrinterInfo::defaultPrinterName(); });
}
