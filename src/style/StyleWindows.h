#pragma once
// The style windows made at start (style combination, combination result,
// style data editor) and the two style windows the main window's wheel
// looks at. Their garments, parts and results come with the style work;
// until then the windows hold nothing.
#include "foundation/ToolWindow.h"

#include <QImage>
#include <array>

class TCombiForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TCombiForm(QWidget* owner);
    ~TCombiForm() override;
    // Sets the window up from its settings file "Style.ini".
    void InitForm();
    QString SettingsFile;
};

class TResultForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TResultForm(QWidget* owner);
    ~TResultForm() override;
};

class TDataTransForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TDataTransForm(QWidget* owner);
    ~TDataTransForm() override;

    static constexpr int GuideCount = 28;
    // The garment guide pictures of the "GuideImage" folder under the Bin
    // folder, in their panels' order; a missing picture stays empty.
    void LoadGuideImages();
    static const std::array<const char*, GuideCount>& GuideFileNames();
    const QImage& GuideImage(int i) const { return guides_[std::size_t(i)]; }

private:
    std::array<QImage, GuideCount> guides_;
};

// Null until made by the start-up and after they are freed.
extern TCombiForm* CombiForm;
extern TResultForm* ResultForm;
extern TDataTransForm* DataTransForm;
// The garment detail library and the style combination tool's window: null
// until those windows exist.
extern QWidget* DetailForm;
extern QWidget* StyleComboForm;
