#pragma once
// The clear tool (tool 4): clears the whole current layer, the inside or the
// outside of the selection, or, while "By Pen" is down, whatever the mouse
// strokes over, to the background with one undo step per command or stroke.
#include "shell/core/ToolProtocol.h"
#include "foundation/core/StringTable.h"
#include "image/layers/ToolPenStroke.h"

#include <QWidget>

class QMenu;
class QPushButton;
class TMainImageForm;

class TClearForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TClearForm(QWidget* owner = nullptr);
    ~TClearForm() override;

    void InitForm() override;
    QMenu* PopupMenu() override { return ClearPopupMenu; }
    bool MouseDown(const TToolMouse& mouse) override;
    // The pen pointer while strokes take the pen, the cross otherwise.
    std::optional<int> ImageCursor() const override;
    bool MouseMove(const TToolMouse& mouse) override;
    bool MouseUp(const TToolMouse& mouse) override;
    void ExecuteHotKey(const QString& command) override;

    void WholeClear();
    void WindowIn();
    void WindowOut();
    // Window Out while the design shows its mirror reflection: inside the
    // working rectangle, everything outside the selection's twin is cleared.
    void Reflection_WindowOut();
    void ClearPopupMenuPopup();

    QPushButton* rzbtWhole = nullptr;
    QPushButton* rzbtWindowIn = nullptr;
    QPushButton* rzbtByPen = nullptr;
    QPushButton* rzbtWindowOut = nullptr;
    QMenu* ClearPopupMenu = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    // The design window's span routine while the tool is current: one span
    // of a pen stroke back to the background.
    void SetHLine(int x, int y, int length);
    TStringTable strings_;
    TToolPenStroke stroke_{[this](int x, int y, int length) { SetHLine(x, y, length); }};
};

extern TClearForm* ClearForm;
