#pragma once
// The jacquard tool (tool 22): weaves picked in the texture table window join
// a list of entries; the current one is previewed in its orientation, and a
// press on an indexed design lays it by colour area, over the selection (or
// the design) or as a shading effect, as one undo step.
#include "foundation/core/StringTable.h"
#include "image/TileLayout.h"
#include "shell/core/ToolProtocol.h"
#include "textile/core/JacquardList.h"
#include "textile/core/LightnessGauge.h"

#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QScrollBar;
class QToolButton;
class TMainImageForm;
class TTextureForm;
struct TToolDescriptor;

class TJacquardForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TJacquardForm(QWidget* owner = nullptr);
    ~TJacquardForm() override;

    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& m) override;

    void TextureOnChange(TTextureForm* sender);
    void ImgChange(int index);
    void IniTTextureData();
    void ChangeOption(int option);
    void SetEffectColor(int index);
    void sbDeleteClick();
    void sbRotateClick();
    void sbTextureClick();
    void SelectColorFill();
    void AreaFill();
    void EffectFill();
    bool MainFill(bool effect, const TTileRect& rect, const std::vector<std::uint8_t>* area);
    // The file button: the file manager on .jqd files (saving only with
    // weaves in the list); the callbacks give 0 or the code it shows.
    void sbFileClick();
    std::uint32_t JQDOnRead(const QString& folder, const QString& name);
    std::uint32_t JQDOnSave(const QString& folder, const QString& name);
    bool OpenImage();
    // Whether a modified design may be cleared (and resized) for an opened picture.
    bool AgreeToReplace(bool resize);
    bool ClearUnderPicture(int width, int height, int dpi, bool resize);
    void sbPrintClick();
    // The picture the print button prints: the design part repeated (chart 0)
    // or with its chart laid out on a page of `page` units (chart 1).
    QImage PrintPicture(int chart, int nx, int ny, const QSize& page);
    bool MouseMove(const TToolMouse& m) override;
    // Tests and the file chooser: the path a read or save uses (empty: ask).

    TTextureForm* Textures() const { return textureForm_; }
    // A texture was laid on the design since the settings were read; until
    // then no file manager offers saving.
    bool TextureApplied = false;

    QComboBox* rzcbOption = nullptr;
    QToolButton* sbTexture = nullptr;
    QToolButton* sbFile = nullptr;
    QToolButton* sbPrint = nullptr;
    QLabel* NameText = nullptr;
    QLabel* Image = nullptr;
    QScrollBar* ImgScrollBar = nullptr;
    QToolButton* sbAllDelete = nullptr;
    QToolButton* sbDelete = nullptr;
    QToolButton* sbRotate = nullptr;
    // The two glyphs the rotate button shows in turn, by its tag.
    std::array<QIcon, 2> RotateGlyphs;
    QLabel* shEffect = nullptr;
    // The lightness gauge of the effect fill (active with that option).
    QLabel* GImage = nullptr;
    void DrawGauge(int x1, int y1, int x2, int y2);
    void SetLightnessStep(int x);
    TLightnessGauge Gauge;
    bool GaugeActive = false;
    bool GaugeDrag = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc closes the window, which ends the tool.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString SettingsPath() const;
    void TakeDownFloatingPicture();
    const tagTexureData* Current() const;
    void ShowEntries(int current);

    QPointer<TMainImageForm> window_;
    QPointer<TTextureForm> textureForm_;
    TStringTable strings_;
    std::vector<tagTexureData> TextureList;
    int EffectColor = 0;
    int FillOption = 0;
    int BaseColorCount = 0;
    double LightnessStep = -0.1;
    bool ShadeApplied = false;
    bool ExtendPalette = true;
    std::uint8_t FillColor = 0;
    int seedX_ = 0, seedY_ = 0;
    int PlaceMode = 0;
};

extern TJacquardForm* JacquardForm;

// The part of the design a fill or a print works on: the selection's bounding
// rectangle with its mask (1 inside, row by row), or the whole layer without one.
struct TJacquardPart {
    TTileRect rect;
    std::vector<std::uint8_t> inside;
    bool selection = false;
};
TJacquardPart JacquardPart(const TMainImageForm& w);

// The jacquard tool (tool 22) as the palette starts it.
TToolDescriptor JacquardTool();
