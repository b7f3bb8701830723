#pragma once
// The workshop's blur and outline control: the working image before and
// after, and a track bar whose every step to the right blurs the after-image
// once more (strength -1000) and every step to the left sharpens it once
// (strength 800). OK hands the after-image to the workshop.
#include "foundation/core/StringTable.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QLabel;
class QSlider;
class TBlurPreview;
class TUnionBitmap;

class TblurControlForm : public QDialog {
    Q_OBJECT
public:
    explicit TblurControlForm(QWidget* owner = nullptr);
    ~TblurControlForm() override;

    // Copies the 24-bit image into both previews and fits them to their panels.
    // False when the copies cannot be made.
    bool SetPreviewImage(TUnionBitmap& image);
    // The filter once on the after-image, then its preview repainted.
    void ApplySharpen(int strength);
    // Chooses the whole-number factor that fits a width x height image into the room.
    void FitPreview(int width, int height);
    // Zoom of both previews from a ladder step given as zoom-in * 100 + zoom-out.
    void SetPreviewZoomCode(int code);
    void SetPreviewZoom(int zoomIn, int zoomOut);

    void controlTrackBarChange(int position);
    void ShowLevel(int position);
    void AutoBitBtnClick();
    void OKBitBtnClick();
    void cancleBtnClick();

    // The filtered copy of the image (valid after SetPreviewImage).
    TUnionBitmap* AfterBitmap() const { return after_.get(); }

    TStringTable StringTable;
    QSlider* controlTrackBar = nullptr;
    QLabel* levelLabel = nullptr;
    QPushButton *AutoBitBtn = nullptr, *OKBitBtn = nullptr, *cancleBtn = nullptr;
    TBlurPreview *originImage = nullptr, *afterImage = nullptr;

    int BlurLevel = 5;
    bool BlurChanged = false;
    bool BlurAccepted = false;
    int PreviewFactor = 1;
    bool PreviewEnlarged = false;
    int ZoomIn = 1, ZoomOut = 1;

    // The room a preview panel leaves for its picture (the panel less 10).
    static constexpr int kRoomWidth = 115, kRoomHeight = 163;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RefreshPreviews();
    std::unique_ptr<TUnionBitmap> before_, after_;
};
